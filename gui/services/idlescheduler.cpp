#include "gui/services/idlescheduler.h"

#include "platform/core/wnd.h"
#include "platform/docview/winapp.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace {

// The scheduler the platform tells of posted messages (its notifier takes no context).
CIdleScheduler* s_pHearing = nullptr;

}  // namespace

CIdleScheduler::CIdleScheduler() {
    m_idleTimer.setSingleShot(true);
    m_idleTimer.setInterval(0);
    connect(&m_idleTimer, &QTimer::timeout, this, &CIdleScheduler::RunIdleNow);
    m_deliveryTimer.setSingleShot(true);
    connect(&m_deliveryTimer, &QTimer::timeout, this, &CIdleScheduler::OnDeliveryDue);
    s_pHearing = this;
    SetPostedMessageNotifier(&CIdleScheduler::OnMessagePosted);
    // Another window activated, or the focus moved to another widget: the command routing may
    // reach other targets now.
    if (auto* pApp = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        connect(pApp, &QGuiApplication::focusWindowChanged, this, &CIdleScheduler::RequestIdle);
        connect(pApp, &QApplication::focusChanged, this, &CIdleScheduler::RequestIdle);
    }
}

CIdleScheduler::~CIdleScheduler() {
    if (s_pHearing != this) return;
    SetPostedMessageNotifier(nullptr);
    s_pHearing = nullptr;
}

void CIdleScheduler::OnMessagePosted() {
    // A hold already has its timer running; it delivers this message too when it ends.
    if (!s_pHearing || s_pHearing->m_bHolding || s_pHearing->m_deliveryTimer.isActive()) return;
    s_pHearing->m_deliveryTimer.start(0);
}

void CIdleScheduler::RequestIdle() {
    if (!m_idleTimer.isActive()) m_idleTimer.start();
}

void CIdleScheduler::RunIdleNow() {
    m_idleTimer.stop();
    if (CWinApp* pApp = AfxGetApp()) pApp->OnIdle(0);
    ++m_nIdlePasses;
    emit idlePassed();
}

int CIdleScheduler::DeliverPostedMessages() {
    m_deliveryTimer.stop();
    m_bHolding = false;
    const int nDelivered = PumpPostedMessages();
    if (nDelivered > 0) emit postedMessagesDelivered();
    return nDelivered;
}

void CIdleScheduler::HoldPostedMessages(int nMs) {
    m_bHolding = true;
    m_deliveryTimer.start(nMs);
}

void CIdleScheduler::OnDeliveryDue() {
    // The messages may be commands: the command state follows them. A hold that ends with nothing
    // posted changed nothing.
    if (DeliverPostedMessages() > 0) RunIdleNow();
}
