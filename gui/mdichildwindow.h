// CMdiChildWindow: the QMdiSubWindow of one document window of the framework (a CMDIChildWnd). It
// shows the child's caption and the document icon, holds the widget of the child's view, passes
// the close box on to the framework's close (which asks about unsaved changes) and reports
// minimising and restoring.
#pragma once

#include <QMdiSubWindow>

class CMDIChildWnd;
class CViewWidget;

class CMdiChildWindow : public QMdiSubWindow {
    Q_OBJECT
public:
    // pChild (created, not owned) is shown until Detach.
    explicit CMdiChildWindow(CMDIChildWnd* pChild, QWidget* pParent = nullptr);
    ~CMdiChildWindow() override;

    CMDIChildWnd* GetChildFrame() const { return m_pChild; }
    CViewWidget* GetViewWidget() const { return m_pViewWidget; }
    // Lets go of the child frame and its view (their windows are ending).
    void Detach();
    // Caption and visibility from the child frame.
    void SyncTitle();
    void SyncVisibility();

protected:
    void closeEvent(QCloseEvent* pEvent) override;
    void changeEvent(QEvent* pEvent) override;

private:
    CMDIChildWnd* m_pChild;
    CViewWidget* m_pViewWidget = nullptr;  // the sub-window's widget
};
