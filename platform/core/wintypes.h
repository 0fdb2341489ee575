// Basic value types, message numbers and key codes of the window platform that the editor's
// controls are written against. Numeric values follow the long-established desktop conventions so
// that code written against them reads as usual; nothing here depends on a toolkit.
#pragma once

#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using SHORT = std::int16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = DWORD;  // 0x00BBGGRR

// BOOL is a plain int, so a nonzero value other than 1 also counts as true; compare with FALSE, as
// CWnd::InvalidateRect does, rather than with TRUE.
constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// Red sits in the lowest byte and the top byte stays zero: RGB(0x12, 0x34, 0x56) gives 0x00563412,
// from which GetRValue takes 0x12 back.
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

constexpr WORD LOWORD(std::uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
// Takes bits 16 to 31 rather than the top of the value, so the answer is the same where uintptr_t
// is 64 bits wide.
constexpr WORD HIWORD(std::uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
// Mouse messages carry the client point as two signed 16-bit halves of lParam.
constexpr LPARAM MAKELPARAM(int lo, int hi) {
    // Each half goes through uint16_t first, because a negative lo widened straight to 32 bits
    // would fill the upper half with ones. MAKELPARAM(-5, 10) gives 0x000AFFFB. Values from -32768
    // to 32767 come back unchanged through GET_X_LPARAM and GET_Y_LPARAM; larger ones lose their
    // upper bits.
    return static_cast<LPARAM>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(lo))) |
                               (static_cast<std::uint32_t>(static_cast<std::uint16_t>(hi)) << 16));
}
// The cast to int16_t restores the sign: a low half of 0xFFFB reads as -5, where LOWORD alone
// would give 65531. Points left of or above the client area depend on this.
constexpr int GET_X_LPARAM(LPARAM lp) { return static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lp))); }
constexpr int GET_Y_LPARAM(LPARAM lp) { return static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(lp))); }

struct POINT {
    LONG x = 0;
    LONG y = 0;
};

struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
};

// The right and bottom edges lie just outside the area, so the width is right - left. Nothing here
// keeps the edges in order, so a rectangle can be reversed.
struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};

// Adds constructors and operators to POINT but no data, so the address of a CPoint can be passed
// where a POINT* is expected.
struct CPoint : POINT {
    CPoint() = default;
    CPoint(LONG px, LONG py) {
        x = px;
        y = py;
    }
    CPoint(const POINT& p) : POINT(p) {}  // NOLINT: implicit like the platform's own class
    // Explicit, so that an integer does not turn into a point by implicit conversion.
    explicit CPoint(LPARAM lp) {
        x = GET_X_LPARAM(lp);
        y = GET_Y_LPARAM(lp);
    }
    bool operator==(const POINT& o) const { return x == o.x && y == o.y; }
    CPoint operator+(const POINT& o) const { return {x + o.x, y + o.y}; }
    CPoint operator-(const POINT& o) const { return {x - o.x, y - o.y}; }
};

struct CSize : SIZE {
    CSize() = default;
    CSize(LONG w, LONG h) {
        cx = w;
        cy = h;
    }
    CSize(const SIZE& s) : SIZE(s) {}  // NOLINT: implicit like the platform's own class
};

