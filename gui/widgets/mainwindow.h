// CMainWindow: the QMainWindow of the framework's multiple-document main frame (a CMDIFrameWnd).
// It hosts the frame (IFrameHost) and shows what the frame holds: its menu bar, its toolbar and
// status bar, its title, and one CMdiChildWindow per child frame in a QMdiArea, with activation
// kept in step both ways and the children's rectangles applied when the frame arranges them
// (cascade, tile, arrange icons). The bars follow the command routing at every idle pass (after
// every piece of input and command, a change of the active window or of the focus, before a menu
// opens; see CIdleScheduler), not on a clock. Closing the window is the frame's close: it asks
// about unsaved documents and may refuse; once the frame's window has ended, frameDestroyed() is
// emitted. Files dropped on the window open. The window takes the size, place and maximised state it had when the last
// run ended.
#pragma once

#include "gui/services/idlescheduler.h"
#include "platform/core/wintypes.h"
#include "platform/docview/framehost.h"

#include <QMainWindow>

#include <map>

class CFrameMenuBar;
class CMenuBarKeys;
class CMDIChildWnd;
class CMDIFrameWnd;
class CMdiChildWindow;
class CStatusBarBinding;
class CToolBarBinding;
class QMdiArea;
class QMdiSubWindow;

class CMainWindow : public QMainWindow, public IFrameHost {
    Q_OBJECT
public:
    explicit CMainWindow(QWidget* pParent = nullptr);
    ~CMainWindow() override;

    // Hosts pFrame (created, not owned) from now on; nIconID names the window's icon in the
    // resources. FALSE when a frame is attached already or pFrame is null.
    bool AttachFrame(CMDIFrameWnd* pFrame, UINT nIconID);
    // Lets go of the frame and everything of it that is shown.
    void DetachFrame();
    CMDIFrameWnd* GetFrame() const { return m_pFrame; }

    QMdiArea* GetMdiArea() const { return m_pMdiArea; }
    // The window's idle scheduler, handed to the bars, the document windows and the services.
    CIdleScheduler& GetIdleScheduler() { return m_idle; }
    CToolBarBinding* GetToolBar() const { return m_pToolBar; }
    CStatusBarBinding* GetStatusBar() const { return m_pStatusBar; }
    // The sub-window of a child frame, or null.
    CMdiChildWindow* SubWindowOf(const CMDIChildWnd* pChild) const;
    // Refreshes the bars from the command routing (what every idle pass does).
    void RefreshCommandState();

    void FrameChanged(CFrameWnd* pFrame, FrameChange change) override;

signals:
    void frameDestroyed();

protected:
    void closeEvent(QCloseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    // Resizes of the MDI area reach the frame.
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    // Files dropped from a file manager (a list of local files) open as File > Open opens them;
    // anything else is refused, which shows the no-drop cursor.
    void dragEnterEvent(QDragEnterEvent* pEvent) override;
    void dragMoveEvent(QDragMoveEvent* pEvent) override;
    void dropEvent(QDropEvent* pEvent) override;

private:
    void MainFrameChanged(FrameChange change);
    void ChildFrameChanged(CMDIChildWnd* pChild, FrameChange change);
    void SyncChildren();
    CMdiChildWindow* AddChild(CMDIChildWnd* pChild);
    void RemoveChild(CMDIChildWnd* pChild);
    void SyncActiveChild();
    void OnSubWindowActivated(QMdiSubWindow* pSubWindow);
    // Moves the sub-windows whose frame rectangles changed since they were last applied.
    void ApplyChildRects();
    void ApplyChildRect(CMDIChildWnd* pChild, CMdiChildWindow* pSubWindow);
    // Cascade and Tile place windows side by side: a maximised one is restored first.
    void RestoreMaximisedChildren();
    // The frame's caption. While the active window is maximised, Qt adds its caption in brackets
    // to the main window's, so the main caption is then the frame's title alone.
    void SyncTitle();
    // Gives the frame a size whose area for child windows is the MDI area's size.
    void SyncFrameSize();
    void SyncBars();
    void OnFrameDestroyed();
    // The size, place and maximised state of the last run, from the settings; and back to them.
    void RestorePlacement();
    void SavePlacement() const;

    CIdleScheduler m_idle;
    CMDIFrameWnd* m_pFrame = nullptr;
    QMdiArea* m_pMdiArea;
    CFrameMenuBar* m_pMenuBar = nullptr;
    CMenuBarKeys* m_pMenuBarKeys = nullptr;
    CToolBarBinding* m_pToolBar = nullptr;
    CStatusBarBinding* m_pStatusBar = nullptr;
    std::map<const CMDIChildWnd*, CMdiChildWindow*> m_mapChildren;
    std::map<const CMDIChildWnd*, CRect> m_mapAppliedRects;
    bool m_bSyncingActive = false;
};
