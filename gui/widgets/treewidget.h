// CTreeWidget: the Qt widget that shows a tree control of the platform (not owned) and feeds it
// input. It hosts the control (CWndHost), draws it from the control's paint data, keeps the scroll
// bars in step with the control's scroll information, passes mouse, wheel, keyboard, focus and
// size changes on as platform messages, delivers posted messages and asks for an idle pass after
// each of them, and shows a real line edit over the control's in-place edit window while a label
// edit runs.
#pragma once

#include "gui/services/qtwindowhost.h"
#include "gui/widgets/foreignfocuswnd.h"

#include <QAbstractScrollArea>
#include <QImage>

class CIdleScheduler;
class CLabelEditor;
class CTreeCtrl;
struct TreeScrollInfo;

class CTreeWidget : public QAbstractScrollArea, public IQtWindowHost {
    Q_OBJECT
public:
    // The widget's input asks idle for its passes and deliveries.
    explicit CTreeWidget(CIdleScheduler& idle, QWidget* pParent = nullptr);
    ~CTreeWidget() override;

    // Shows pTree, a created control, in this widget and sizes it to the viewport; null shows
    // nothing. The control must outlive its attachment: attach another (or null) or destroy this
    // widget before destroying the control.
    void SetTree(CTreeCtrl* pTree);
    CTreeCtrl* GetTree() const { return m_pTree; }
    // The line edit over the label being edited; hidden while no label edit runs.
    CLabelEditor* GetLabelEditor() const { return m_pEditor; }
    CIdleScheduler& GetIdleScheduler() const { return m_idle; }

    // Brings the scroll bars and the label editor in step with the control.
    void FollowEngine();
    // Delivers the messages posted meanwhile, follows the engine and asks for an idle pass: the end
    // of every piece of input passed on.
    void AfterEngineInput();
    // Follows the engine once the event loop is reached again (for changes made outside input).
    void ScheduleFollowUp();
    // The platform focus goes to a window outside the platform (Qt's focus left for a widget the
    // platform does not manage).
    void TakeForeignFocus() { m_foreignFocus.TakeFocus(); }

    // CWndHost of the tree control.
    void InvalidateRect(const RECT& rcClient, bool bErase) override;
    void UpdateWindow() override;
    POINT ClientOriginOnScreen() override;
    void FocusChanged(bool bHasFocus) override;
    void CaptureChanged(bool bHasCapture) override;
    void WindowMoved() override;
    QWidget* ClientWidget() override { return viewport(); }

protected:
    bool event(QEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void wheelEvent(QWheelEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void focusInEvent(QFocusEvent* pEvent) override;
    void focusOutEvent(QFocusEvent* pEvent) override;

private:
    bool HasWindow() const;
    void ForwardMouse(UINT message, QMouseEvent* pEvent);
    void AfterMouseInput(UINT message);
    void DispatchKey(QKeyEvent* pEvent);
    void SizeEngineToViewport();
    void SyncScrollBars();
    void PrepareFrame(COLORREF clrBk);

    CTreeCtrl* m_pTree = nullptr;
    CForeignFocusWnd m_foreignFocus;
    CIdleScheduler& m_idle;
    CLabelEditor* m_pEditor;  // a child of the viewport
    // What the control drew last: a paint that the control asks not to erase starts from it.
    QImage m_frame;
    bool m_bSyncingScrollBars = false;
    bool m_bFollowUpQueued = false;
    bool m_bPainting = false;
};
