// The menu texts of the editable tree's seven editing commands, with the key that stands for each
// in the generic control's key map and the key's name as a menu shows it after a tab.
#pragma once

#include "platform/core/wintypes.h"

struct TreeCommandText {
    UINT nID;
    const char16_t* pszText;     // the entry's text without the key
    UINT nVirtKey;               // the key of the command in CEditTreeCtrl's key map
    bool bCtrl;                  // ... with Ctrl down
    bool bShift;                 // ... with Shift down
    const char16_t* pszKeyName;  // the key as the menu names it
};

// The entry for a command id 1 to 7, or null.
const TreeCommandText* FindTreeCommandText(UINT nID);
