// Input as the message loop delivers a user's to a window: mouse messages at client points with the
// cursor noted there first, clicks as press and release, right-button drags, and keys pressed with
// Ctrl and Shift held in the scripted key state. Also the points of a tree item that tests aim at.
#pragma once

#include "platform/treeview/treectrl.h"
#include "tests/support/fakekeystate.h"

// Holds Ctrl and Shift as asked in the scripted key state while it lives; at the end it lets go of
// both, whoever held them.
class CHeldModifiers {
public:
    CHeldModifiers(CFakeKeyState& keys, bool bCtrl, bool bShift);
    ~CHeldModifiers();
    CHeldModifiers(const CHeldModifiers&) = delete;
    CHeldModifiers& operator=(const CHeldModifiers&) = delete;

private:
    CFakeKeyState& m_keys;
};

// A client point of the window in screen coordinates.
CPoint ClientToScreenPoint(const CWnd& wnd, CPoint pt);

// A mouse message at a client point of the window, the cursor moved there first.
void SendMouse(CWnd& wnd, UINT message, CPoint pt, UINT nFlags = 0);

// A left click (press and release) at a client point.
void SendClick(CWnd& wnd, CPoint pt);

// A right click (press and release) at a client point; posted messages are delivered afterwards.
void SendRightClick(CWnd& wnd, CPoint pt);

// Presses the left or right button at a client point and moves far enough for a drag to start.
void SendDragStart(CWnd& wnd, CPoint pt, bool bRight = false);

// A right-button drag from ptFrom, moved far enough to start a drag, then to ptTo and released
// there; posted messages are delivered afterwards.
void SendRightDrag(CWnd& wnd, CPoint ptFrom, CPoint ptTo);

// WM_KEYDOWN to pWnd with Ctrl and Shift held as asked; answers whether a PreTranslateMessage
// consumed it. Posted messages are delivered afterwards, the modifiers let go first.
bool SendKey(CFakeKeyState& keys, CWnd* pWnd, UINT nVirtKey, bool bCtrl = false, bool bShift = false);

// The item's label rectangle (bLabelOnly) or its whole row; the test fails when it has none.
CRect ItemRect(const CTreeCtrl& tree, HTREEITEM h, bool bLabelOnly = true);

// The centre of the item's label.
CPoint LabelCentre(const CTreeCtrl& tree, HTREEITEM h);
