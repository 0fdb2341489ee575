/*
 * Sends one Qt key press to a platform window before returning: first the key message, then its
 * characters, then whatever was posted. DispatchKeyAndRunIdle adds the idle pass.
 * AcceptShortcutOverride belongs earlier, in the widget's event handling, before the press itself
 * arrives.
 */
#include "gui/services/keydispatch.h"

#include "gui/services/idlescheduler.h"
#include "gui/services/keytranslation.h"
#include "gui/services/qtconvert.h"
#include "gui/services/qtkeystate.h"
#include "platform/core/wnd.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>

namespace {

// The modifiers held while the key is down: the press of a modifier key counts it as held.
Qt::KeyboardModifiers ModifiersHeld(const QKeyEvent& event) {
    Qt::KeyboardModifiers modifiers = event.modifiers();
    if (event.key() == Qt::Key_Shift) modifiers |= Qt::ShiftModifier;
    if (event.key() == Qt::Key_Control) modifiers |= Qt::ControlModifier;
    if (event.key() == Qt::Key_Alt) modifiers |= Qt::AltModifier;
    return modifiers;
}

}  // namespace

void DispatchKeyPress(CWnd* pWnd, const QKeyEvent& event, CIdleScheduler& idle) {
    if (!pWnd || !pWnd->IsWindow()) return;
    const CInputEventKeys keys(ModifiersHeld(event), QGuiApplication::mouseButtons());
    const POINT ptScreen = ToPoint(QCursor::pos());
    bool bTaken = false;
    // A key without a virtual code, such as an accented letter, skips the key message but still
    // sends its characters.
    if (const UINT nVirtKey = VirtualKeyOf(event); nVirtKey != 0) {
        MSG msg = KeyDownMessage(pWnd, nVirtKey, event, ptScreen);
        bTaken = DispatchInputMessage(msg);
    }
    for (const QChar ch : TypedText(event)) {
        // Handling the key or an earlier character may have ended the window, so this is asked
        // again before each one.
        if (bTaken || !pWnd->IsWindow()) break;
        MSG msg = CharMessage(pWnd, ch.unicode(), event, ptScreen);
        DispatchInputMessage(msg);
    }
    // Runs even when the key was taken, since an accelerator may have posted its command.
    idle.DeliverPostedMessages();
}

void DispatchKeyAndRunIdle(CWnd* pWnd, QKeyEvent& event, CIdleScheduler& idle) {
    DispatchKeyPress(pWnd, event, idle);
    idle.RunIdleNow();
    event.accept();
}

bool AcceptShortcutOverride(QEvent& event) {
    if (event.type() != QEvent::ShortcutOverride) return false;
    event.accept();
    return true;
}
