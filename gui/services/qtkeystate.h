// CQtKeyState: the keyboard's state from Qt: Shift, Ctrl and Alt from the modifiers, the mouse
// buttons from the buttons held. Qt does not tell other keys or the lock keys' toggle state; those
// answer false.
//
// The state is the one of the input being handled, never the keyboard's at this instant: while an
// input event is passed on to the platform (CInputEventKeys), the keys its event carries; otherwise
// the keys as of the last input event Qt has handled. A window that was busy for a while handles
// the keys typed meanwhile with the modifiers they were typed with (Ctrl+S saves even when Ctrl is
// let go before the window gets to it).
#pragma once

#include "platform/core/keystate.h"

#include <Qt>

class CQtKeyState : public IKeyStateService {
public:
    bool IsKeyDown(UINT nVirtKey) const override;
    bool IsKeyToggled(UINT nVirtKey) const override;
};

// While it lives, the key state answers the modifiers and buttons of the input event being handled.
// Scopes nest; each lives on the interface thread, for the handling of one event.
class CInputEventKeys {
public:
    CInputEventKeys(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
    ~CInputEventKeys();
    CInputEventKeys(const CInputEventKeys&) = delete;
    CInputEventKeys& operator=(const CInputEventKeys&) = delete;

    // The innermost scope alive, or null.
    static const CInputEventKeys* Current();
    Qt::KeyboardModifiers Modifiers() const { return m_modifiers; }
    Qt::MouseButtons Buttons() const { return m_buttons; }

private:
    Qt::KeyboardModifiers m_modifiers;
    Qt::MouseButtons m_buttons;
    const CInputEventKeys* m_pOuter;
};
