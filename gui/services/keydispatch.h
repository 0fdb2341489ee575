// Passing a key press from a Qt widget to a platform window: the key as WM_KEYDOWN through the
// PreTranslateMessage chain (the window, then its parents up to the frames and their
// accelerators), then its characters as WM_CHAR unless a PreTranslateMessage took the key.
#pragma once

class CIdleScheduler;
class CWnd;
class QEvent;
class QKeyEvent;

// Dispatches the key to pWnd (a created window) and delivers the messages posted meanwhile.
void DispatchKeyPress(CWnd* pWnd, const QKeyEvent& event, CIdleScheduler& idle);
// DispatchKeyPress, then the idle pass at once (the command state follows the key), the key
// accepted: for a widget that shows no engine state of its own to bring in step.
void DispatchKeyAndRunIdle(CWnd* pWnd, QKeyEvent& event, CIdleScheduler& idle);
// For a widget whose keys all go to the platform: accepts a shortcut override, so that every key
// comes to the widget as a key press and the platform's PreTranslateMessage chain sees it before
// any Qt shortcut does. True when event was one.
bool AcceptShortcutOverride(QEvent& event);
