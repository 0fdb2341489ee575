// Translation of Qt's keyboard and mouse events into the platform's input messages: virtual-key
// codes, key data, mouse key flags, and the MSG records that DispatchInputMessage takes.
#pragma once

#include "platform/core/wintypes.h"

#include <QKeyEvent>
#include <QMouseEvent>

class CWnd;

// The virtual-key code of the key, or 0 for a key the platform has no code for.
UINT VirtualKeyOf(const QKeyEvent& event);

// MK_* flags for the buttons held and the modifiers, as a mouse message carries them.
UINT MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

// WM_KEYDOWN for the key, addressed to pWnd; ptScreen is the cursor position.
MSG KeyDownMessage(CWnd* pWnd, UINT nVirtKey, const QKeyEvent& event, POINT ptScreen);
// The characters the key types, for WM_CHAR: none while Ctrl is held without Alt (Ctrl and a letter
// is a command, which types no text) and no control characters.
QString TypedText(const QKeyEvent& event);
// WM_CHAR for one UTF-16 code unit, addressed to pWnd.
MSG CharMessage(CWnd* pWnd, char16_t ch, const QKeyEvent& event, POINT ptScreen);
// A mouse message at a client point, addressed to pWnd.
MSG MouseMessage(CWnd* pWnd, UINT message, UINT nKeyFlags, POINT ptClient, POINT ptScreen);

// Offers the message to PreTranslateMessage of its window and of each parent in turn, without
// sending it anywhere. True when one of them consumed it.
bool PreTranslateInChain(MSG& msg);
