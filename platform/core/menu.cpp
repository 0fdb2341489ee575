/*
 * Keeps the live menus in one table, keyed by a number that serves as the handle, and answers
 * CMenu's calls by looking that handle up. A popup entry names its popup by handle too, so menus
 * form trees that searches, containment checks and destruction walk recursively. A popup has to
 * exist before it can be appended, and destroying its parent destroys it as well. Showing a menu
 * passes it to the menu service, checks the answer against the table and then returns the command
 * or posts it to the owner window.
 */
#include "platform/core/menu.h"

#include "platform/core/modalfocus.h"
#include "platform/core/services.h"
#include "platform/core/wnd.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace {

// One line of a menu. hSubMenu is set for popup entries alone; a popup destroyed on its own leaves
// a handle here that is no longer found, not a dangling pointer.
struct MenuItem {
    UINT nFlags = 0;  // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_DEFAULT
    UINT nID = 0;
    HMENU hSubMenu = nullptr;
    std::u16string text;
};

// The state bits a caller may give to AppendMenu. MF_DEFAULT is left out, so only SetDefaultItem
// can set it and a menu has at most one default entry.
constexpr UINT kStateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED;

}  // namespace

struct MenuData {
    // The wrapper must not own its menu: its destructor runs while the table erases this very
    // entry, and would otherwise call DestroyMenu on it.
    MenuData() { wrapper.m_bOwned = false; }
    std::vector<MenuItem> vecItems;
    CMenu wrapper;  // what GetSubMenu answers for this menu
};

namespace {

// The live menus by handle. A handle is a number that is never given out twice, so a CMenu whose
// menu was destroyed along with its parent can never reach a menu made later.
class CMenuTable {
public:
    HMENU Add() {
        // Counting up before use makes the first handle 1, so no menu ever gets 0, the null handle
        // that stands for no menu.
        const HMENU hMenu = reinterpret_cast<HMENU>(++m_nLastHandle);
        auto pMenu = std::make_unique<MenuData>();
        pMenu->wrapper.m_hMenu = hMenu;
        m_mapMenus.emplace(hMenu, std::move(pMenu));
        return hMenu;
    }
    MenuData* Find(HMENU hMenu) const {
        const auto it = m_mapMenus.find(hMenu);
        return it == m_mapMenus.end() ? nullptr : it->second.get();
    }
    void Remove(HMENU hMenu) { m_mapMenus.erase(hMenu); }

private:
    std::uintptr_t m_nLastHandle = 0;
    // Each MenuData has its own heap block, so the wrapper pointer that GetSubMenu hands out stays
    // good while other menus are added or removed.
    std::unordered_map<HMENU, std::unique_ptr<MenuData>> m_mapMenus;
};

CMenuTable& Menus() {
    static CMenuTable s_menus;
    return s_menus;
}

// Popup entries and separators keep nID 0, so a search by id has to ask this first, or a search
// for 0 could stop at one of them.
bool IsCommand(const MenuItem& item) { return (item.nFlags & (MF_POPUP | MF_SEPARATOR)) == 0; }

bool IsEnabled(const MenuItem& item) { return (item.nFlags & (MF_GRAYED | MF_DISABLED)) == 0; }

// The command entry with nID in the menu or any popup below it, depth first, or null.
MenuItem* FindCommand(HMENU hMenu, UINT nID) {
    MenuData* pMenu = Menus().Find(hMenu);
    if (!pMenu) return nullptr;
    for (MenuItem& item : pMenu->vecItems) {
        if (IsCommand(item) && item.nID == nID) return &item;
        // A popup that was destroyed separately is not found in the table, and the search goes on
        // with the next entry.
        if (item.nFlags & MF_POPUP) {
            if (MenuItem* pFound = FindCommand(item.hSubMenu, nID)) return pFound;
        }
    }
    return nullptr;
}

// MF_BYCOMMAND is 0 and cannot be tested for, so any flags without MF_BYPOSITION mean a search by
// id. That search goes down into popups, while a position counts this menu's own entries only. The
// pointer leads into vecItems: appending to that menu or destroying it makes the pointer invalid.
MenuItem* FindItem(HMENU hMenu, UINT nItem, UINT nFlags) {
    if (!(nFlags & MF_BYPOSITION)) return FindCommand(hMenu, nItem);
    MenuData* pMenu = Menus().Find(hMenu);
    if (!pMenu || nItem >= pMenu->vecItems.size()) return nullptr;
    return &pMenu->vecItems[nItem];
}

// True when hTarget is hMenu or lies below it.
bool Contains(HMENU hMenu, HMENU hTarget) {
    if (hMenu == hTarget) return true;
    const MenuData* pMenu = Menus().Find(hMenu);
    if (!pMenu) return false;
    for (const MenuItem& item : pMenu->vecItems) {
        if ((item.nFlags & MF_POPUP) && Contains(item.hSubMenu, hTarget)) return true;
    }
    return false;
}

// Destroys the menu and the popups appended to it.
void DestroyMenuTree(HMENU hMenu) {
    MenuData* pMenu = Menus().Find(hMenu);
    if (!pMenu) return;
    // The popup handles are copied out first, because Remove frees the entries that hold them.
    // With the parent already gone, a handle that appears twice is simply not found the second
    // time.
    std::vector<HMENU> vecSubMenus;
    for (const MenuItem& item : pMenu->vecItems) {
        if (item.nFlags & MF_POPUP) vecSubMenus.push_back(item.hSubMenu);
    }
    Menus().Remove(hMenu);
    for (HMENU hSubMenu : vecSubMenus) DestroyMenuTree(hSubMenu);
}

}  // namespace

