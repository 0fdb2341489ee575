/*
 * Creates an empty, parentless window that can take the platform focus from another window.
 */
#include "gui/widgets/foreignfocuswnd.h"

CForeignFocusWnd::CForeignFocusWnd() { CreateEx(0, CRect(0, 0, 0, 0), nullptr, 0); }

CForeignFocusWnd::~CForeignFocusWnd() { DestroyWindow(); }

void CForeignFocusWnd::TakeFocus() {
    if (GetFocus() && GetFocus() != this) SetFocus();
}
