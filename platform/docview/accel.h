// Accelerator tables: keys that stand for commands. TranslateAccelerator turns a key-down message
// that matches an entry into a WM_COMMAND for the window it is given.
#pragma once

#include "platform/core/wintypes.h"
#include "platform/docview/resources.h"

class CWnd;

// The command of the entry matching the key with the modifiers held now (GetKeyState), or 0. The
// modifiers must match exactly: Ctrl+S does not match while Shift is held too.
UINT FindAcceleratorCommand(const AcceleratorTable& table, UINT nVirtKey);

// For WM_KEYDOWN and WM_SYSKEYDOWN messages whose key matches an entry: sends WM_COMMAND with the
// entry's command (high word 1, as from an accelerator) to pWnd and answers TRUE. Any other
// message, or a null window, answers FALSE.
BOOL TranslateAccelerator(CWnd* pWnd, const AcceleratorTable& table, const MSG* pMsg);
