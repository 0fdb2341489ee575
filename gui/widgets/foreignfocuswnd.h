// CForeignFocusWnd: a window without behaviour that holds the platform's keyboard focus while Qt's
// focus is in a widget the platform does not manage. Giving it the focus sends WM_KILLFOCUS to the
// platform window that had it, so that window draws itself unfocused and an in-place label edit
// ends as it does whenever its edit loses the focus.
#pragma once

#include "platform/core/wnd.h"

class CForeignFocusWnd : public CWnd {
public:
    CForeignFocusWnd();
    ~CForeignFocusWnd() override;

    // Takes the platform focus, unless the platform focus is in no window at all.
    void TakeFocus();
};
