// The keyboard's state as the window system keeps it: which keys are down, and whether the lock
// keys are toggled on, at the time of the message being handled.
#pragma once

#include "platform/core/wintypes.h"

class IKeyStateService {
public:
    virtual ~IKeyStateService() = default;
    virtual bool IsKeyDown(UINT nVirtKey) const = 0;
    // Meaningful for VK_CAPITAL, VK_NUMLOCK and VK_SCROLL.
    virtual bool IsKeyToggled(UINT nVirtKey) const = 0;
};

// No key is down and no lock is on.
class CHeadlessKeyState : public IKeyStateService {
public:
    bool IsKeyDown(UINT /*nVirtKey*/) const override { return false; }
    bool IsKeyToggled(UINT /*nVirtKey*/) const override { return false; }
};

// The high bit (0x8000, the value negative) is set while the key is down; the low bit is set while
// a lock key is toggled on. VK_CONTROL, VK_SHIFT and VK_MENU stand for either key of their kind.
SHORT GetKeyState(int nVirtKey);
