// The application's resources as data: menus, accelerator tables, toolbars, strings, dialog
// templates and icons, each registered by id in a CResourceRegistry. The application
// registers its own at start-up; frames, bars and dialogs look them up by the id they are loaded
// with. Pictures are small descriptions that a toolkit binding draws.
#pragma once

#include "platform/core/wintypes.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

class CMenu;

// One entry of a menu: a command, a separator, or a popup holding further entries.
struct MenuEntry {
    UINT nID = 0;
    std::u16string text;  // "\t" separates the shortcut hint shown at the right
    bool bSeparator = false;
    bool bGrayed = false;
    bool bPopup = false;
    std::vector<MenuEntry> vecPopup;

    static MenuEntry Command(UINT nID, std::u16string_view text, bool bGrayed = false);
    static MenuEntry Separator();
    static MenuEntry Popup(std::u16string_view text, std::vector<MenuEntry> vecEntries);
};

// A menu bar: its top-level entries, normally popups.
struct MenuResource {
    std::vector<MenuEntry> vecEntries;
};

// Accelerator flags.
constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

// A key with its modifiers that stands for a command.
struct AcceleratorEntry {
    BYTE fVirt = FVIRTKEY;  // FSHIFT, FCONTROL, FALT: the modifiers that must be held (and no others)
    UINT nKey = 0;          // virtual-key code
    UINT nCmd = 0;
};
using AcceleratorTable = std::vector<AcceleratorEntry>;

// A picture: rows of characters, each character a colour from the palette (a character missing
// from the palette is transparent).
struct ImageResource {
    int cx = 0;
    int cy = 0;
    std::vector<std::string> vecRows;
    std::map<char, COLORREF> mapPalette;
};

// A toolbar: button size, the bitmap with its images side by side, and the button commands in order
// (0 for a separator; the other buttons take the images in order).
struct ToolbarResource {
    int cxButton = 16;
    int cyButton = 15;
    UINT nBitmapID = 0;
    int nImageCount = 0;
    std::vector<UINT> vecButtons;
};

enum class DialogControlKind { Icon, StaticText, PushButton, DefPushButton, Edit };

// A control of a dialog template, its rectangle in dialog units.
struct DialogControl {
    DialogControlKind kind = DialogControlKind::StaticText;
    int nID = -1;  // -1 for controls nobody addresses
    std::u16string text;
    UINT nImageID = 0;  // the icon of an Icon control
    CRect rect;
};

struct DialogTemplate {
    int cx = 0;  // dialog units
    int cy = 0;
    std::u16string fontName;
    int nPointSize = 8;
    DWORD dwStyle = 0;
    std::u16string caption;
    std::vector<DialogControl> vecControls;
};

// An icon: the sizes it comes in (square, in pixels) and its picture.
struct IconResource {
    std::vector<int> vecSizes;
    ImageResource picture;
};

class CResourceRegistry {
public:
    void RegisterMenu(UINT nID, MenuResource menu) { m_mapMenus[nID] = std::move(menu); }
    void RegisterAccelerators(UINT nID, AcceleratorTable table) { m_mapAccelerators[nID] = std::move(table); }
    void RegisterToolbar(UINT nID, ToolbarResource toolbar) { m_mapToolbars[nID] = std::move(toolbar); }
    void RegisterString(UINT nID, std::u16string_view text) { m_mapStrings[nID] = std::u16string(text); }
    void RegisterDialog(UINT nID, DialogTemplate dialog) { m_mapDialogs[nID] = std::move(dialog); }
    void RegisterIcon(UINT nID, IconResource icon) { m_mapIcons[nID] = std::move(icon); }

    // The resource with that id, or null.
    const MenuResource* FindMenu(UINT nID) const { return Find(m_mapMenus, nID); }
    const AcceleratorTable* FindAccelerators(UINT nID) const { return Find(m_mapAccelerators, nID); }
    const ToolbarResource* FindToolbar(UINT nID) const { return Find(m_mapToolbars, nID); }
    const std::u16string* FindString(UINT nID) const { return Find(m_mapStrings, nID); }
    const DialogTemplate* FindDialog(UINT nID) const { return Find(m_mapDialogs, nID); }
    const IconResource* FindIcon(UINT nID) const { return Find(m_mapIcons, nID); }

    // The string, or an empty one when there is none.
    std::u16string LoadString(UINT nID) const;

private:
    template <typename T>
    static const T* Find(const std::map<UINT, T>& map, UINT nID) {
        const auto it = map.find(nID);
        return it == map.end() ? nullptr : &it->second;
    }

    std::map<UINT, MenuResource> m_mapMenus;
    std::map<UINT, AcceleratorTable> m_mapAccelerators;
    std::map<UINT, ToolbarResource> m_mapToolbars;
    std::map<UINT, std::u16string> m_mapStrings;
    std::map<UINT, DialogTemplate> m_mapDialogs;
    std::map<UINT, IconResource> m_mapIcons;
};

// The running application's resources. While no application exists, an empty registry that keeps
// nothing registered into it.
CResourceRegistry& AfxGetResources();

// Builds pMenu (which must hold no menu yet) from the resource: popups become popup menus, grayed
// entries start disabled. FALSE when pMenu holds a menu already.
BOOL LoadMenuFromResource(CMenu& menu, const MenuResource& resource);

// The part of a command's string before "\n" (the status-bar prompt), and the part after it (the
// tooltip). A string without "\n" is all prompt.
std::u16string PromptPart(std::u16string_view commandString);
std::u16string TooltipPart(std::u16string_view commandString);
