/*
 * Walks a menu by position and appends a line for each entry to one string, going into a popup
 * right after the popup's own line, so the text keeps the menu's order. Positions are used because
 * separators and popups are not found by a command id.
 */
#include "tests/support/menudump.h"

#include "platform/core/menu.h"
#include "tests/support/utf8.h"

namespace {

std::string Escaped(const std::u16string& text) {
    std::string out;
    // Going byte by byte is enough, since no byte of a longer UTF-8 character equals a tab.
    for (char c : Utf8ReplacingInvalid(text)) {
        if (c == '\t') {
            out += "\\t";
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string States(UINT nState) {
    std::string out;
    // Each mark brings its own leading space, so a grayed and checked entry ends in " (grayed)
    // (checked)" and a plain one gets nothing.
    if (nState & MF_DEFAULT) out += " (default)";
    if (nState & MF_GRAYED) out += " (grayed)";
    if (nState & MF_DISABLED) out += " (disabled)";
    if (nState & MF_CHECKED) out += " (checked)";
    return out;
}

void DumpEntries(const CMenu& menu, int nDepth, std::string& out) {
    const std::string indent(static_cast<std::size_t>(nDepth) * 2, ' ');
    for (int nPos = 0; nPos < menu.GetMenuItemCount(); ++nPos) {
        const UINT nState = menu.GetMenuState(static_cast<UINT>(nPos), MF_BYPOSITION);
        std::u16string text;
        menu.GetMenuString(static_cast<UINT>(nPos), text, MF_BYPOSITION);
        if (nState & MF_SEPARATOR) {
            out += indent + "-----\n";
        } else if (nState & MF_POPUP) {
            out += indent + Escaped(text) + " >" + States(nState & ~MF_POPUP) + "\n";
            if (const CMenu* pSubMenu = menu.GetSubMenu(nPos)) DumpEntries(*pSubMenu, nDepth + 1, out);
        } else {
            out +=
                indent + Escaped(text) + " [" + std::to_string(menu.GetMenuItemID(nPos)) + "]" + States(nState) + "\n";
        }
    }
}

}  // namespace

std::string DumpMenu(const CMenu& menu) {
    std::string out;
    DumpEntries(menu, 0, out);
    return out;
}
