// Select All / None by key and context menu, the entries refused while several items are selected,
// deletion of the selection, and the deselection of items hidden by a collapse.
#include "tests/support/menudump.h"
#include "tests/treectrl/multisel_fixture.h"

namespace {

constexpr const char* kTree =
    "A\n"
    "  A1\n"
    "  A2\n"
    "B\n"
    "C\n";

constexpr const char* kBlankMenuOn =
    "Add >\n"
    "  New Root Item\\tShift+INS [5]\n"
    "-----\n"
    "Select All [34555]\n"
    "Select None [34556]\n";

constexpr const char* kBlankMenuOff =
    "Add >\n"
    "  New Root Item\\tShift+INS [5]\n";

using MultiSelCommandsTest = MultiSelFixture;

TEST_F(MultiSelCommandsTest, CtrlASelectsEveryShownItemWhateverTheSwitch) {
    for (const bool bMultiSelect : {true, false}) {
        SCOPED_TRACE(bMultiSelect ? "switch on" : "switch off");
        tree.DeleteAllItems();
        Build(kTree);
        tree.EnableMultiSelect(bMultiSelect);
        Arrange("A [caret]\n  A1\n  A2\nB\nC\n");
        EXPECT_TRUE(Key('A', true));
        EXPECT_EQ(Dump(), "A [caret selected]\n  A1\n  A2\nB [selected]\nC [selected]\n");
    }
    // Switched off, the next caret change leaves the new caret alone.
    Key(VK_DOWN);
    EXPECT_EQ(Dump(), "A\n  A1\n  A2\nB [caret selected]\nC\n");
}

TEST_F(MultiSelCommandsTest, ContextMenuOffersSelectAllAndNoneOnlyWithTheSwitchOn) {
    Build(kTree);
    Arrange("A [caret selected expanded]\n  A1\n  A2\nB\nC\n");
    platform.menus.Choose(CEditTreeCtrlEx::ID_SELECT_ALL);
    RightClick(BlankBelow());
    EXPECT_EQ(Dump(), "A [caret selected expanded]\n  A1 [selected]\n  A2 [selected]\nB [selected]\nC [selected]\n");

    platform.menus.Choose(CEditTreeCtrlEx::ID_SELECT_NONE);
    RightClick(BlankBelow());
    EXPECT_EQ(Dump(), "A [caret expanded]\n  A1\n  A2\nB\nC\n");

    tree.EnableMultiSelect(false);
    platform.menus.CloseWithoutChoice();
    RightClick(BlankBelow());

    ASSERT_EQ(platform.menus.Shown().size(), 3u);
    EXPECT_EQ(platform.menus.Shown()[0].dump, kBlankMenuOn);
    // With everything selected no new item may be made, so "Add" is left out.
    EXPECT_EQ(platform.menus.Shown()[1].dump, "Select All [34555]\nSelect None [34556]\n");
    EXPECT_EQ(platform.menus.Shown()[2].dump, kBlankMenuOff);
}

TEST_F(MultiSelCommandsTest, WithTwoSelectedRenameAndNewItemsAreRefused) {
    Build(kTree);
    Arrange("A [caret selected expanded]\n  A1\n  A2\nB\nC\n");
    // The right click makes B the caret, a program caret move: B joins A in the selection.
    platform.menus.CloseWithoutChoice();
    RightClick(LabelCentre(Item("B")));
    ASSERT_EQ(platform.menus.Shown().size(), 1u);
    EXPECT_EQ(platform.menus.Shown()[0].dump,
              "Delete\\tDEL [2]\n"
              "-----\n"
              "Sort >\n"
              "  Current Level\\tCtrl+S [6]\n"
              "  Current Level And Below\\tCtrl+Shift+S [7]\n"
              "-----\n"
              "Select All [34555]\n"
              "Select None [34556]\n");
    const std::string twoSelected = "A [selected expanded]\n  A1\n  A2\nB [caret selected]\nC\n";
    EXPECT_EQ(Dump(), twoSelected);

    EXPECT_FALSE(Key(VK_F2));
    EXPECT_FALSE(Key(VK_INSERT));
    EXPECT_FALSE(Key(VK_INSERT, true));
    EXPECT_FALSE(Key(VK_INSERT, false, true));
    EXPECT_EQ(tree.GetEditControl(), nullptr);
    EXPECT_EQ(Dump(), twoSelected);
}

TEST_F(MultiSelCommandsTest, AfterSelectNoneDeleteRemovesNothingAndEditingIsAllowedAgain) {
    Build(kTree);
    Arrange("A [caret selected expanded]\n  A1\n  A2\nB [selected]\nC\n");
    platform.menus.Choose(CEditTreeCtrlEx::ID_SELECT_NONE);
    RightClick(BlankBelow());
    const std::string noneSelected = "A [caret expanded]\n  A1\n  A2\nB\nC\n";
    ASSERT_EQ(Dump(), noneSelected);

    EXPECT_TRUE(Key(VK_DELETE));
    EXPECT_EQ(Dump(), noneSelected);
    EXPECT_TRUE(TakeLog().empty());

    EXPECT_TRUE(Key(VK_F2));
    EXPECT_NE(tree.GetEditControl(), nullptr);
}

constexpr const char* kNestedTree =
    "A\n"
    "  A1\n"
    "    A11\n"
    "  A2\n"
    "B\n"
    "C\n";

TEST_F(MultiSelCommandsTest, DeleteTakesEachSelectedSubtreeOnce) {
    Build(kNestedTree);
    Arrange("A [caret selected expanded]\n  A1 [expanded]\n    A11 [selected]\n  A2 [selected]\nB\nC [selected]\n");
    EXPECT_TRUE(Key(VK_DELETE));
    // Only the top items are passed on; the caret moves from A to B, which the control selects.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"CanDeleteItem A", "CanDeleteItem C"}));
    EXPECT_EQ(Dump(), "B [caret selected]\n");
    // The subtrees are kept for undo and reported deleted when the history lets them go.
    tree.GetEditHistory().Clear();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"delete A", "delete A1", "delete A11", "delete A2", "delete C"}));
}

