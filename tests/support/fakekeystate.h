// A keyboard whose keys the test holds down and lets go.
#pragma once

#include "platform/core/keystate.h"

#include <set>

// Answers key queries from two independent sets of key codes, one for held keys and one for
// toggled keys. A key in neither set reads as up and untoggled, and ReleaseAll leaves the toggles
// as they are.
class CFakeKeyState : public IKeyStateService {
public:
    void Hold(UINT nVirtKey) { m_setDown.insert(nVirtKey); }
    void Release(UINT nVirtKey) { m_setDown.erase(nVirtKey); }
    void ReleaseAll() { m_setDown.clear(); }
    void SetToggled(UINT nVirtKey, bool bOn);

    bool IsKeyDown(UINT nVirtKey) const override { return m_setDown.count(nVirtKey) != 0; }
    bool IsKeyToggled(UINT nVirtKey) const override { return m_setToggled.count(nVirtKey) != 0; }

private:
    std::set<UINT> m_setDown;
    std::set<UINT> m_setToggled;
};
