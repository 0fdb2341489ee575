#include "gui/services/idlescheduler.h"

#include "platform/core/wnd.h"
#include "platform/docview/winapp.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace {

CIdleScheduler* s_pInstance = nullptr;

}  // namespace

CIdleScheduler& CIdleScheduler::Instance() {
    if (!s_pInstance) s_pInstance = new CIdleScheduler(QCoreApplication::instance());
    return *s_pInstance;
}

CIdleScheduler::CIdleScheduler(QObject* pParent) : QObject(pParent) {
    m_idleTimer.setSingleShot(true);
    m_idleTimer.setInterval(0);
    connect(&m_idleTimer, &QTimer::timeout, this, &CIdleScheduler::RunIdleNow);
    m_deliveryTimer.setSingleShot(true);
    connect(&m_deliveryTimer, &QTimer::timeout, this, &CIdleScheduler::OnDeliveryDue);
    SetPostedMessageNotifier(&CIdleScheduler::OnMessagePosted);
    // Another window activated, or the focus moved to another widget: the command routing may
    // reach other targets now.
    if (auto* pGuiApp = qobject_cast<QGuiApplication*>(pParent))
        connect(pGuiApp, &QGuiApplication::focusWindowChanged, this, &CIdleScheduler::RequestIdle);
    if (auto* pApp = qobject_cast<QApplication*>(pParent))
        connect(pApp, &QApplication::focusChanged, this, &CIdleScheduler::RequestIdle);
}

CIdleScheduler::~CIdleScheduler() {
    SetPostedMessageNotifier(nullptr);
    if (s_pInstance == this) s_pInstance = nullptr;
}

void CIdleScheduler::OnMessagePosted() {
    // A hold already has its timer running; it delivers this message too when it ends.
    if (!s_pInstance || s_pInstance->m_bHolding || s_pInstance->m_deliveryTimer.isActive()) return;
    s_pInstance->m_deliveryTimer.start(0);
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
