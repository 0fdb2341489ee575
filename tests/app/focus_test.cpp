// The keyboard focus after the modal boxes of the running editor, whose windows take the focus
// while they are up: it goes back to the tree that had it, and the frame's accelerators still reach
// the frame from there, while the tree's own keys stay the tree's.
#include "tests/app/appfixture.h"

#include "platform/core/messagebox.h"
#include "tests/support/utf8.h"

#include <functional>

TEST_F(AppTest, AfterAnErrorBoxTheTreeHasTheFocusAndCtrlOOpens) {
    Start();
    OpenThroughDialog(MakeFile("f.xml", "<r><a/><o/></r>"));
    CXMLTreeCtrl& tree = ActiveView()->GetTreeCtrl();
    tree.SelectItem(tree.GetRootItem());
    tree.SetFocus();
    CWnd box;  // stands for the window of each box while it is up
    ASSERT_TRUE(box.CreateEx(0, CRect(0, 0, 100, 50), nullptr, 0));
    m_platform.messageBox.StealFocusWith(&box);
    m_platform.fileDialog.StealFocusWith(&box);
    m_platform.menus.StealFocusWith(&box);

    m_platform.messageBox.Answer(IDOK);
    OpenThroughDialog(MakeFile("broken.xml", "<a><b></a>"));
    ASSERT_EQ(m_platform.messageBox.ShownTexts(),
              std::vector<std::string>{
                  "Sorry, unable to open file\n\nbroken.xml\nline 1, column 9: expected end of tag 'b'"});
    EXPECT_EQ(CWnd::GetFocus(), &tree);

    // Ctrl+O, pressed where the focus is, reaches the frame's Open; the tree's caret stays.
    m_platform.fileDialog.Cancel();
    EXPECT_TRUE(PressKey(CWnd::GetFocus(), 'O', {VK_CONTROL}));
    EXPECT_EQ(m_platform.fileDialog.Requests().size(), 3u);
    EXPECT_EQ(tree.GetSelectedItem(), tree.GetRootItem());
    EXPECT_EQ(CWnd::GetFocus(), &tree);

    // A key of the tree's own key map stays the tree's: F2 starts a rename, not a frame command.
    EXPECT_TRUE(PressKey(CWnd::GetFocus(), VK_F2));
    ASSERT_NE(tree.GetEditControl(), nullptr);
    tree.EndEditLabelNow(TRUE);
    box.DestroyWindow();
}

// After each command and box, the keys go to the tree of the window that was active, its current
// item selected: boxes and dialogs take the focus while they are up, and give it back.
TEST_F(AppTest, TheFocusStaysWithTheActiveTreeAfterCommandsAndBoxes) {
    Start();
    OpenThroughDialog(MakeFile("a.xml", "<a><x/></a>"));
    OpenThroughDialog(MakeFile("b.xml", "<b><y/><z/></b>"));
    CMDIChildWnd* pActive = Main().MDIGetActive();
    CXMLTreeCtrl& tree = ActiveView()->GetTreeCtrl();
    tree.Expand(tree.GetRootItem(), TVE_EXPAND);
    const HTREEITEM hGroup = tree.GetNextSiblingItem(tree.GetChildItem(tree.GetRootItem()));
    tree.Expand(hGroup, TVE_EXPAND);
    tree.SelectItem(tree.GetChildItem(hGroup));
    tree.SetFocus();
    CWnd box;  // stands for the window of each box while it is up
    ASSERT_TRUE(box.CreateEx(0, CRect(0, 0, 100, 50), nullptr, 0));
    m_platform.messageBox.StealFocusWith(&box);
    m_platform.fileDialog.StealFocusWith(&box);
    m_platform.menus.StealFocusWith(&box);
    m_platform.dialogs.StealFocusWith(&box);
    m_platform.printer.AttachPrinter();

    const struct {
        const char* name;
        std::function<void()> act;
    } steps[] = {
        {"a new sibling named with Return",
         [&] {
             PressKey(&tree, VK_INSERT);
             ASSERT_NE(tree.GetEditControl(), nullptr);
             tree.GetEditControl()->SetWindowText(u"w");
             PressKey(tree.GetEditControl(), VK_RETURN);
         }},
        {"Ctrl+S", [&] { PressKey(&tree, 'S', {VK_CONTROL}); }},
        {"a refused Shift+Insert", [&] { PressKey(&tree, VK_INSERT, {VK_SHIFT}); }},
        {"a delete answered No",
         [&] {
             m_platform.messageBox.Answer(IDNO);
             PressKey(&tree, VK_DELETE);
         }},
        {"the context menu closed",
         [&] {
             m_platform.menus.CloseWithoutChoice();
             PressKey(&tree, VK_APPS);
         }},
        {"the About box",
         [&] {
             m_platform.dialogs.Press(IDOK);
             Command(ID_APP_ABOUT);
         }},
        {"Print Preview", [&] { Command(ID_FILE_PRINT_PREVIEW); }},
        {"Save As",
         [&] {
             m_platform.fileDialog.ChoosePath(PathIn("b2.xml"));
             Command(ID_FILE_SAVE_AS);
         }},
        {"Open of a broken file",
         [&] {
             m_platform.messageBox.Answer(IDOK);
             OpenThroughDialog(MakeFile("broken.xml", "<a><b></a>"));
         }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(Main().MDIGetActive(), pActive);
        EXPECT_EQ(CWnd::GetFocus(), &tree) << (CWnd::GetFocus() ? typeid(*CWnd::GetFocus()).name() : "none");
        EXPECT_NE(tree.GetSelectedItem(), nullptr);
    }
    EXPECT_EQ(Utf8ReplacingInvalid(ActiveDocument()->GetTitle()), "b2.xml");
    box.DestroyWindow();
}

// A save that fails while its window closes leaves that window open and active, with the focus.
TEST_F(AppTest, AFailedSaveOnCloseKeepsTheWindowActive) {
    Start();
    OpenThroughDialog(MakeFile("a.xml", "<a/>"));
    ASSERT_TRUE(Command(ID_FILE_NEW));
    CMDIChildWnd* pActive = Main().MDIGetActive();
    CXMLTreeCtrl& tree = ActiveView()->GetTreeCtrl();
    tree.InsertItem(u"n");
    ActiveView()->SetModified(TRUE);
    tree.SetFocus();
    m_platform.messageBox.Answer(IDYES);
    // The save asks for a name, which lies in a folder that does not exist.
    m_platform.fileDialog.ChoosePath(PathIn("missing/n.xml"));
    m_platform.messageBox.Answer(IDOK);
    PressKey(&tree, 'W', {VK_CONTROL});
    ASSERT_EQ(m_platform.messageBox.ShownTexts().size(), 2u);
    EXPECT_EQ(m_platform.messageBox.ShownTexts()[0], "Save changes to TVelquin1?");
    EXPECT_EQ(m_platform.messageBox.ShownTexts()[1].substr(0, 26), "Sorry, unable to save file");
    EXPECT_EQ(Children().size(), 2u);
    EXPECT_EQ(Main().MDIGetActive(), pActive);
    EXPECT_EQ(CWnd::GetFocus(), &tree);
}
