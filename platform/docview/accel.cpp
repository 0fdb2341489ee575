/*
 * Matches a pressed key, together with the modifiers held at that moment, against a table and
 * sends the resulting command to a window as WM_COMMAND.
 */
#include "platform/docview/accel.h"

#include "platform/core/keystate.h"
#include "platform/core/wnd.h"

namespace {

bool IsHeld(UINT nVirtKey) { return (GetKeyState(static_cast<int>(nVirtKey)) & 0x8000) != 0; }

BYTE HeldModifiers() {
    BYTE fHeld = 0;
    if (IsHeld(VK_SHIFT)) fHeld |= FSHIFT;
    if (IsHeld(VK_CONTROL)) fHeld |= FCONTROL;
    if (IsHeld(VK_MENU)) fHeld |= FALT;
    return fHeld;
}

}  // namespace

UINT FindAcceleratorCommand(const AcceleratorTable& table, UINT nVirtKey) {
    const BYTE fHeld = HeldModifiers();
    for (const AcceleratorEntry& entry : table) {
        // fVirt may carry other flags, so only its three modifier bits are compared; the first
        // matching entry wins.
        const BYTE fWanted = entry.fVirt & (FSHIFT | FCONTROL | FALT);
        if (entry.nKey == nVirtKey && fWanted == fHeld) return entry.nCmd;
    }
    return 0;
}

BOOL TranslateAccelerator(CWnd* pWnd, const AcceleratorTable& table, const MSG* pMsg) {
    if (!pWnd || !pMsg) return FALSE;
    if (pMsg->message != WM_KEYDOWN && pMsg->message != WM_SYSKEYDOWN) return FALSE;
    const UINT nCmd = FindAcceleratorCommand(table, static_cast<UINT>(pMsg->wParam));
    if (nCmd == 0) return FALSE;
    // Command 5 becomes 0x10005; an id above 0xFFFF would spill into the high word.
    pWnd->SendMessage(WM_COMMAND, (static_cast<WPARAM>(1) << 16) | nCmd, 0);
    return TRUE;
}
