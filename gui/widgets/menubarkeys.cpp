/*
 * An event filter on the application sees key events before the widgets do and passes those meant
 * for the menu bar's window to two handlers. A press either opens a popup at once or records in
 * m_bAltAlone that Alt went down by itself; the release of Alt reads that flag. Returning true
 * consumes the key, so one that opens nothing goes on to its widget.
 */
#include "gui/widgets/menubarkeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {

// With either of these held, Alt and a letter is no mnemonic. On Windows AltGr arrives as
// Control+Alt, so characters typed with it still reach the widget.
constexpr Qt::KeyboardModifiers kCommandModifiers = Qt::ControlModifier | Qt::MetaModifier;

bool IsMnemonicKey(int key) { return (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9); }

bool CanOpen(const QAction* pAction) {
    return pAction && pAction->menu() && pAction->isVisible() && pAction->isEnabled();
}

}  // namespace

CMenuBarKeys::CMenuBarKeys(QMenuBar* pMenuBar) : QObject(pMenuBar), m_pMenuBar(pMenuBar) {
    qApp->installEventFilter(this);
}

CMenuBarKeys::~CMenuBarKeys() { qApp->removeEventFilter(this); }

QAction* CMenuBarKeys::ActionForMnemonic(int key) const {
    if (!m_pMenuBar) return nullptr;
    // QKeySequence::mnemonic turns a text such as "&File" into Alt+F, so Key_F is compared in that
    // same form. If two entries share a letter, the first that can open wins.
    const QKeySequence wanted(QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(key)));
    for (QAction* pAction : m_pMenuBar->actions()) {
        if (CanOpen(pAction) && QKeySequence::mnemonic(pAction->text()) == wanted) return pAction;
    }
    return nullptr;
}

bool CMenuBarKeys::OpenPopup(QAction* pAction) {
    // A null from ActionForMnemonic ends here as false, which leaves the key to the focus widget.
    if (!m_pMenuBar || !CanOpen(pAction) || !m_pMenuBar->actions().contains(pAction)) return false;
    m_pMenuBar->setActiveAction(pAction);
    return true;
}

bool CMenuBarKeys::OpenFirstPopup() {
    if (!m_pMenuBar) return false;
    for (QAction* pAction : m_pMenuBar->actions()) {
        if (CanOpen(pAction)) return OpenPopup(pAction);
    }
    return false;
}

bool CMenuBarKeys::IsForMenuBarWindow(QObject* pWatched) const {
    // The window system's window is no QWidget, so the key passes there and is judged when it
    // comes to the focus widget.
    auto* pWidget = qobject_cast<QWidget*>(pWatched);
    if (!m_pMenuBar || !pWidget || !m_pMenuBar->isVisible()) return false;
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return false;
    return pWidget->window() == m_pMenuBar->window();
}

bool CMenuBarKeys::eventFilter(QObject* pWatched, QEvent* pEvent) {
    switch (pEvent->type()) {
        case QEvent::KeyPress:
            // A key reaches the window system's window first, then the focus widget.
            return IsForMenuBarWindow(pWatched) && HandleKeyPress(*static_cast<QKeyEvent*>(pEvent));
        case QEvent::KeyRelease:
            return IsForMenuBarWindow(pWatched) && HandleKeyRelease(*static_cast<QKeyEvent*>(pEvent));
        case QEvent::MouseButtonPress:
        case QEvent::FocusOut:
            // Alt held during a click or while the focus moves, as when switching windows, must
            // not open a popup on its release.
            m_bAltAlone = false;
            return false;
        default:
            return false;
    }
}

bool CMenuBarKeys::HandleKeyPress(const QKeyEvent& event) {
    const int key = event.key();
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (key == Qt::Key_Alt) {
        // Some window systems report Alt among the modifiers of its own press, some do not.
        m_bAltAlone = (modifiers & ~Qt::AltModifier) == Qt::NoModifier && !event.isAutoRepeat();
        // The press goes on, since only the release can tell. An auto-repeated press has cleared
        // the flag, so Alt held long enough to repeat opens nothing.
        return false;
    }
    // Cleared for keys that open nothing too: after Alt, X, the release of Alt is not a lone one.
    m_bAltAlone = false;
    if (key == Qt::Key_F10 && modifiers == Qt::NoModifier) return OpenFirstPopup();
    if ((modifiers & Qt::AltModifier) && !(modifiers & (kCommandModifiers | Qt::ShiftModifier)) && IsMnemonicKey(key))
        return OpenPopup(ActionForMnemonic(key));
    return false;
}

bool CMenuBarKeys::HandleKeyRelease(const QKeyEvent& event) {
    if (event.key() != Qt::Key_Alt || event.isAutoRepeat()) return false;
    const bool bAlone = m_bAltAlone;
    m_bAltAlone = false;
    // Taken here, the release does not also reach the bar's own handling of a lone Alt.
    return bAlone && OpenFirstPopup();
}