CMenu::~CMenu() {
    // This also holds for a popup that was appended to another menu: the object that made it takes
    // it away here, and the parent's entry then leads to nothing.
    if (m_bOwned) DestroyMenu();
}

HMENU CMenu::GetSafeHmenu() const { return Menus().Find(m_hMenu) ? m_hMenu : nullptr; }

BOOL CMenu::CreatePopupMenu() {
    // A handle whose menu is already gone counts as none, so the object can be used again after
    // its menu was destroyed with a parent.
    if (GetSafeHmenu()) return FALSE;
    m_hMenu = Menus().Add();
    return TRUE;
}

BOOL CMenu::DestroyMenu() {
    const HMENU hMenu = GetSafeHmenu();
    m_hMenu = nullptr;
    if (!hMenu) return FALSE;
    // A menu object from GetSubMenu lives inside the menu data, so nothing of this object is touched
    // once the tree is destroyed.
    DestroyMenuTree(hMenu);
    return TRUE;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, std::u16string_view text) {
    MenuData* pMenu = Menus().Find(m_hMenu);
    if (!pMenu) return FALSE;
    MenuItem item;
    // Lookup bits such as MF_BYPOSITION are dropped here, so what is stored, and later reported by
    // GetMenuState, is only the kind and state.
    item.nFlags = nFlags & (kStateFlags | MF_POPUP | MF_SEPARATOR);
    if (nFlags & MF_SEPARATOR) {
        item.nFlags = MF_SEPARATOR;
    } else if (nFlags & MF_POPUP) {
        // The id of a popup entry is the popup's handle; it is looked up, never followed blindly.
        const HMENU hSubMenu = reinterpret_cast<HMENU>(nIDNewItem);
        // Refuses the menu itself and any popup that has it somewhere below. Such a loop would
        // make the recursive walks run without end.
        if (!Menus().Find(hSubMenu) || Contains(hSubMenu, m_hMenu)) return FALSE;
        item.hSubMenu = hSubMenu;
        item.text = text;
    } else {
        item.nID = static_cast<UINT>(nIDNewItem);
        item.text = text;
    }
    pMenu->vecItems.push_back(std::move(item));
    return TRUE;
}

int CMenu::GetMenuItemCount() const {
    const MenuData* pMenu = Menus().Find(m_hMenu);
    return pMenu ? static_cast<int>(pMenu->vecItems.size()) : -1;
}

UINT CMenu::GetMenuItemID(int nPos) const {
    // Negative positions are turned away before the cast, which would make a huge unsigned number
    // of them.
    const MenuItem* pItem = nPos < 0 ? nullptr : FindItem(m_hMenu, static_cast<UINT>(nPos), MF_BYPOSITION);
    if (!pItem || (pItem->nFlags & MF_POPUP)) return kNoMenuItem;
    return pItem->nID;
}

UINT CMenu::GetMenuState(UINT nIDItem, UINT nFlags) const {
    const MenuItem* pItem = FindItem(m_hMenu, nIDItem, nFlags);
    return pItem ? pItem->nFlags : kNoMenuItem;
}

int CMenu::GetMenuString(UINT nIDItem, std::u16string& rString, UINT nFlags) const {
    const MenuItem* pItem = FindItem(m_hMenu, nIDItem, nFlags);
    // A separator or an entry without text also gives length 0, so the result alone does not tell
    // a blank entry from a missing one.
    rString = pItem ? pItem->text : std::u16string();
    return static_cast<int>(rString.size());
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, std::u16string_view text) {
    MenuItem* pItem = FindItem(m_hMenu, nPosition, nFlags);
    // nFlags only chose how to look the entry up; its state bits are not applied, and popups and
    // separators cannot be turned into commands.
    if (!pItem || !IsCommand(*pItem)) return FALSE;
    pItem->nID = static_cast<UINT>(nIDNewItem);
    pItem->text.assign(text);
    return TRUE;
}

