#include "gui/widgets/mdichildwindow.h"

#include "gui/services/idlescheduler.h"
#include "gui/services/qtconvert.h"
#include "gui/widgets/appicons.h"
#include "gui/widgets/busypanel.h"
#include "gui/widgets/heldkeys.h"
#include "gui/widgets/viewwidget.h"
#include "platform/docview/mdichild.h"
#include "platform/docview/view.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QPushButton>

namespace {

// How often a busy view's progress is shown anew.
constexpr int kBusyPollMs = 100;

}  // namespace

CMdiChildWindow::CMdiChildWindow(CMDIChildWnd* pChild, CIdleScheduler& idle, QWidget* pParent)
    : QMdiSubWindow(pParent), m_pChild(pChild), m_idle(idle) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowIcon(ResourceIcon(pChild->GetSharedMenuID()));
    m_pViewWidget = new CViewWidget(pChild->GetOwnedView(), idle, this);
    setWidget(m_pViewWidget);
    m_pBusyPanel = new CBusyPanel(this);
    m_pBusyPanel->hide();
    // While busy the focus is on this sub-window or on Cancel: the keys typed there wait for the view.
    m_pHeldKeys = new CHeldKeys(this);
    m_pHeldKeys->Watch(this);
    m_pHeldKeys->Watch(m_pBusyPanel);
    m_pHeldKeys->Watch(m_pBusyPanel->GetCancelButton());
    connect(m_pBusyPanel, &CBusyPanel::cancelRequested, this, &CMdiChildWindow::CancelBusyWork);
    m_busyTimer.setInterval(kBusyPollMs);
    connect(&m_busyTimer, &QTimer::timeout, this, &CMdiChildWindow::SyncBusyState);
    // Long work can begin inside a command (a save waits in a loop of its own) as well as after
    // one, so the view's state is looked at on a clock, cheaply, for as long as the window lives.
    m_busyTimer.start();
    connect(&m_idle, &CIdleScheduler::idlePassed, this, &CMdiChildWindow::SyncBusyState);
    SyncTitle();
    SyncBusyState();
}

void CMdiChildWindow::SyncBusyState() {
    CView* pView = m_pChild ? m_pChild->GetOwnedView() : nullptr;
    const ViewBusyState state = pView ? pView->GetBusyState() : ViewBusyState{};
    const bool bActive = mdiArea() && mdiArea()->activeSubWindow() == this;
    m_pBusyPanel->SetEscapeEnabled(state.bBusy && bActive);
    if (!state.bBusy) {
        if (m_pBusyPanel->isHidden()) return;
        m_pBusyPanel->hide();
        m_pViewWidget->setEnabled(true);
        m_pViewWidget->unsetCursor();
        m_pHeldKeys->SetHolding(false);
        // Only the window in front takes the focus back (or keeps it for when the main window is
        // active again) and the keys typed while it was busy: one that finishes behind it stays
        // behind, and its keys are not played out of sight.
        if (!bActive) {
            m_pHeldKeys->Drop();
            return;
        }
        m_pViewWidget->setFocus();
        m_pHeldKeys->Deliver(m_pViewWidget);
        return;
    }
    m_pBusyPanel->ShowProgress(ToQString(state.text), state.nPercent);
    m_pBusyPanel->GetCancelButton()->setVisible(state.bCancellable);
    m_pBusyPanel->SetEscapeEnabled(state.bCancellable && bActive);
    if (!m_pBusyPanel->isHidden()) return;
    // A disabled widget loses the focus to the next one in Qt's chain, which may lie in another
    // document window and would make that one the active window: the sub-window keeps it instead.
    // The main window's own focus widget is asked, which it keeps while a box has just closed and
    // the window is not yet active again.
    if (QWidget* pFocus = window()->focusWidget(); pFocus && m_pViewWidget->isAncestorOf(pFocus))
        setFocus(Qt::OtherFocusReason);
    m_pViewWidget->setEnabled(false);
    m_pHeldKeys->SetHolding(true);
    m_pViewWidget->setCursor(Qt::BusyCursor);
    PlaceBusyPanel();
    m_pBusyPanel->show();
    m_pBusyPanel->raise();
    if (state.bCancellable && bActive) m_pBusyPanel->GetCancelButton()->setFocus();
}

void CMdiChildWindow::PlaceBusyPanel() {
    const QRect rcView = m_pViewWidget->geometry();
    const int nHeight = m_pBusyPanel->sizeHint().height();
    m_pBusyPanel->setGeometry(rcView.left(), rcView.bottom() + 1 - nHeight, rcView.width(), nHeight);
}

void CMdiChildWindow::CancelBusyWork() {
    CView* pView = m_pChild ? m_pChild->GetOwnedView() : nullptr;
    if (!pView) return;
    // The view may end its document and window here: nothing of this object is used afterwards
    // but through the idle pass, which finds it detached.
    pView->CancelBusyWork();
    m_idle.RunIdleNow();
}

void CMdiChildWindow::resizeEvent(QResizeEvent* pEvent) {
    QMdiSubWindow::resizeEvent(pEvent);
    if (!m_pBusyPanel->isHidden()) PlaceBusyPanel();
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
    m_pChild->SendMessage(WM_CLOSE);
    m_idle.RunIdleNow();
}

void CMdiChildWindow::changeEvent(QEvent* pEvent) {
    QMdiSubWindow::changeEvent(pEvent);
    if (pEvent->type() == QEvent::WindowStateChange && m_pChild) m_pChild->SetIconic(isMinimized());
}
