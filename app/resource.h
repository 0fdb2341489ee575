// The editor's own resource and command ids. The framework's ids (File, Edit, Window, View and
// App commands, status-bar indicators, bar window ids) are in platform/core/cmdids.h, the view's
// command ids in view/viewcommands.h.
#pragma once

#include "platform/core/wintypes.h"
#include "view/viewcommands.h"

// The main frame: its menu (shown while no document window is active), accelerators, toolbar and
// title; also the application icon.
constexpr UINT IDR_MAINFRAME = 128;
// The document type: the template's document string, the menu shown while a document window is
// active, and the document windows' icon.
constexpr UINT IDR_TVELQUINTYPE = 129;
// The About box.
constexpr UINT IDD_ABOUTBOX = 100;
// The message shown when the component services cannot be started. Start-up on this platform
// cannot fail that way, so the string is kept in the table without a user.
constexpr UINT IDP_OLE_INIT_FAILED = 100;
// The toolbar's pictures: nine images side by side.
constexpr UINT IDB_TOOLBAR = 128;

// Keyboard commands of the document windows: close the active one (Ctrl+W, Ctrl+F4, with the usual
// question about unsaved changes), go to the next one (Ctrl+F6) or the previous one
// (Ctrl+Shift+F6).
constexpr UINT ID_WINDOW_CLOSE = 32820;
constexpr UINT ID_WINDOW_NEXT = 32821;
constexpr UINT ID_WINDOW_PREVIOUS = 32822;