CMenu* CMenu::GetSubMenu(int nPos) const {
    const MenuItem* pItem = nPos < 0 ? nullptr : FindItem(m_hMenu, static_cast<UINT>(nPos), MF_BYPOSITION);
    MenuData* pSubMenu = pItem && (pItem->nFlags & MF_POPUP) ? Menus().Find(pItem->hSubMenu) : nullptr;
    return pSubMenu ? &pSubMenu->wrapper : nullptr;
}

BOOL CMenu::SetDefaultItem(UINT uItem, BOOL fByPos) {
    MenuData* pMenu = Menus().Find(m_hMenu);
    if (!pMenu) return FALSE;
    MenuItem* pDefault = nullptr;
    if (uItem != kNoMenuItem) {
        // The default belongs to this menu's own entries, not to those of its popups.
        for (std::size_t i = 0; i < pMenu->vecItems.size(); ++i) {
            MenuItem& item = pMenu->vecItems[i];
            // By position a popup entry can become the default; by id only a command can.
            // Separators are refused both ways.
            const bool bMatch = fByPos ? i == uItem : IsCommand(item) && item.nID == uItem;
            if (bMatch && !(item.nFlags & MF_SEPARATOR)) pDefault = &item;
            if (pDefault) break;
        }
        if (!pDefault) return FALSE;
    }
    // The old default is cleared only once the new one is found, so a failed call leaves the menu
    // as it was.
    for (MenuItem& item : pMenu->vecItems) item.nFlags &= ~MF_DEFAULT;
    if (pDefault) pDefault->nFlags |= MF_DEFAULT;
    return TRUE;
}

UINT CMenu::GetDefaultItem(UINT gmdiFlags, BOOL fByPos) const {
    const MenuData* pMenu = Menus().Find(m_hMenu);
    if (!pMenu) return kNoMenuItem;
    for (std::size_t i = 0; i < pMenu->vecItems.size(); ++i) {
        const MenuItem& item = pMenu->vecItems[i];
        if (!(item.nFlags & MF_DEFAULT)) continue;
        // There is at most one default, so a disabled one ends the search instead of letting a
        // later entry stand in.
        if (!IsEnabled(item) && !(gmdiFlags & GMDI_USEDISABLED)) return kNoMenuItem;
        if (fByPos) return static_cast<UINT>(i);
        return (item.nFlags & MF_POPUP) ? kNoMenuItem : item.nID;
    }
    return kNoMenuItem;
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
    MenuItem* pItem = FindItem(m_hMenu, nIDEnableItem, nEnable);
    if (!pItem) return kNoMenuItem;
    const UINT nOld = pItem->nFlags & (MF_GRAYED | MF_DISABLED);
    // Only the two enable bits are replaced. An entry with flags 0x0009 (grayed, checked) and
    // nEnable 0x0402 (by position, disabled) becomes 0x000A, and the call answers 0x0001.
    pItem->nFlags = (pItem->nFlags & ~(MF_GRAYED | MF_DISABLED)) | (nEnable & (MF_GRAYED | MF_DISABLED));
    return nOld;
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
    MenuItem* pItem = FindItem(m_hMenu, nIDCheckItem, nCheck);
    if (!pItem) return kNoMenuItem;
    const UINT nOld = pItem->nFlags & MF_CHECKED;
    pItem->nFlags = (pItem->nFlags & ~MF_CHECKED) | (nCheck & MF_CHECKED);
    return nOld;
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, const RECT* /*lpRect*/) {
    if (!GetSafeHmenu() || !pWnd) return FALSE;
    UINT nChosen = 0;
    {
        // The block ends the keeper's life before the choice is handled, so the focus is back in
        // place by the time WM_COMMAND is posted.
        const CModalFocusKeeper keepFocus;
        nChosen = ServiceOrHeadless<IMenuService, CHeadlessMenuService>(GetPlatformServices().pMenu)
                      .TrackPopupMenu(*this, nFlags, POINT{x, y}, pWnd);
    }
    // The answer is looked up only after the service returns, since entries may have changed or
    // gone while the menu was up. An unknown or disabled id becomes 0, the same as no choice.
    const MenuItem* pChosen = nChosen ? FindCommand(m_hMenu, nChosen) : nullptr;
    if (!pChosen || !IsEnabled(*pChosen)) nChosen = 0;
    if (nFlags & TPM_RETURNCMD) return static_cast<BOOL>(nChosen);
    if (nChosen) pWnd->PostMessage(WM_COMMAND, nChosen, 0);
    return TRUE;
}
