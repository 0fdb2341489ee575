// Window styles, frame styles and show commands of the document/view framework.
#pragma once

#include "platform/core/shell.h"  // SW_HIDE, SW_SHOWNORMAL, SW_SHOW
#include "platform/core/wintypes.h"

constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// A frame whose caption shows the active document's title: after its own ("App - Doc"), or
// before it with FWS_PREFIXTITLE ("Doc - App").
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;
constexpr DWORD FWS_PREFIXTITLE = 0x00004000;

// Dialog template styles: the system's fixed-pitch font, a font given by the template, a modal
// dialog frame.
constexpr DWORD DS_FIXEDSYS = 0x0008;
constexpr DWORD DS_SETFONT = 0x0040;
constexpr DWORD DS_MODALFRAME = 0x0080;

// Show commands beyond the three of shell.h.
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_RESTORE = 9;

// A creation size or position the frame chooses itself.
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

// What PreCreateWindow may adjust before a window is made.
struct CREATESTRUCT {
    DWORD style = 0;
    int x = CW_USEDEFAULT;
    int y = CW_USEDEFAULT;
    int cx = CW_USEDEFAULT;
    int cy = CW_USEDEFAULT;
    UINT nID = 0;
};
using LPCREATESTRUCT = CREATESTRUCT*;
