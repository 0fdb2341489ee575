/*
 * Builds the editor's menus, keys, toolbar, texts, About box and icons as plain data and hands
 * them to the resource registry. Each builder returns one finished resource, and
 * RegisterVelquinResources at the end files it under its id. One id may serve several kinds of
 * resource: IDR_MAINFRAME names a menu, an accelerator table, a toolbar, an icon and a string. A
 * command is tied together only by its id, so its menu entry, key, button and prompt sit in
 * separate tables that have to be changed together.
 */
#include "app/resources.h"

#include "app/resource.h"
#include "platform/core/cmdids.h"
#include "platform/core/messagebox.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// A const at namespace scope is private to its source file unless declared extern first. The
// declarations in app/resources.h do that, so the include above is what lets other files link to
// these three arrays.
const char16_t g_szDefaultWebPage[] = u"https://tvelquin.example.org/";
const char16_t g_szWebPageSection[] = u"Settings";
const char16_t g_szWebPageEntry[] = u"WebPage";

namespace {

using Strings = std::vector<std::pair<UINT, std::u16string>>;

// In the text, '&' marks the letter that picks the entry from the keyboard, and what follows a tab
// is the key shown at the right. That key is a label only; it works because of a matching row in
// MainFrameAccelerators, so change both together.
MenuEntry Cmd(UINT nID, std::u16string_view text) { return MenuEntry::Command(nID, text); }
MenuEntry Sep() { return MenuEntry::Separator(); }
// The placeholder that the framework replaces by the recent files.
MenuEntry RecentFilePlaceholder() { return MenuEntry::Command(ID_FILE_MRU_FILE1, u"Recent File", true); }

// The View menu for when no document window is active. It holds just the two bar switches, since
// the expand, collapse and node commands of DocumentViewPopup need a document.
MenuEntry ViewPopup() {
    return MenuEntry::Popup(u"&View", {Cmd(ID_VIEW_TOOLBAR, u"&Toolbar"), Cmd(ID_VIEW_STATUS_BAR, u"&Status Bar")});
}
MenuEntry XmlPopup() {
    // The separators make three groups: checking and the choice of grammar, moving between
    // problems, and the setting for files being opened. F5, F8 and Shift+F8 each have their row in
    // the accelerator table.
    return MenuEntry::Popup(
        u"&XML",
        {Cmd(ID_XML_VALIDATE, u"&Validate\tF5"), Cmd(ID_XML_CHOOSE_SCHEMA, u"Choose &Schema..."),
         Cmd(ID_XML_OWN_GRAMMAR, u"Use the Document's &Own DTD or Schema"), Sep(),
         Cmd(ID_XML_NEXT_PROBLEM, u"&Next Problem\tF8"), Cmd(ID_XML_PREVIOUS_PROBLEM, u"&Previous Problem\tShift+F8"),
         Sep(), Cmd(ID_XML_VALIDATE_ON_OPEN, u"Validate on &Open")});
}
// A document's View menu also expands and collapses the current item's subtree.
MenuEntry DocumentViewPopup() {
    return MenuEntry::Popup(
        u"&View", {Cmd(ID_VIEW_TOOLBAR, u"&Toolbar"), Cmd(ID_VIEW_STATUS_BAR, u"&Status Bar"), Sep(),
                   Cmd(ID_VIEW_EXPAND_ALL, u"&Expand All"), Cmd(ID_VIEW_COLLAPSE_ALL, u"&Collapse All"), Sep(),
                   Cmd(ID_VIEW_ALL_NODES, u"All &Nodes")});
}
MenuEntry HelpPopup() { return MenuEntry::Popup(u"&Help", {Cmd(ID_APP_ABOUT, u"&About TVelquin...")}); }

MenuResource MainFrameMenu() {
    // The menu for when no document window is active. It therefore has no Save, Print, Edit or XML
    // entries; the files listed in place of the placeholder can still be opened from here.
    return {{
        MenuEntry::Popup(u"&File", {Cmd(ID_FILE_NEW, u"&New\tCtrl+N"), Cmd(ID_FILE_OPEN, u"&Open...\tCtrl+O"), Sep(),
                                    Cmd(ID_FILE_PRINT_SETUP, u"P&rint Setup..."), Sep(), RecentFilePlaceholder(), Sep(),
                                    Cmd(ID_FILE_CLOSE, u"&Close"), Cmd(ID_APP_EXIT, u"E&xit"), Sep(),
                                    Cmd(ID_OPEN_WEB_PAGE, u"TVelquin &Web Site")}),
        ViewPopup(),
        HelpPopup(),
    }};
}

MenuResource DocumentMenu() {
    // Several entries may carry the same command: the two at the end of File and the two under
    // More all send ID_OPEN_WEB_PAGE. Whatever the handler of that command does, or any enabling
    // by its id, therefore applies to all four. Within a popup, the '&' letters should stay
    // distinct, as in Print (P), Print Preview (v) and Print Setup (r).
    return {{
        MenuEntry::Popup(
            u"&File",
            {Cmd(ID_FILE_NEW, u"&New\tCtrl+N"), Cmd(ID_FILE_OPEN, u"&Open...\tCtrl+O"), Cmd(ID_FILE_CLOSE, u"&Close"),
             Cmd(ID_FILE_SAVE, u"&Save\tCtrl+S"), Cmd(ID_FILE_SAVE_AS, u"Save &As..."), Cmd(ID_FILE_RELOAD, u"&Reload"),
             Sep(), Cmd(ID_FILE_PRINT, u"&Print...\tCtrl+P"), Cmd(ID_FILE_PRINT_PREVIEW, u"Print Pre&view"),
             Cmd(ID_FILE_PRINT_SETUP, u"P&rint Setup..."), Sep(), RecentFilePlaceholder(), Sep(),
             Cmd(ID_APP_EXIT, u"E&xit"), Sep(), Cmd(ID_OPEN_WEB_PAGE, u"官司方网站"),
             Cmd(ID_OPEN_WEB_PAGE, u"更多免费资源")}),
        MenuEntry::Popup(
            u"&Edit", {Cmd(ID_EDIT_UNDO, u"&Undo\tCtrl+Z"), Cmd(ID_EDIT_REDO, u"&Redo\tCtrl+Y"), Sep(),
                       Cmd(ID_EDIT_CUT, u"Cu&t\tCtrl+X"), Cmd(ID_EDIT_COPY, u"&Copy\tCtrl+C"),
                       Cmd(ID_EDIT_COPY_XPATH, u"Copy &XPath"), Cmd(ID_EDIT_PASTE, u"&Paste\tCtrl+V"), Sep(),
                       Cmd(ID_EDIT_INSERT_FROM_GRAMMAR, u"&Insert..."), Cmd(ID_EDIT_INSERT_COMMENT, u"Insert Co&mment"),
                       Cmd(ID_EDIT_INSERT_INSTRUCTION, u"Insert Processing I&nstruction"),
                       Cmd(ID_EDIT_INSERT_CDATA, u"Insert CD&ATA"), Cmd(ID_EDIT_INSERT_TEXT, u"In&sert Text"), Sep(),
                       Cmd(ID_EDIT_FIND, u"&Find...\tCtrl+F"), Cmd(ID_EDIT_REPLACE, u"R&eplace...\tCtrl+H")}),
        XmlPopup(),
        DocumentViewPopup(),
        MenuEntry::Popup(u"&Window", {Cmd(ID_WINDOW_NEW, u"&New Window"), Cmd(ID_WINDOW_CASCADE, u"&Cascade"),
                                      Cmd(ID_WINDOW_TILE_HORZ, u"&Tile"), Cmd(ID_WINDOW_ARRANGE, u"&Arrange Icons")}),
        HelpPopup(),
        MenuEntry::Popup(u"More", {Cmd(ID_OPEN_WEB_PAGE, u"更多软件"), Cmd(ID_OPEN_WEB_PAGE, u"帮助文档")}),
    }};
}

AcceleratorTable MainFrameAccelerators() {
    // FVIRTKEY makes the second field a virtual-key code, which for a letter is its capital: 'N'
    // stands for the N key whether or not Caps Lock is on. Shift has to be asked for with FSHIFT,
    // so Ctrl+Z (undo) and Ctrl+Shift+Z (redo) are separate rows. Some commands have two rows to
    // keep older keys working, such as Ctrl+X and Shift+Delete for Cut. F6 alone moves between
    // panes, and with Ctrl between document windows. This is the only accelerator table
    // registered, so keys for document commands belong here too.
    return {
        {FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW},
        {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},
        {FVIRTKEY | FCONTROL, 'S', ID_FILE_SAVE},
        {FVIRTKEY | FCONTROL, 'P', ID_FILE_PRINT},
        {FVIRTKEY | FCONTROL, 'Z', ID_EDIT_UNDO},
        {FVIRTKEY | FALT, VK_BACK, ID_EDIT_UNDO},
        {FVIRTKEY | FCONTROL, 'Y', ID_EDIT_REDO},
        {FVIRTKEY | FCONTROL | FSHIFT, 'Z', ID_EDIT_REDO},
        {FVIRTKEY | FCONTROL, 'X', ID_EDIT_CUT},
        {FVIRTKEY | FSHIFT, VK_DELETE, ID_EDIT_CUT},
        {FVIRTKEY | FCONTROL, 'C', ID_EDIT_COPY},
        {FVIRTKEY | FCONTROL, VK_INSERT, ID_EDIT_COPY},
        {FVIRTKEY | FCONTROL, 'V', ID_EDIT_PASTE},
        {FVIRTKEY | FSHIFT, VK_INSERT, ID_EDIT_PASTE},
        {FVIRTKEY, VK_F6, ID_NEXT_PANE},
        {FVIRTKEY | FSHIFT, VK_F6, ID_PREV_PANE},
        {FVIRTKEY | FCONTROL, 'F', ID_EDIT_FIND},
        {FVIRTKEY | FCONTROL, 'H', ID_EDIT_REPLACE},
        {FVIRTKEY, VK_F3, ID_EDIT_REPEAT},
        {FVIRTKEY | FSHIFT, VK_F3, ID_EDIT_FIND_PREVIOUS},
        {FVIRTKEY, VK_F5, ID_XML_VALIDATE},
        {FVIRTKEY, VK_F8, ID_XML_NEXT_PROBLEM},
        {FVIRTKEY | FSHIFT, VK_F8, ID_XML_PREVIOUS_PROBLEM},
        {FVIRTKEY | FCONTROL, 'W', ID_WINDOW_CLOSE},
        {FVIRTKEY | FCONTROL, VK_F4, ID_WINDOW_CLOSE},
        {FVIRTKEY | FCONTROL, VK_F6, ID_WINDOW_NEXT},
        {FVIRTKEY | FCONTROL | FSHIFT, VK_F6, ID_WINDOW_PREVIOUS},
        {FVIRTKEY | FCONTROL, 'Q', ID_APP_EXIT},
    };
}

ToolbarResource MainFrameToolbar() {
    ToolbarResource toolbar;
    toolbar.cxButton = 19;
    toolbar.cyButton = 15;
    toolbar.nBitmapID = IDB_TOOLBAR;
    // Must equal the number of nonzero ids in vecButtons: the list has 13 entries, three of them
    // 0, which leaves ten.
    toolbar.nImageCount = 10;
    // A 0 is a gap between groups and takes no picture. Pictures go to the other ids in order, so
    // ID_EDIT_CUT, fifth in the list, uses the fourth. Adding or moving a button means changing
    // the bitmap in the same way.
    toolbar.vecButtons = {ID_FILE_NEW,     ID_FILE_OPEN,
                          ID_FILE_SAVE,    0,
                          ID_EDIT_CUT,     ID_EDIT_COPY,
                          ID_EDIT_PASTE,   0,
                          ID_XML_VALIDATE, 0,
                          ID_FILE_PRINT,   ID_APP_ABOUT,
                          ID_OPEN_WEB_PAGE};
    return toolbar;
}

DialogTemplate AboutBox() {
    DialogTemplate dialog;
    // Sizes and positions here are in dialog units, which scale with the font named below, not in
    // pixels.
    dialog.cx = 235;
    dialog.cy = 55;
    dialog.fontName = u"MS Shell Dlg";
    dialog.nPointSize = 8;
    // This style includes DS_SETFONT, which is what makes the font name and point size above
    // count.
    dialog.dwStyle = kAboutBoxStyle;
    dialog.caption = u"0.";
    // CRect takes left, top, right and bottom, so each rectangle is written as a corner plus a
    // size: the icon runs from (11, 17) to (32, 37). Everything must fit in 235 by 55; the OK
    // button reaches furthest right, to 228. The id -1 marks controls that no code looks up, while
    // IDOK gives the button the standard closing behaviour. The icon control names its picture by
    // resource id, here the one ApplicationIcon supplies.
    dialog.vecControls = {
        {DialogControlKind::Icon, -1, u"", IDR_MAINFRAME, CRect(11, 17, 11 + 21, 17 + 20)},
        {DialogControlKind::StaticText, -1, u"TVelquin Version 1.0", 0, CRect(40, 10, 40 + 119, 10 + 8)},
        {DialogControlKind::StaticText, -1, u"Copyright (C) 2026 the TVelquin developers", 0,
         CRect(40, 27, 40 + 180, 27 + 8)},
        {DialogControlKind::DefPushButton, IDOK, u"OK", 0, CRect(178, 7, 178 + 50, 7 + 16)},
    };
    return dialog;
}

Strings CommandStrings() {
    // Each command's text has two parts split by '\n': the long prompt for the status bar, then
    // the short tooltip. ID_FILE_NEW gives "Create a new document" and "New". The three indicators
    // have one part, because their text is what the pane itself shows. Commands reached only by
    // key, such as ID_WINDOW_NEXT, have rows here as well.
    return {
        {ID_FILE_NEW, u"Create a new document\nNew"},
        {ID_FILE_OPEN, u"Open an existing document\nOpen"},
        {ID_FILE_CLOSE, u"Close the active document\nClose"},
        {ID_FILE_SAVE, u"Save the active document\nSave"},
        {ID_FILE_SAVE_AS, u"Save the active document with a new name\nSave As"},
        {ID_FILE_RELOAD, u"Read the active document again from its file\nReload"},
        {ID_FILE_PRINT_SETUP, u"Change the printer and printing options\nPrint Setup"},
        {ID_FILE_PRINT, u"Print the active document\nPrint"},
        {ID_FILE_PRINT_PREVIEW, u"Display full pages\nPrint Preview"},
        {ID_EDIT_COPY, u"Copy the selection and put it on the Clipboard\nCopy"},
        {ID_EDIT_CUT, u"Cut the selection and put it on the Clipboard\nCut"},
        {ID_EDIT_PASTE, u"Insert Clipboard contents\nPaste"},
        {ID_EDIT_INSERT_FROM_GRAMMAR, u"Insert an element or attribute the document's grammar allows here\nInsert"},
        {ID_EDIT_FIND, u"Find the given text\nFind"},
        {ID_EDIT_REPEAT, u"Repeat the last action\nRepeat"},
        {ID_EDIT_FIND_PREVIOUS, u"Find the previous item with the given text\nFind Previous"},
        {ID_XML_VALIDATE, u"Check the document against its DTD or schema\nValidate"},
        {ID_XML_CHOOSE_SCHEMA, u"Choose a schema or DTD to check this file against\nChoose Schema"},
        {ID_XML_OWN_GRAMMAR, u"Check the document against the DTD or schemas it names\nOwn DTD or Schema"},
        {ID_XML_NEXT_PROBLEM, u"Select the item of the next problem\nNext Problem"},
        {ID_XML_PREVIOUS_PROBLEM, u"Select the item of the previous problem\nPrevious Problem"},
        {ID_VIEW_ALL_NODES, u"Show comments, processing instructions, CDATA sections and text as items\nAll Nodes"},
        {ID_EDIT_INSERT_COMMENT, u"Insert a comment after the current item\nInsert Comment"},
        {ID_EDIT_INSERT_INSTRUCTION,
         u"Insert a processing instruction after the current item\nInsert Processing Instruction"},
        {ID_EDIT_INSERT_CDATA, u"Insert a CDATA section after the current item\nInsert CDATA"},
        {ID_EDIT_INSERT_TEXT, u"Insert text after the current item\nInsert Text"},
        {ID_XML_VALIDATE_ON_OPEN, u"Check documents that name a local DTD or schema when they open\nValidate on Open"},
        {ID_VIEW_EXPAND_ALL, u"Expand the current item and everything below it\nExpand All"},
        {ID_VIEW_COLLAPSE_ALL, u"Collapse the current item and everything below it\nCollapse All"},
        {ID_EDIT_COPY_XPATH, u"Put the current item's XPath on the Clipboard\nCopy XPath"},
        {ID_EDIT_REPLACE, u"Replace text in the items' labels\nReplace"},
        {ID_EDIT_UNDO, u"Undo the last action\nUndo"},
        {ID_EDIT_REDO, u"Redo the previously undone action\nRedo"},
        {ID_WINDOW_NEW, u"Open another window for the active document\nNew Window"},
        {ID_WINDOW_ARRANGE, u"Arrange icons at the bottom of the window\nArrange Icons"},
        {ID_WINDOW_CASCADE, u"Arrange windows so they overlap\nCascade Windows"},
        {ID_WINDOW_TILE_HORZ, u"Arrange windows as non-overlapping tiles\nTile Windows"},
        {ID_WINDOW_CLOSE, u"Close the active window\nClose Window"},
        {ID_WINDOW_NEXT, u"Switch to the next window\nNext Window"},
        {ID_WINDOW_PREVIOUS, u"Switch to the previous window\nPrevious Window"},
        {ID_APP_ABOUT, u"Display program information, version number and copyright\nAbout"},
        {ID_APP_EXIT, u"Quit the application; prompts to save documents\nExit"},
        {ID_NEXT_PANE, u"Switch to the next window pane\nNext Pane"},
        {ID_PREV_PANE, u"Switch back to the previous window pane\nPrevious Pane"},
        {ID_INDICATOR_CAPS, u"CAP"},
        {ID_INDICATOR_NUM, u"NUM"},
        {ID_INDICATOR_SCRL, u"SCRL"},
        {ID_VIEW_TOOLBAR, u"Show or hide the toolbar\nToggle ToolBar"},
        {ID_VIEW_STATUS_BAR, u"Show or hide the status bar\nToggle StatusBar"},
    };
}

// Prompts of standard commands and indicators that no menu or toolbar of the editor offers; they
// complete the table for anything that asks for them by id.
Strings UnusedStandardStrings() {
    // These rows use bare numbers. The last three are indicator texts, so like CAP and NUM they
    // have no tooltip part.
    return {
        {57605, u"Change the page layout and margins\nPage Setup"},
        {57632, u"Erase the selection\nErase"},
        {57633, u"Erase everything\nErase All"},
        {57641, u"Replace the given text with other text\nReplace"},
        {57642, u"Select the whole document\nSelect All"},
        {57652, u"Split the active window into panes\nSplit"},
        {57653, u"Arrange windows side by side as non-overlapping tiles\nTile Windows"},
        {59136, u"EXT"},
        {59140, u"OVR"},
        {59141, u"REC"},
    };
}

Strings ApplicationStrings() {
    // The document string is read by position, as seven fields split by '\n': window title,
    // document name, name for File New, filter name, filter extension, file type id and file type
    // name. The title and both filter fields are empty but must keep their newlines, or the later
    // fields would shift. The file dialogs get their filter from SetFileTypes at start-up instead.
    return {
        {IDP_OLE_INIT_FAILED, u"OLE initialization failed.  Make sure that the OLE libraries are the correct version."},
        {IDR_MAINFRAME, u"TVelquin"},
        {IDR_TVELQUINTYPE, u"\nTVelquin\nTVelquin\n\n\nTDorvane.Document\nTDorvane.Document"},
        {AFX_IDS_APP_TITLE, u"TVelquin"},
        {AFX_IDS_IDLEMESSAGE, u"Ready"},
    };
}

void RegisterStrings(CResourceRegistry& resources) {
    // The braced list keeps the three tables alive until the loop ends. Registering an id again
    // replaces its text, so for an id found in two tables the later table wins.
    for (const Strings& table : {ApplicationStrings(), CommandStrings(), UnusedStandardStrings()}) {
        for (const auto& [nID, text] : table) resources.RegisterString(nID, text);
    }
    // The menus hold only the first of these ids as a placeholder, but each recent file shown
    // needs an id and a prompt of its own. The whole range gets the same text, its last id
    // included.
    for (UINT nID = ID_FILE_MRU_FILE1; nID <= ID_FILE_MRU_LAST; ++nID)
        resources.RegisterString(nID, u"Open this document");
}

// Pictures: '.' is transparent, the other characters are palette colours.
const std::map<char, COLORREF> kIconPalette = {
    {'k', RGB(0, 0, 0)},   {'w', RGB(255, 255, 255)}, {'b', RGB(0, 0, 160)},
    {'g', RGB(0, 128, 0)}, {'r', RGB(176, 0, 0)},     {'s', RGB(128, 128, 128)},
};

// The application: three element boxes joined by tree lines.
IconResource ApplicationIcon() {
    IconResource icon;
    // One 16 by 16 picture serves each size listed. The rows must stay 16 characters long, and
    // each letter used must be in kIconPalette. The grey line in the fourth column is the tree's
    // trunk; it stops at the branch to the red box, as a tree control draws its last child.
    icon.vecSizes = {32, 24, 16};
    icon.picture = {16,
                    16,
                    {
                        "................",
                        ".kkkkkk.........",
                        ".kbbbbk.........",
                        ".kbbbbk.........",
                        ".kkkkkk.........",
                        "...s............",
                        "...s...kkkkkk...",
                        "...sssskggggk...",
                        "...s...kggggk...",
                        "...s...kkkkkk...",
                        "...s............",
                        "...s...kkkkkk...",
                        "...sssskrrrrk...",
                        ".......krrrrk...",
                        ".......kkkkkk...",
                        "................",
                    },
                    kIconPalette};
    return icon;
}

// A document window: a page with a folded corner and a small tree on it.
IconResource DocumentIcon() {
    IconResource icon;
    // No 24 here, unlike the application icon. The same rules hold for rows and letters; 'w'
    // paints the page white, whereas '.' outside its outline lets the background through.
    icon.vecSizes = {32, 16};
    icon.picture = {16,
                    16,
                    {
                        "..kkkkkkkkk.....",
                        "..kwwwwwwwkk....",
                        "..kwbbwwwwkwk...",
                        "..kwsswwwwkkkk..",
                        "..kwswggwwwwwk..",
                        "..kwssswwwwwwk..",
                        "..kwswggwwwwwk..",
                        "..kwswwwwwwwwk..",
                        "..kwsswrrwwwwk..",
                        "..kwwswwwwwwwk..",
                        "..kwwsswggwwwk..",
                        "..kwwwwwwwwwwk..",
                        "..kwwwwwwwwwwk..",
                        "..kwwwwwwwwwwk..",
                        "..kkkkkkkkkkkk..",
                        "................",
                    },
                    kIconPalette};
    return icon;
}

}  // namespace

// The application's constructor calls this before the frame or the document template is made,
// since both look up their menus, icons and strings by id. The icon builders copy kIconPalette, a
// map filled when this file's globals are initialised, so the call must not come earlier than
// that. Calling it again only replaces the entries.
void RegisterVelquinResources(CResourceRegistry& resources) {
    resources.RegisterMenu(IDR_MAINFRAME, MainFrameMenu());
    resources.RegisterMenu(IDR_TVELQUINTYPE, DocumentMenu());
    resources.RegisterAccelerators(IDR_MAINFRAME, MainFrameAccelerators());
    resources.RegisterToolbar(IDR_MAINFRAME, MainFrameToolbar());
    resources.RegisterDialog(IDD_ABOUTBOX, AboutBox());
    resources.RegisterIcon(IDR_MAINFRAME, ApplicationIcon());
    resources.RegisterIcon(IDR_TVELQUINTYPE, DocumentIcon());
    RegisterStrings(resources);
}
