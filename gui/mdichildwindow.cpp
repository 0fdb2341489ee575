/*
 * Keeps a sub-window and its child frame in step both ways. Caption, visibility and minimised
 * state come from the frame through the Sync methods, while the close box and a minimise or
 * restore go back to it through closeEvent and changeEvent. Detach clears the frame pointer, and
 * from then on these methods leave the frame alone.
 */
#include "gui/mdichildwindow.h"

#include "gui/appicons.h"
#include "gui/idlescheduler.h"
#include "gui/qtconvert.h"
#include "gui/viewwidget.h"
#include "platform/docview/mdichild.h"
#include "platform/docview/view.h"

#include <QCloseEvent>

CMdiChildWindow::CMdiChildWindow(CMDIChildWnd* pChild, QWidget* pParent) : QMdiSubWindow(pParent), m_pChild(pChild) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowIcon(ResourceIcon(pChild->GetSharedMenuID()));
    m_pViewWidget = new CViewWidget(pChild->GetOwnedView(), this);
    setWidget(m_pViewWidget);
    SyncTitle();
}

CMdiChildWindow::~CMdiChildWindow() { Detach(); }

void CMdiChildWindow::Detach() {
    if (m_pViewWidget) m_pViewWidget->Detach();
    m_pChild = nullptr;
}

void CMdiChildWindow::SyncTitle() {
    if (m_pChild) setWindowTitle(ToQString(m_pChild->GetWindowText()));
}

void CMdiChildWindow::SyncVisibility() {
    if (!m_pChild) return;
    if (!m_pChild->IsWindowVisible()) {
        hide();
        return;
    }
    // Acts only on a difference, since each state change comes back through changeEvent, which
    // then merely sets the state the frame already has.
    if (m_pChild->IsIconic() != isMinimized()) {
        m_pChild->IsIconic() ? showMinimized() : showNormal();
    } else if (!isVisible()) {
        show();
    }
}

void CMdiChildWindow::closeEvent(QCloseEvent* pEvent) {
    // The framework decides: it asks about unsaved changes and, when the window may go, destroys
    // the child frame, whose end removes this sub-window.
    pEvent->ignore();
    if (!m_pChild) return;
    // The frame may be gone when this returns, so nothing after it may use m_pChild unchecked.
    m_pChild->SendMessage(WM_CLOSE);
    CIdleScheduler::Instance().RunIdleNow();
}

void CMdiChildWindow::changeEvent(QEvent* pEvent) {
    QMdiSubWindow::changeEvent(pEvent);
    if (pEvent->type() == QEvent::WindowStateChange && m_pChild) m_pChild->SetIconic(isMinimized());
}
