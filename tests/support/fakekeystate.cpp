/*
 * Sets or clears a key's toggle state, which is separate from whether the key is held.
 */
#include "tests/support/fakekeystate.h"

void CFakeKeyState::SetToggled(UINT nVirtKey, bool bOn) {
    if (bOn) {
        m_setToggled.insert(nVirtKey);
    } else {
        m_setToggled.erase(nVirtKey);
    }
}
