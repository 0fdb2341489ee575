// Commands of the running editor: the enabled state of every menu entry of menus 128 and 129
// from the command routing, the toolbar, the accelerators, the web page, the About box and
// printing.
#include "tests/app/appfixture.h"

#include "app/resource.h"
#include "app/resources.h"
#include "platform/core/cmdids.h"
#include "tests/support/menudump.h"
#include "tests/support/utf8.h"

namespace {

// Menu 128 as the routing shows it while no document is open.
const char kMainMenu[] =
    "&File >\n"
    "  &New\\tCtrl+N [57600]\n"
    "  &Open...\\tCtrl+O [57601]\n"
    "  -----\n"
    "  P&rint Setup... [57606]\n"
    "  -----\n"
    "  Recent File [57616] (grayed)\n"
    "  -----\n"
    "  &Close [57602] (grayed)\n"
    "  E&xit [57665]\n"
    "  -----\n"
    "  TVelquin &Web Site [32773]\n"
    "&View >\n"
    "  &Toolbar [59392] (checked)\n"
    "  &Status Bar [59393] (checked)\n"
    "&Help >\n"
    "  &About TVelquin... [57664]\n";

// Menu 129 as the routing shows it while a document window is active (one window, one recent file).
const char kDocumentMenu[] =
    "&File >\n"
    "  &New\\tCtrl+N [57600]\n"
    "  &Open...\\tCtrl+O [57601]\n"
    "  &Close [57602]\n"
    "  &Save\\tCtrl+S [57603]\n"
    "  Save &As... [57604]\n"
    "  &Reload [32790]\n"
    "  -----\n"
    "  &Print...\\tCtrl+P [57607]\n"
    "  Print Pre&view [57609]\n"
    "  P&rint Setup... [57606]\n"
    "  -----\n"
    "  &1 RECENT [57616]\n"
    "  -----\n"
    "  E&xit [57665]\n"
    "  -----\n"
    "  官司方网站 [32773]\n"
    "  更多免费资源 [32773]\n"
    "&Edit >\n"
    "  &Undo\\tCtrl+Z [57643] (grayed)\n"
    "  &Redo\\tCtrl+Y [57644] (grayed)\n"
    "  -----\n"
    "  Cu&t\\tCtrl+X [57635] (grayed)\n"
    "  &Copy\\tCtrl+C [57634]\n"
    "  Copy &XPath [32810]\n"
    "  &Paste\\tCtrl+V [57637] (grayed)\n"
    "  -----\n"
    "  &Insert... [32845] (grayed)\n"
    "  Insert Co&mment [32851] (grayed)\n"
    "  Insert Processing I&nstruction [32852] (grayed)\n"
    "  Insert CD&ATA [32853] (grayed)\n"
    "  In&sert Text [32854] (grayed)\n"
    "  -----\n"
    "  &Find...\\tCtrl+F [57636]\n"
    "  R&eplace...\\tCtrl+H [32811]\n"
    "&XML >\n"
    "  &Validate\\tF5 [32800]\n"
    "  Choose &Schema... [32801]\n"
    "  Use the Document's &Own DTD or Schema [32802] (grayed)\n"
    "  -----\n"
    "  &Next Problem\\tF8 [32803] (grayed)\n"
    "  &Previous Problem\\tShift+F8 [32804] (grayed)\n"
    "  -----\n"
    "  Validate on &Open [32805] (checked)\n"
    "&View >\n"
    "  &Toolbar [59392] (checked)\n"
    "  &Status Bar [59393] (checked)\n"
    "  -----\n"
    "  &Expand All [32780]\n"
    "  &Collapse All [32781]\n"
    "  -----\n"
    "  All &Nodes [32850]\n"
    "&Window >\n"
    "  &New Window [57648]\n"
    "  &Cascade [57650]\n"
    "  &Tile [57651]\n"
    "  &Arrange Icons [57649]\n"
    "  -----\n"
    "  1 m.xml [65280] (checked)\n"
    "&Help >\n"
    "  &About TVelquin... [57664]\n"
    "More >\n"
    "  更多软件 [32773]\n"
    "  帮助文档 [32773]\n";

// Puts the path of this run in place of RECENT, which the expected menu cannot know beforehand.
// Only the first occurrence is replaced, and a text without it comes back unchanged.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t nAt = text.find(from);
    if (nAt != std::string::npos) text.replace(nAt, from.size(), to);
    return text;
}

}  // namespace

