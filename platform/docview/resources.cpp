/*
 * Builds menu entries as plain values, looks up resource strings and turns a menu description into
 * a real CMenu. The description can be changed freely before any handle exists; loading then walks
 * it recursively and fills each popup before attaching it.
 */
#include "platform/docview/resources.h"

#include "platform/core/menu.h"
#include "platform/docview/winapp.h"

MenuEntry MenuEntry::Command(UINT nID, std::u16string_view text, bool bGrayed) {
    MenuEntry entry;
    entry.nID = nID;
    entry.text = text;
    entry.bGrayed = bGrayed;
    return entry;
}

MenuEntry MenuEntry::Separator() {
    MenuEntry entry;
    entry.bSeparator = true;
    return entry;
}

MenuEntry MenuEntry::Popup(std::u16string_view text, std::vector<MenuEntry> vecEntries) {
    MenuEntry entry;
    entry.text = text;
    entry.bPopup = true;
    entry.vecPopup = std::move(vecEntries);
    return entry;
}

std::u16string CResourceRegistry::LoadString(UINT nID) const {
    // A missing string reads as an empty one; FindString tells the two apart.
    const std::u16string* pText = FindString(nID);
    return pText ? *pText : std::u16string();
}

CResourceRegistry& AfxGetResources() {
    if (CWinApp* pApp = AfxGetApp()) return pApp->GetResources();
    static CResourceRegistry s_empty;
    // Without an application the shared fallback is emptied on every call, so nothing put into it
    // lasts until the next one.
    s_empty = CResourceRegistry();
    return s_empty;
}

namespace {

BOOL AppendEntries(CMenu& menu, const std::vector<MenuEntry>& vecEntries) {
    for (const MenuEntry& entry : vecEntries) {
        if (entry.bSeparator) {
            if (!menu.AppendMenu(MF_SEPARATOR)) return FALSE;
        } else if (entry.bPopup) {
            CMenu popup;
            // A failure at any depth ends all levels. The popup still holds its handle then and
            // destroys it on return.
            if (!popup.CreatePopupMenu() || !AppendEntries(popup, entry.vecPopup)) return FALSE;
            if (!menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup.GetSafeHmenu()), entry.text)) return FALSE;
            // The popup now belongs to menu; detach it so that this object does not destroy it.
            popup.m_hMenu = nullptr;
        } else {
            if (!menu.AppendMenu(MF_STRING | (entry.bGrayed ? MF_GRAYED : 0), entry.nID, entry.text)) return FALSE;
        }
    }
    return TRUE;
}

}  // namespace

BOOL LoadMenuFromResource(CMenu& menu, const MenuResource& resource) {
    // A menu that already has a handle is refused, so its contents are never replaced or added to.
    if (menu.GetSafeHmenu() || !menu.CreatePopupMenu()) return FALSE;
    if (!AppendEntries(menu, resource.vecEntries)) {
        // Drops the half-built menu, so the caller gets either all entries or none.
        menu.DestroyMenu();
        return FALSE;
    }
    return TRUE;
}

std::u16string PromptPart(std::u16string_view commandString) {
    // Without a line break find() gives npos, and substr then takes the whole text.
    return std::u16string(commandString.substr(0, commandString.find(u'\n')));
}

std::u16string TooltipPart(std::u16string_view commandString) {
    const std::size_t nBreak = commandString.find(u'\n');
    // "Open a file\nOpen" gives "Open". The npos test is needed because npos + 1 wraps to 0, which
    // would return the whole prompt as the tooltip.
    return nBreak == std::u16string_view::npos ? std::u16string() : std::u16string(commandString.substr(nBreak + 1));
}