// Adds no data to RECT, which lets a CRect be filled through a RECT*, as GetClientRect does. Width
// and Height are negative while the edges are reversed; NormalizeRect puts them in order.
struct CRect : RECT {
    CRect() = default;
    CRect(LONG l, LONG t, LONG r, LONG b) {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    CRect(const RECT& r) : RECT(r) {}  // NOLINT: implicit like the platform's own class
    LONG Width() const { return right - left; }
    LONG Height() const { return bottom - top; }
    // Reversed edges count as empty, just as equal ones do. (5, 5, 5, 9) is empty, yet IsRectNull
    // is false for it, since that asks for four zeros.
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // Half-open: left <= x < right and top <= y < bottom.
    bool PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    void OffsetRect(LONG dx, LONG dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    // Both opposite edges move, so the width grows by 2 * dx and the height by 2 * dy: (10, 10,
    // 20, 20) inflated by 2 and 3 becomes (8, 7, 22, 23).
    void InflateRect(LONG dx, LONG dy) {
        left -= dx;
        right += dx;
        top -= dy;
        bottom += dy;
    }
    // The edges may cross: a width of 10 deflated by 6 becomes -2, which IsRectEmpty reports as
    // empty.
    void DeflateRect(LONG dx, LONG dy) { InflateRect(-dx, -dy); }
    void NormalizeRect();
    void SetRect(LONG l, LONG t, LONG r, LONG b) {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    CPoint TopLeft() const { return {left, top}; }
    // By the half-open rule of PtInRect this corner is itself outside the rectangle.
    CPoint BottomRight() const { return {right, bottom}; }
    bool IntersectRect(const RECT& a, const RECT& b);
    bool UnionRect(const RECT& a, const RECT& b);
    bool operator==(const RECT& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const RECT& o) const { return !(*this == o); }
};

// Swaps each pair of edges independently: (10, 5, 2, 8) becomes (2, 5, 10, 8).
inline void CRect::NormalizeRect() {
    if (left > right) {
        LONG t = left;
        left = right;
        right = t;
    }
    if (top > bottom) {
        LONG t = top;
        top = bottom;
        bottom = t;
    }
}

inline bool CRect::IntersectRect(const RECT& a, const RECT& b) {
    // Takes the inner edge on each side: (0, 0, 10, 10) and (5, 5, 20, 20) give (5, 5, 10, 10).
    // Each edge is read only from the same edge of a and b, so either of them may be this
    // rectangle itself.
    left = a.left > b.left ? a.left : b.left;
    top = a.top > b.top ? a.top : b.top;
    right = a.right < b.right ? a.right : b.right;
    bottom = a.bottom < b.bottom ? a.bottom : b.bottom;
    // Rectangles that merely touch share no area: a right edge of 10 against a left edge of 10
    // gives zero width. The result is then four zeros, not the crossed edges.
    if (IsRectEmpty()) {
        SetRectEmpty();
        return false;
    }
    return true;
}

inline bool CRect::UnionRect(const RECT& a, const RECT& b) {
    // Empty rectangles are left out of the union; otherwise one of four zeros would stretch the
    // result to the origin. With both empty, the result is b as it stands and the answer is false.
    const CRect ra(a), rb(b);
    if (ra.IsRectEmpty()) {
        *this = rb;
        return !IsRectEmpty();
    }
    if (rb.IsRectEmpty()) {
        *this = ra;
        return true;
    }
    // The result also covers any gap between the two: (0, 0, 10, 10) and (20, 5, 30, 15) give (0,
    // 0, 30, 15).
    left = a.left < b.left ? a.left : b.left;
    top = a.top < b.top ? a.top : b.top;
    right = a.right > b.right ? a.right : b.right;
    bottom = a.bottom > b.bottom ? a.bottom : b.bottom;
    return true;
}

class CWnd;

// A queued input or posted message.
struct MSG {
    // May be null: DispatchInputMessage and PumpPostedMessages then deliver the message to no
    // window.
    CWnd* hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    POINT pt{};  // cursor position in screen coordinates when the message was made
};

// Window messages.
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_SETREDRAW = 0x000B;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_CANCELMODE = 0x001F;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_CONTEXTMENU = 0x007B;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
// Goes to the window that loses the capture, from SetCapture when another window takes it and from
// ReleaseCapture. DestroyWindow tells only the host.
constexpr UINT WM_CAPTURECHANGED = 0x0215;
constexpr UINT WM_USER = 0x0400;

// Scroll bars of a window.
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;

// Mouse key flags carried in wParam of mouse messages.
constexpr UINT MK_LBUTTON = 0x0001;
constexpr UINT MK_RBUTTON = 0x0002;
constexpr UINT MK_SHIFT = 0x0004;
constexpr UINT MK_CONTROL = 0x0008;
constexpr UINT MK_MBUTTON = 0x0010;
constexpr int WHEEL_DELTA = 120;

// Virtual-key codes.
constexpr UINT VK_LBUTTON = 0x01;
constexpr UINT VK_RBUTTON = 0x02;
constexpr UINT VK_BACK = 0x08;
constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_SHIFT = 0x10;
constexpr UINT VK_CONTROL = 0x11;
constexpr UINT VK_MENU = 0x12;
constexpr UINT VK_CAPITAL = 0x14;
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_PRIOR = 0x21;
constexpr UINT VK_NEXT = 0x22;
constexpr UINT VK_END = 0x23;
constexpr UINT VK_HOME = 0x24;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_INSERT = 0x2D;
constexpr UINT VK_DELETE = 0x2E;
constexpr UINT VK_APPS = 0x5D;
constexpr UINT VK_MULTIPLY = 0x6A;
constexpr UINT VK_ADD = 0x6B;
constexpr UINT VK_SUBTRACT = 0x6D;
constexpr UINT VK_F1 = 0x70;
constexpr UINT VK_F2 = 0x71;
constexpr UINT VK_F3 = 0x72;
constexpr UINT VK_F4 = 0x73;
constexpr UINT VK_F5 = 0x74;
constexpr UINT VK_F6 = 0x75;
constexpr UINT VK_F8 = 0x77;
constexpr UINT VK_F10 = 0x79;
constexpr UINT VK_NUMLOCK = 0x90;
constexpr UINT VK_SCROLL = 0x91;
// Letters and digits are their upper-case ASCII codes ('A' = 0x41, '0' = 0x30).

// Common notification header: sent with WM_NOTIFY, or reflected to the control that sent it.
struct NMHDR {
    CWnd* hwndFrom = nullptr;
    UINT idFrom = 0;
    int code = 0;
};

// The codes count down from here and so are negative, NM_CLICK being -2, which is why NMHDR::code
// is signed.
constexpr int NM_FIRST = 0;
constexpr int NM_CLICK = NM_FIRST - 2;
constexpr int NM_DBLCLK = NM_FIRST - 3;
constexpr int NM_RETURN = NM_FIRST - 4;
constexpr int NM_RCLICK = NM_FIRST - 5;
constexpr int NM_RDBLCLK = NM_FIRST - 6;
constexpr int NM_SETFOCUS = NM_FIRST - 7;
constexpr int NM_KILLFOCUS = NM_FIRST - 8;
constexpr int NM_CUSTOMDRAW = NM_FIRST - 12;

// Opaque handle of a mouse cursor (see cursors.h).
struct CursorShape;
using HCURSOR = const CursorShape*;