// Compares complete dumps, so an entry that is added, moved, renamed, grayed or checked
// differently fails the test. The frame shows menu 128 until the document opens and menu 129
// afterwards.
TEST_F(AppTest, EveryMenuEntryTakesItsStateFromTheRouting) {
    Start();
    Main().UpdateMenuBarState();
    EXPECT_EQ(DumpMenu(*Main().GetMenu()), kMainMenu);

    const std::u16string path = MakeFile("m.xml", "<m/>");
    OpenThroughDialog(path);
    // Updated again because opening the document has changed both the menu and the states.
    Main().UpdateMenuBarState();
    EXPECT_EQ(DumpMenu(*Main().GetMenu()), Replaced(kDocumentMenu, "RECENT", Utf8ReplacingInvalid(path)));
    // Neither menu has an entry for these two commands, so their state is asked for directly.
    for (UINT nID : {ID_NEXT_PANE, ID_PREV_PANE}) EXPECT_FALSE(IsEnabled(nID)) << nID;
}

TEST_F(AppTest, ToolbarButtonsFollowTheRouting) {
    Start();
    OpenThroughDialog(MakeFile("t.xml", "<t/>"));
    const CToolBar& toolbar = Main().m_wndToolBar;
    struct Expected {
        UINT nID;
        bool bEnabled;
        const char* tooltip;
    };
    // Buttons in toolbar order, with ID 0 for a separator. Cut and Paste are disabled after a file
    // opens while Copy is enabled, as in the Edit menu. Tests click buttons by index: Cut is 4 and
    // the web page is 12, so a change of order affects those calls too.
    const Expected expected[] = {
        {ID_FILE_NEW, true, "New"},          {ID_FILE_OPEN, true, "Open"},
        {ID_FILE_SAVE, true, "Save"},        {0, true, ""},
        {ID_EDIT_CUT, false, "Cut"},         {ID_EDIT_COPY, true, "Copy"},
        {ID_EDIT_PASTE, false, "Paste"},     {0, true, ""},
        {ID_XML_VALIDATE, true, "Validate"}, {0, true, ""},
        {ID_FILE_PRINT, true, "Print"},      {ID_APP_ABOUT, true, "About"},
        {ID_OPEN_WEB_PAGE, true, ""},
    };
    // Has to stop the test on a mismatch: the loop indexes the expected array by button, and a
    // longer toolbar would read past its end.
    ASSERT_EQ(toolbar.GetCount(), static_cast<int>(std::size(expected)));
    for (int i = 0; i < toolbar.GetCount(); ++i) {
        SCOPED_TRACE(i);
        const ToolbarButton button = toolbar.GetButton(i);
        EXPECT_EQ(button.nID, expected[i].nID);
        // The enabled state of a separator is not compared; the true in its rows is a filler.
        if (button.nID != 0) {
            EXPECT_EQ(button.bEnabled, expected[i].bEnabled);
        }
        EXPECT_EQ(Utf8ReplacingInvalid(toolbar.GetButtonToolTip(i)), expected[i].tooltip);
    }
    EXPECT_FALSE(Main().m_wndToolBar.ClickButton(4));  // Cut does nothing
}

// Follows pane 0 to a command's prompt and back, where ID 0 stands for no highlighted command. The
// Caps Lock pane is read after an idle step, and pane 2 must stay empty.
TEST_F(AppTest, StatusBarShowsThePromptOfTheHighlightedCommand) {
    Start();
    Main().OnMenuSelect(ID_FILE_OPEN);
    EXPECT_EQ(Utf8ReplacingInvalid(Main().m_wndStatusBar.GetPaneText(0)), "Open an existing document");
    Main().OnMenuSelect(0);
    EXPECT_EQ(Utf8ReplacingInvalid(Main().m_wndStatusBar.GetPaneText(0)), "Ready");
    m_platform.keys.SetToggled(VK_CAPITAL, true);
    m_pApp->OnIdle(0);
    EXPECT_EQ(Utf8ReplacingInvalid(Main().m_wndStatusBar.GetPaneText(1)), "CAP");
    EXPECT_EQ(Utf8ReplacingInvalid(Main().m_wndStatusBar.GetPaneText(2)), "");
}

// No document is open here, so the prompts must appear without one.
TEST_F(AppTest, TheStatusBarExplainsUndoAndRedo) {
    Start();
    const std::pair<UINT, const char*> prompts[] = {{ID_EDIT_UNDO, "Undo the last action"},
                                                    {ID_EDIT_REDO, "Redo the previously undone action"}};
    for (const auto& [nID, pszPrompt] : prompts) {
        Main().OnMenuSelect(nID);
        EXPECT_EQ(Utf8ReplacingInvalid(Main().m_wndStatusBar.GetPaneText(0)), pszPrompt) << nID;
    }
}

