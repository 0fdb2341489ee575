/*
 * Translates Qt key and mouse input into the platform's codes and messages. VirtualKeyOf and
 * TypedText split a key event into its key and its characters, the message functions wrap such
 * results through InputMessage, and PreTranslateInChain offers a finished message to a window and
 * its parents. No state is kept between calls.
 */
#include "gui/services/keytranslation.h"

#include "platform/core/wnd.h"

#include <array>
#include <utility>

namespace {

// Keys whose code does not follow from a range.
constexpr std::array<std::pair<int, UINT>, 22> kNamedKeys = {{
    {Qt::Key_Backspace, VK_BACK},  {Qt::Key_Tab, VK_TAB},       {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},   {Qt::Key_Enter, VK_RETURN},  {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},      {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_Escape, VK_ESCAPE},   {Qt::Key_Space, VK_SPACE},   {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},   {Qt::Key_End, VK_END},       {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},       {Qt::Key_Up, VK_UP},         {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},       {Qt::Key_Insert, VK_INSERT}, {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Menu, VK_APPS},
}};

// The arithmetic keys have their own codes on the keypad only.
UINT KeypadKeyOf(int key) {
    // Zero sends VirtualKeyOf on to the named keys.
    switch (key) {
        case Qt::Key_Plus:
            return VK_ADD;
        case Qt::Key_Minus:
            return VK_SUBTRACT;
        case Qt::Key_Asterisk:
            return VK_MULTIPLY;
        default:
            return 0;
    }
}

// Repeat count 1; bit 30 tells that the key was down already (auto-repeat).
LPARAM KeyData(const QKeyEvent& event) {
    // A first press gives 1, a repeat 0x40000001.
    const std::uintptr_t nPreviousState = event.isAutoRepeat() ? (1u << 30) : 0u;
    return static_cast<LPARAM>(1u | nPreviousState);
}

// An input message for the window, made when the cursor stood at ptScreen.
MSG InputMessage(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam, POINT ptScreen) {
    MSG msg;
    msg.hwnd = pWnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.pt = ptScreen;
    return msg;
}

}  // namespace

// Tries the ranges, then the keypad, then the table, and answers 0 for a key none of them knows.
// Letters give the capital's code with or without Shift: Key_C is 'A' + 2, which is 'C'.
UINT VirtualKeyOf(const QKeyEvent& event) {
    const int key = event.key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<UINT>('A' + (key - Qt::Key_A));
    // A keypad digit matches nothing further down either, so it answers 0 and reaches the window
    // only as a character.
    if (key >= Qt::Key_0 && key <= Qt::Key_9 && !(event.modifiers() & Qt::KeypadModifier))
        return static_cast<UINT>('0' + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
    if (event.modifiers() & Qt::KeypadModifier) {
        if (const UINT nKeypad = KeypadKeyOf(key)) return nKeypad;
    }
    for (const auto& [qtKey, nVirtKey] : kNamedKeys) {
        if (qtKey == key) return nVirtKey;
    }
    return 0;
}

// Flags add up: a left drag with Ctrl gives MK_LBUTTON | MK_CONTROL. Alt has no flag here.
UINT MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    UINT flags = 0;
    if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier) flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) flags |= MK_CONTROL;
    return flags;
}

MSG KeyDownMessage(CWnd* pWnd, UINT nVirtKey, const QKeyEvent& event, POINT ptScreen) {
    return InputMessage(pWnd, WM_KEYDOWN, nVirtKey, KeyData(event), ptScreen);
}

QString TypedText(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // Ctrl alone makes a command, not text. Ctrl with Alt passes, because AltGr can be reported as
    // that pair when it types a character.
    if ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier)) return {};
    QString text;
    for (const QChar ch : event.text()) {
        // Drops control characters, such as those of Enter, Backspace and Delete, so these keys
        // arrive as WM_KEYDOWN alone; the space, 0x20, is the first one kept.
        if (ch.unicode() >= 0x20 && ch.unicode() != 0x7F) text += ch;
    }
    return text;
}

// Carries one UTF-16 unit, so a character outside the basic plane takes two messages, high
// surrogate first.
MSG CharMessage(CWnd* pWnd, char16_t ch, const QKeyEvent& event, POINT ptScreen) {
    return InputMessage(pWnd, WM_CHAR, ch, KeyData(event), ptScreen);
}

MSG MouseMessage(CWnd* pWnd, UINT message, UINT nKeyFlags, POINT ptClient, POINT ptScreen) {
    // Packs x into the low 16 bits and y into the high ones: (10, 20) becomes 20 * 65536 + 10 =
    // 1310730. A negative coordinate survives only if the receiver reads its half as signed.
    return InputMessage(pWnd, message, nKeyFlags, MAKELPARAM(ptClient.x, ptClient.y), ptScreen);
}

// Stops at the first window that takes the message. Parents see it with msg.hwnd still naming the
// window it was made for; a null hwnd answers false.
bool PreTranslateInChain(MSG& msg) {
    for (CWnd* pWnd = msg.hwnd; pWnd; pWnd = pWnd->GetParent()) {
        if (pWnd->PreTranslateMessage(&msg)) return true;
    }
    return false;
}
