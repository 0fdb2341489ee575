// The keyboard focus after the modal boxes of the running editor, whose windows take the focus
// while they are up: it goes back to the tree that had it, and the frame's accelerators still reach
// the frame from there, while the tree's own keys stay the tree's.
#include "tests/app/appfixture.h"

#include "platform/core/messagebox.h"
#include "tests/support/utf8.h"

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
