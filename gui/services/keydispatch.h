// Passing a key press from a Qt widget to a platform window: the key as WM_KEYDOWN through the
// PreTranslateMessage chain (the window, then its parents up to the frames and their
// accelerators), then its characters as WM_CHAR unless a PreTranslateMessage took the key.
#pragma once

class CWnd;
class QKeyEvent;

// Dispatches the key to pWnd (a created window) and delivers the messages posted meanwhile.
void DispatchKeyPress(CWnd* pWnd, const QKeyEvent& event);
