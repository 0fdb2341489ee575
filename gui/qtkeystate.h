// CQtKeyState: the keyboard's state from Qt: Shift, Ctrl and Alt from the modifiers, the mouse
// buttons from the buttons held. Qt does not tell other keys or the lock keys' toggle state; those
// answer false.
#pragma once

#include "platform/core/keystate.h"

class CQtKeyState : public IKeyStateService {
public:
    bool IsKeyDown(UINT nVirtKey) const override;
    bool IsKeyToggled(UINT nVirtKey) const override;
};
