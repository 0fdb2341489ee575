#include "gui/widgets/heldkeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {

// The keys the busy panel acts on itself: Escape cancels, Space presses the focused Cancel.
bool ReachesBusyPanel(const QKeyEvent& key, const QObject* pWatched) {
    if (key.key() == Qt::Key_Escape) return true;
    const bool bPress = key.key() == Qt::Key_Space || key.key() == Qt::Key_Select;
    return bPress && qobject_cast<const QAbstractButton*>(pWatched) != nullptr;
}

// Where a held key goes: the focus inside the view, else the view's last focused child.
QWidget* KeyTargetIn(QWidget* pView) {
    if (QWidget* pFocus = QApplication::focusWidget(); pFocus && (pFocus == pView || pView->isAncestorOf(pFocus)))
        return pFocus;
    return pView->focusWidget() ? pView->focusWidget() : pView;
}

}  // namespace

CHeldKeys::CHeldKeys(QObject* pParent) : QObject(pParent) {}

CHeldKeys::~CHeldKeys() = default;

void CHeldKeys::Watch(QWidget* pWidget) { pWidget->installEventFilter(this); }

void CHeldKeys::SetHolding(bool bHolding) { m_bHolding = bHolding; }

void CHeldKeys::Drop() { m_keys.clear(); }

bool CHeldKeys::eventFilter(QObject* pWatched, QEvent* pEvent) {
    const QEvent::Type type = pEvent->type();
    if (!m_bHolding || (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)) return false;
    auto& key = static_cast<QKeyEvent&>(*pEvent);
    if (ReachesBusyPanel(key, pWatched)) return false;
    // An accepted override keeps a shortcut from taking the key: it comes as a press, held here.
    if (type == QEvent::KeyPress) m_keys.emplace_back(key.clone());
    key.accept();
    return true;
}

void CHeldKeys::Deliver(QWidget* pView) {
    if (m_bDelivering) return;
    m_bDelivering = true;
    const QPointer<CHeldKeys> pAlive(this);
    const QPointer<QWidget> pViewAlive(pView);
    while (!m_bHolding && !m_keys.empty() && pViewAlive) {
        const std::unique_ptr<QKeyEvent> pKey = std::move(m_keys.front());
        m_keys.pop_front();
        pKey->setAccepted(false);
        // The key may end the window, and this object with it.
        QCoreApplication::sendEvent(KeyTargetIn(pView), pKey.get());
        if (!pAlive) return;
    }
    if (!pViewAlive) m_keys.clear();
    m_bDelivering = false;
}
