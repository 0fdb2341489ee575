/*
 * Packs the service's two yes-or-no answers into one SHORT; codes outside 1 to 255 give 0 without
 * asking it.
 */
#include "platform/core/keystate.h"

#include "platform/core/services.h"

SHORT GetKeyState(int nVirtKey) {
    if (nVirtKey <= 0 || nVirtKey > 0xFF) return 0;
    const IKeyStateService& keys =
        ServiceOrHeadless<IKeyStateService, CHeadlessKeyState>(GetPlatformServices().pKeyState);
    const UINT nKey = static_cast<UINT>(nVirtKey);
    const bool bToggleKey = nKey == VK_CAPITAL || nKey == VK_NUMLOCK || nKey == VK_SCROLL;
    std::uint16_t nState = 0;
    if (keys.IsKeyDown(nKey)) nState |= 0x8000;
    if (bToggleKey && keys.IsKeyToggled(nKey)) nState |= 0x0001;
    // A lock key both held and toggled on gives 0x8001, which as a SHORT is -32767.
    return static_cast<SHORT>(nState);
}
