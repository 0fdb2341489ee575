// Popup menus: CMenu builds a menu of string entries, popup entries and separators, and
// TrackPopupMenu runs it through the installed IMenuService, which shows it and answers the chosen
// command. The choice reaches the owner window as WM_COMMAND after TrackPopupMenu has returned.
#pragma once

#include "platform/core/wintypes.h"

#include <cstdint>
#include <string>
#include <string_view>

class CWnd;
class CMenu;
struct MenuHandle;  // never defined: a menu handle is a number, not an address
using HMENU = MenuHandle*;
using UINT_PTR = std::uintptr_t;

// Entry kinds and states (AppendMenu, GetMenuState, EnableMenuItem, CheckMenuItem).
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_DEFAULT = 0x1000;  // reported by GetMenuState for the default entry

// TrackPopupMenu flags. The alignment and button flags are passed on to the service.
constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_CENTERALIGN = 0x0004;
constexpr UINT TPM_RIGHTALIGN = 0x0008;
constexpr UINT TPM_TOPALIGN = 0x0000;
constexpr UINT TPM_VCENTERALIGN = 0x0010;
constexpr UINT TPM_BOTTOMALIGN = 0x0020;
constexpr UINT TPM_RETURNCMD = 0x0100;  // answer the chosen command instead of posting it

// GetDefaultItem flag: answer a disabled default entry too.
constexpr UINT GMDI_USEDISABLED = 0x0001;

// What GetMenuItemID, GetMenuState and GetDefaultItem answer for no such entry.
constexpr UINT kNoMenuItem = 0xFFFFFFFF;

class CMenu {
public:
    CMenu() = default;
    // Destroys the menu it made (and the popups appended to it); a menu from GetSubMenu is left alone.
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;
    // The menu while it exists, else null.
    HMENU GetSafeHmenu() const;

    // Makes an empty popup menu. FALSE when this object holds a menu already.
    BOOL CreatePopupMenu();
    // Destroys the menu and every popup appended to it. FALSE when there is no menu.
    BOOL DestroyMenu();

    // Appends a string entry (MF_STRING, nIDNewItem the command id; may carry MF_GRAYED, MF_DISABLED,
    // MF_CHECKED), a popup entry (MF_POPUP, nIDNewItem the popup's HMENU, which then belongs to this
    // menu), or a separator (MF_SEPARATOR; no id or text). FALSE on a menu or popup that does not
    // exist, or a popup that would contain this menu.
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, std::u16string_view text = {});

    // -1 when there is no menu.
    int GetMenuItemCount() const;
    // The command id at nPos; 0 for a separator; kNoMenuItem for a popup entry or a bad position.
    UINT GetMenuItemID(int nPos) const;
    // The entry's flags (MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_DEFAULT), or
    // kNoMenuItem. By command, popups are searched too.
    UINT GetMenuState(UINT nIDItem, UINT nFlags) const;
    // Copies the entry's text into rString and answers its length; 0 and an empty string when there
    // is no such entry.
    int GetMenuString(UINT nIDItem, std::u16string& rString, UINT nFlags) const;
    // The popup at nPos as a menu object owned by the platform (valid while the popup exists), or null.
    CMenu* GetSubMenu(int nPos) const;
    // Turns a string entry (by command or, with MF_BYPOSITION, by position) into the string entry
    // nIDNewItem with text, keeping its state. FALSE for no such string entry.
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, std::u16string_view text);

    // Makes an entry the default (drawn bold); kNoMenuItem removes the default. FALSE for no such entry.
    BOOL SetDefaultItem(UINT uItem, BOOL fByPos = FALSE);
    // The default entry's id (or position with fByPos), or kNoMenuItem; a disabled default counts
    // only with GMDI_USEDISABLED.
    UINT GetDefaultItem(UINT gmdiFlags, BOOL fByPos = FALSE) const;
    // Set MF_ENABLED / MF_GRAYED / MF_DISABLED (with MF_BYCOMMAND or MF_BYPOSITION) and answer the
    // previous state, or kNoMenuItem.
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    // Set MF_CHECKED / MF_UNCHECKED and answer the previous state (MF_CHECKED or MF_UNCHECKED), or
    // kNoMenuItem.
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);

    // Runs the menu modally at the screen point. The chosen command is posted to pWnd as WM_COMMAND
    // (it arrives when posted messages are next delivered) and TRUE is answered; closing without a
    // choice posts nothing. With TPM_RETURNCMD the command id (0 for none) is answered and nothing is
    // posted. A choice that is not an enabled command entry of this menu counts as none. FALSE (0)
    // for a menu that does not exist or a null owner. lpRect keeps the usual call shape.
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, const RECT* lpRect = nullptr);

private:
    friend struct MenuData;
    bool m_bOwned = true;  // false for the objects GetSubMenu answers
};

class IMenuService {
public:
    virtual ~IMenuService() = default;
    // Shows the menu at the screen point and answers the command id chosen, or 0 when it was closed
    // without a choice. Read the menu through CMenu's query members.
    virtual UINT TrackPopupMenu(const CMenu& menu, UINT nFlags, POINT ptScreen, CWnd* pOwner) = 0;
};

// Without a person to choose, every menu is closed without a choice.
class CHeadlessMenuService : public IMenuService {
public:
    UINT TrackPopupMenu(const CMenu& /*menu*/, UINT /*nFlags*/, POINT /*ptScreen*/, CWnd* /*pOwner*/) override {
        return 0;
    }
};