// Presses keys at the main frame and, once Ctrl+N has made a document, at its view. PressKey tells
// whether a key was taken, not whether its command did anything; the document and dialog counts
// show that.
TEST_F(AppTest, AcceleratorsRunTheirCommandsFromTheMainFrame) {
    Start();
    EXPECT_TRUE(PressKey(&Main(), 'N', {VK_CONTROL}));
    EXPECT_EQ(Documents().size(), 1u);
    // Cancelling keeps the document count at 1, while the recorded request proves that Ctrl+O
    // reached the dialog.
    m_platform.fileDialog.Cancel();
    EXPECT_TRUE(PressKey(ActiveView(), 'O', {VK_CONTROL}));
    EXPECT_EQ(m_platform.fileDialog.Requests().size(), 1u);
    // Undo, Cut, Next Pane: taken as accelerators, but their commands are disabled and do nothing.
    for (const auto& [nKey, nModifier] : {std::pair<UINT, UINT>{'Z', VK_CONTROL}, {VK_DELETE, VK_SHIFT}, {VK_F6, 0}}) {
        std::vector<UINT> vecModifiers;
        // F6 is listed with modifier 0, which means none and must not be held as a key.
        if (nModifier) vecModifiers.push_back(nModifier);
        EXPECT_TRUE(PressKey(ActiveView(), nKey, vecModifiers)) << nKey;
    }
    EXPECT_EQ(Documents().size(), 1u);
}

// Opens the page four times: by command and by toolbar button without a document, then twice by
// command with one. The setting is written just before the last time, so three default addresses
// and then the configured one are expected. This also shows that the setting is not fixed at
// start-up.
TEST_F(AppTest, EveryWebPageEntryOpensTheConfiguredAddress) {
    Start();
    Command(ID_OPEN_WEB_PAGE);
    EXPECT_TRUE(Main().m_wndToolBar.ClickButton(12));
    OpenThroughDialog(MakeFile("w.xml", "<w/>"));
    AFX_CMDHANDLERINFO info;
    // With an info record the call only looks up the handler, so it adds nothing to the opened
    // pages compared below.
    ASSERT_TRUE(Main().OnCmdMsg(ID_OPEN_WEB_PAGE, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, ActiveView());  // the view's copy runs while a document is open
    Command(ID_OPEN_WEB_PAGE);
    m_platform.settings.WriteProfileString(g_szWebPageSection, g_szWebPageEntry, u"https://example.net/tvelquin");
    Command(ID_OPEN_WEB_PAGE);
    const std::vector<std::u16string> expected = {g_szDefaultWebPage, g_szDefaultWebPage, g_szDefaultWebPage,
                                                  u"https://example.net/tvelquin"};
    EXPECT_EQ(m_platform.shell.Opened(), expected);
}

// The command still counts as run and the attempt is recorded once, but the user sees no message.
TEST_F(AppTest, AWebPageTheDesktopRefusesIsNotReported) {
    Start();
    m_platform.shell.RefuseEverything();
    EXPECT_TRUE(Command(ID_OPEN_WEB_PAGE));
    EXPECT_EQ(m_platform.shell.Opened().size(), 1u);
    EXPECT_TRUE(m_platform.messageBox.Shown().empty());
}

TEST_F(AppTest, AboutRunsDialog100) {
    Start();
    // Scripted first, since the dialog runs inside Command.
    m_platform.dialogs.Press(IDOK);
    EXPECT_TRUE(Command(ID_APP_ABOUT));
    EXPECT_EQ(m_platform.dialogs.Shown(), (std::vector<UINT>{IDD_ABOUTBOX}));
}

// Compares the whole printer log. The first print gives its dialog, a start, one page and an end;
// the preview gives the same page without a dialog; the cancelled print leaves only its dialog,
// and the setup a single entry. That makes 5 + 4 + 1 + 1 = 11 entries, in the order of the
// commands.
TEST_F(AppTest, PrintAndPreviewRunThroughThePrintDialogAndTheirPages) {
    Start();
    OpenThroughDialog(MakeFile("p.xml", "<p>text</p>"));
    m_platform.printer.AttachPrinter();
    m_platform.printer.AnswerDialog(true);
    Command(ID_FILE_PRINT);
    Command(ID_FILE_PRINT_PREVIEW);
    m_platform.printer.AnswerDialog(false);
    Command(ID_FILE_PRINT);  // cancelled in the print dialog: nothing starts
    m_platform.printer.AnswerDialog(true);
    Command(ID_FILE_PRINT_SETUP);
    EXPECT_EQ(m_platform.printer.Calls(),
              (std::vector<std::string>{"print dialog", "start p.xml", "page 1", "end page", "end", "preview p.xml",
                                        "page 1", "end page", "end", "print dialog", "print setup"}));
}
