/*
 * Turns points and keys into input messages for a window and hands them to the dispatcher
 * directly. Mouse helpers build on one sender, which also notes the cursor position; keys take
 * their modifiers from the scripted key state. Helpers whose input may lead to posted messages
 * pump those before they return.
 */
#include "tests/support/treeinput.h"

#include "platform/core/cursors.h"

#include <gtest/gtest.h>

CHeldModifiers::CHeldModifiers(CFakeKeyState& keys, bool bCtrl, bool bShift) : m_keys(keys) {
    if (bCtrl) m_keys.Hold(VK_CONTROL);
    if (bShift) m_keys.Hold(VK_SHIFT);
}

CHeldModifiers::~CHeldModifiers() {
    m_keys.Release(VK_CONTROL);
    m_keys.Release(VK_SHIFT);
}

CPoint ClientToScreenPoint(const CWnd& wnd, CPoint pt) {
    POINT p = pt;
    wnd.ClientToScreen(&p);
    return p;
}

void SendMouse(CWnd& wnd, UINT message, CPoint pt, UINT nFlags) {
    const CPoint ptScreen = ClientToScreenPoint(wnd, pt);
    NoteCursorPos(ptScreen);
    MSG msg;
    msg.hwnd = &wnd;
    msg.message = message;
    msg.wParam = nFlags;
    // Each coordinate travels in 16 bits, so x = -40 is sent as 0xFFD8 and must be read back as a
    // signed value.
    msg.lParam = MAKELPARAM(pt.x, pt.y);
    msg.pt = ptScreen;
    DispatchInputMessage(msg);
}

void SendClick(CWnd& wnd, CPoint pt) {
    SendMouse(wnd, WM_LBUTTONDOWN, pt, MK_LBUTTON);
    // The release carries no button flag, because the flags tell which buttons are down after the
    // event.
    SendMouse(wnd, WM_LBUTTONUP, pt);
}

void SendRightClick(CWnd& wnd, CPoint pt) {
    SendMouse(wnd, WM_RBUTTONDOWN, pt, MK_RBUTTON);
    SendMouse(wnd, WM_RBUTTONUP, pt);
    PumpPostedMessages();
}

void SendDragStart(CWnd& wnd, CPoint pt, bool bRight) {
    const UINT nButton = bRight ? MK_RBUTTON : MK_LBUTTON;
    SendMouse(wnd, bRight ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, pt, nButton);
    // The button flag stays set during the move; a press at x = 40 is followed by a move to x =
    // 46.
    SendMouse(wnd, WM_MOUSEMOVE, {pt.x + 6, pt.y}, nButton);
}

void SendRightDrag(CWnd& wnd, CPoint ptFrom, CPoint ptTo) {
    SendDragStart(wnd, ptFrom, true);
    SendMouse(wnd, WM_MOUSEMOVE, ptTo, MK_RBUTTON);
    SendMouse(wnd, WM_RBUTTONUP, ptTo);
    PumpPostedMessages();
}

bool SendKey(CFakeKeyState& keys, CWnd* pWnd, UINT nVirtKey, bool bCtrl, bool bShift) {
    bool bConsumed = false;
    {
        // The inner scope lets go of the modifiers before the pump below, so handlers of posted
        // messages don't see them held.
        const CHeldModifiers held(keys, bCtrl, bShift);
        MSG msg;
        msg.hwnd = pWnd;
        msg.message = WM_KEYDOWN;
        msg.wParam = nVirtKey;
        msg.lParam = 1;
        bConsumed = DispatchInputMessage(msg);
    }
    PumpPostedMessages();
    return bConsumed;
}

CRect ItemRect(const CTreeCtrl& tree, HTREEITEM h, bool bLabelOnly) {
    CRect rc;
    // EXPECT_TRUE records the failure but does not stop the test, so callers still go on with rc.
    EXPECT_TRUE(tree.GetItemRect(h, &rc, bLabelOnly ? TRUE : FALSE));
    return rc;
}

CPoint LabelCentre(const CTreeCtrl& tree, HTREEITEM h) {
    const CRect rc = ItemRect(tree, h);
    return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}