TEST_F(MultiSelCommandsTest, DeleteStopsAtTheFirstRefusalKeepingEarlierDeletions) {
    Build(kTree);
    Arrange("A [caret selected expanded]\n  A1\n  A2\nB [selected]\nC [selected]\n");
    tree.strRefuseDelete = "B";
    EXPECT_FALSE(Key(VK_DELETE));
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"CanDeleteItem A", "CanDeleteItem B"}));
    EXPECT_EQ(Dump(), "B [caret selected]\nC [selected]\n");
    tree.GetEditHistory().Clear();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"delete A", "delete A1", "delete A2"}));
}

TEST_F(MultiSelCommandsTest, DeletePassesOverAnItemAHookRemovedMeanwhile) {
    Build(kTree);
    Arrange("A [caret selected expanded]\n  A1\n  A2\nB [selected]\nC [selected]\n");
    tree.hDeleteOnFirstAsk = Item("C");
    EXPECT_TRUE(Key(VK_DELETE));
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"CanDeleteItem A", "delete C", "CanDeleteItem B"}));
    EXPECT_EQ(Dump(), "");
    tree.GetEditHistory().Clear();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"delete A", "delete A1", "delete A2", "delete B"}));
}

TEST_F(MultiSelCommandsTest, CollapseDeselectsHiddenItemsAndExpandingDoesNotBringThemBack) {
    Build(kTree);
    Arrange("A [caret selected expanded]\n  A1 [selected]\n  A2 [selected]\nB [selected]\nC\n");
    Key(VK_LEFT);  // collapses the caret A
    EXPECT_EQ(Dump(), "A [caret selected]\n  A1\n  A2\nB [selected]\nC\n");
    Key(VK_RIGHT);
    EXPECT_EQ(Dump(), "A [caret selected expanded]\n  A1\n  A2\nB [selected]\nC\n");

    // A collapse that hides the caret moves it to the collapsed item; the hidden item still loses
    // its selection.
    Arrange("A [expanded]\n  A1 [caret selected]\n  A2\nB [selected]\nC\n");
    tree.Expand(Item("A"), TVE_COLLAPSE);
    EXPECT_EQ(Dump(), "A [caret selected]\n  A1\n  A2\nB [selected]\nC\n");
}

}  // namespace
