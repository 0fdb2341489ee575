// CMdiChildWindow: the QMdiSubWindow of one document window of the framework (a CMDIChildWnd). It
// shows the child's caption and the document icon, holds the widget of the child's view, passes
// the close box on to the framework's close (which asks about unsaved changes) and reports
// minimising and restoring. While its view is busy with long work (see CView::GetBusyState) it
// shows a CBusyPanel at the bottom with the progress and Cancel, the busy cursor over the view,
// and keeps the view's widget from taking input: mouse input is refused, while the keys typed are
// held and handed to the view once it is free (CHeldKeys); it looks at the view's state at every idle pass
// and every tenth of a second.
#pragma once

#include <QMdiSubWindow>
#include <QTimer>

class CIdleScheduler;
class CBusyPanel;
class CHeldKeys;
class CMDIChildWnd;
class CViewWidget;

class CMdiChildWindow : public QMdiSubWindow {
    Q_OBJECT
public:
    // pChild (created, not owned) is shown until Detach.
    CMdiChildWindow(CMDIChildWnd* pChild, CIdleScheduler& idle, QWidget* pParent = nullptr);
    ~CMdiChildWindow() override;

    CMDIChildWnd* GetChildFrame() const { return m_pChild; }
    CViewWidget* GetViewWidget() const { return m_pViewWidget; }
    // Lets go of the child frame and its view (their windows are ending).
    void Detach();
    // Caption and visibility from the child frame.
    void SyncTitle();
    void SyncVisibility();
    // Shows or hides the busy panel as the view's state says.
    void SyncBusyState();
    CBusyPanel* GetBusyPanel() const { return m_pBusyPanel; }

protected:
    void closeEvent(QCloseEvent* pEvent) override;
    void changeEvent(QEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    void PlaceBusyPanel();
    void CancelBusyWork();

    CMDIChildWnd* m_pChild;
    CIdleScheduler& m_idle;
    CViewWidget* m_pViewWidget = nullptr;  // the sub-window's widget
    CBusyPanel* m_pBusyPanel;              // a child, hidden while the view is not busy
    CHeldKeys* m_pHeldKeys;                // a child: the keys typed while busy
    QTimer m_busyTimer;
};
