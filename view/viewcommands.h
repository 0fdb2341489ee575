// The command ids of the XML view's own commands; the framework's ids (File, Edit, Window, View
// and App commands) are in platform/cmdids.h. The application's menus, toolbar and main frame
// offer these too.
#pragma once

#include "platform/core/wintypes.h"

// Opens the product's web page in the desktop's browser.
constexpr UINT ID_OPEN_WEB_PAGE = 32773;
// Finds the previous item that matches the find bar's text (Shift+F3).
constexpr UINT ID_EDIT_FIND_PREVIOUS = 32774;
// Expands the current item (the document element when none is current) and everything below it.
constexpr UINT ID_VIEW_EXPAND_ALL = 32780;
// Collapses the current item (the document element when none is current) and everything below it.
constexpr UINT ID_VIEW_COLLAPSE_ALL = 32781;
// Reads the active document again from its file (File > Reload).
constexpr UINT ID_FILE_RELOAD = 32790;
