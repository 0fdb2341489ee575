// The context menu: its entries on an item and elsewhere, entries left out where a hook refuses,
// where it opens, and the commands it issues.
#include "tests/treectrl/edittree_fixture.h"

namespace {

// B stands before A and B2 before B1, so a sort has something to change and the dump shows which
// level it touched.
constexpr const char* kTree =
    "B\n"
    "  B2\n"
    "  B1\n"
    "A\n";

// The number in brackets is the entry's command. The doubled backslash puts a backslash and a t in
// the text, not a tab character.
constexpr const char* kItemMenu =
    "Rename\\tF2 [1]\n"
    "Delete\\tDEL [2]\n"
    "Add >\n"
    "  New Sibling\\tINS [3]\n"
    "  New Child Item\\tCtrl+INS [4]\n"
    "  New Root Item\\tShift+INS [5]\n"
    "-----\n"
    "Sort >\n"
    "  Current Level\\tCtrl+S [6]\n"
    "  Current Level And Below\\tCtrl+Shift+S [7]\n";

constexpr const char* kElsewhereMenu =
    "Add >\n"
    "  New Root Item\\tShift+INS [5]\n";

using ContextMenuTest = EditTreeFixture;

// A is made current first, so that the change to B1 in the log can only come from the right click.
TEST_F(ContextMenuTest, RightClickOnALabelMakesItCurrentAndOffersEveryEntry) {
    Build(kTree);
    tree.SelectItem(Item("A"));
    // Drops what building and selecting have logged, so that the comparison at the end sees the
    // click's calls alone.
    TakeLog();
    // The answer has to be set before the click, because the menu is shown while RightClick runs.
    platform.menus.CloseWithoutChoice();
    const CPoint pt = LabelCentre(Item("B1"));
    RightClick(pt);
    ASSERT_EQ(platform.menus.Shown().size(), 1u);
    const ShownMenu& shown = platform.menus.Shown()[0];
    EXPECT_EQ(shown.dump, kItemMenu);
    EXPECT_EQ(shown.pt.x, ToScreen(pt).x);
    EXPECT_EQ(shown.pt.y, ToScreen(pt).y);
    EXPECT_EQ(shown.nFlags, TPM_LEFTALIGN | TPM_LEFTBUTTON);
    EXPECT_EQ(shown.pOwner, &tree);
    // The item is current before the hooks are asked about it.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"selchanged B1", "CanInsertItem B", "CanInsertItem B1",
                                                   "CanInsertItem null", "CanEditLabel B1", "CanDeleteItem B1"}));
}

TEST_F(ContextMenuTest, AwayFromALabelOnlyTheTopLevelEntryIsOffered) {
    // The places are member functions rather than points, since a point can be worked out only
    // once the tree is built and B1 exists.
    const struct {
        const char* pszName;
        CPoint (EditTreeFixture::*place)(HTREEITEM) const;
    } kPlaces[] = {
        {"right of the label", &EditTreeFixture::RightOfLabel},
        {"in the indent", &EditTreeFixture::Indent},
    };
    Build(kTree);
    for (const auto& place : kPlaces) {
        SCOPED_TRACE(place.pszName);
        tree.SelectItem(Item("A"));
        platform.menus.CloseWithoutChoice();
        RightClick((this->*place.place)(Item("B1")));
        // The list of shown menus grows through the test, so the latest one is at its back.
        EXPECT_EQ(platform.menus.Shown().back().dump, kElsewhereMenu);
        EXPECT_EQ(tree.GetSelectedItem(), Item("A"));  // the item was not made current
    }
    platform.menus.CloseWithoutChoice();
    // Here no row lies under the cursor at all, and the menu is the same as beside a label.
    RightClick(BlankBelow());
    EXPECT_EQ(platform.menus.Shown().back().dump, kElsewhereMenu);
}

TEST_F(ContextMenuTest, KeyboardRequestOpensAtTheScreenCornerWithTopLevelEntries) {
    Build(kTree);
    tree.SelectItem(Item("B1"));
    platform.menus.CloseWithoutChoice();
    // A position of (-1, -1) is how Windows marks a context menu asked for by keyboard. B1 is
    // current here, yet the menu is the one for no item.
    tree.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(&tree), MAKELPARAM(-1, -1));
    ASSERT_EQ(platform.menus.Shown().size(), 1u);
    EXPECT_EQ(platform.menus.Shown()[0].dump, kElsewhereMenu);
    EXPECT_EQ(platform.menus.Shown()[0].pt.x, -1);
    EXPECT_EQ(platform.menus.Shown()[0].pt.y, -1);
}

TEST_F(ContextMenuTest, KeyboardRequestNeverHitsAnItemWhereverTheTreeLies) {
    // Placed here, (-1, -1) would otherwise be a point on the first item's label.
    parent.SetScreenOrigin({-26, -5});
    Build(kTree);
    platform.menus.CloseWithoutChoice();
    // Measured from the parent's origin at (-26, -5), the screen point (-1, -1) is (25, 4). A
    // plain hit test would take the request for a click there.
    tree.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(&tree), MAKELPARAM(-1, -1));
    EXPECT_EQ(platform.menus.Shown().back().dump, kElsewhereMenu);
}

// Submenus and separators go with their entries: without insert rights there is no Add heading,
// and when Sort alone is left no separator stands above it.
TEST_F(ContextMenuTest, RefusedEntriesAreLeftOutNotGreyed) {
    const struct {
        std::set<std::string> refused;
        const char* pszMenu;  // null: no menu shown
    } kCases[] = {
        {{"CanEditLabel"},
         "Delete\\tDEL [2]\nAdd >\n  New Sibling\\tINS [3]\n  New Child Item\\tCtrl+INS [4]\n"
         "  New Root Item\\tShift+INS [5]\n-----\nSort >\n  Current Level\\tCtrl+S [6]\n"
         "  Current Level And Below\\tCtrl+Shift+S [7]\n"},
        {{"CanDeleteItem", "CanInsertItem"},
         "Rename\\tF2 [1]\n-----\nSort >\n  Current Level\\tCtrl+S [6]\n  Current Level And Below\\tCtrl+Shift+S "
         "[7]\n"},
        {{"CanEditLabel", "CanDeleteItem", "CanInsertItem"},
         "Sort >\n  Current Level\\tCtrl+S [6]\n  Current Level And Below\\tCtrl+Shift+S [7]\n"},
    };
    Build(kTree);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszMenu);
        // Assigning replaces the whole set, so refusals of one case do not carry over to the next.
        tree.refused = c.refused;
        platform.menus.CloseWithoutChoice();
        RightClick(LabelCentre(Item("B1")));
        EXPECT_EQ(platform.menus.Shown().back().dump, c.pszMenu);
    }
}

// Away from an item the one entry is New Root Item, so refusing CanInsertItem leaves nothing to
// show.
TEST_F(ContextMenuTest, EmptyMenuIsNotShown) {
    Build(kTree);
    tree.refused = {"CanInsertItem"};
    RightClick(BlankBelow());
    EXPECT_TRUE(platform.menus.Shown().empty());
}

// A is current before each click on B1, so a command that worked on the earlier selection would
// give another dump. Both sorts reorder B1's level and leave B before A. Deleting B1, the last
// child, makes B2 current.
TEST_F(ContextMenuTest, ChosenCommandActsOnTheClickedItem) {
    const struct {
        UINT nCommand;
        const char* pszDump;
    } kCases[] = {
        {CEditTreeCtrl::ID_RENAME, "B [expanded]\n  B2\n  B1 [caret selected]\nA\n"},
        {CEditTreeCtrl::ID_DELETE, "B [expanded]\n  B2 [caret selected]\nA\n"},
        {CEditTreeCtrl::ID_NEW_SIBLING, "B [expanded]\n  B2\n  B1\n  Edit [caret selected]\nA\n"},
        {CEditTreeCtrl::ID_NEW_CHILD, "B [expanded]\n  B2\n  B1 [expanded]\n    Edit [caret selected]\nA\n"},
        {CEditTreeCtrl::ID_NEW_ROOT, "B [expanded]\n  B2\n  B1\nA\nEdit [caret selected]\n"},
        {CEditTreeCtrl::ID_SORT_LEVEL, "B [expanded]\n  B1 [caret selected]\n  B2\nA\n"},
        {CEditTreeCtrl::ID_SORT_LEVEL_AND_BELOW, "B [expanded]\n  B1 [caret selected]\n  B2\nA\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.nCommand);
        // Each case starts from the same tree, because the commands rename, delete, add or reorder
        // items.
        tree.DeleteAllItems();
        Build(kTree);
        tree.SelectItem(Item("A"));
        platform.menus.Choose(c.nCommand);
        RightClick(LabelCentre(Item("B1")));
        EXPECT_EQ(Dump(), c.pszDump);
        // Rename and the insert commands start editing a label; ending that here keeps an open
        // edit from reaching into the next case.
        tree.EndEditLabelNow(TRUE);
    }
}

TEST_F(ContextMenuTest, MenuClosedWithoutAChoiceChangesNothing) {
    Build(kTree);
    platform.menus.CloseWithoutChoice();
    RightClick(LabelCentre(Item("B1")));
    EXPECT_EQ(Dump(), "B [expanded]\n  B2\n  B1 [caret selected]\nA\n");
    // No edit control means that the first entry, Rename, was not carried out either.
    EXPECT_EQ(tree.GetEditControl(), nullptr);
}

// A subclass appends its own entries to the finished menu, which then shows even when every hook
// refuses.
class CExtendingTree : public CTestTree {
public:
    void ExtendContextMenu(CMenu* pMenu) override { pMenu->AppendMenu(MF_STRING, 900, u"Extra"); }
};

// This test needs its own tree class, so it sets up the platform and both windows itself instead
// of using the fixture. The platform is declared first and so outlives them.
TEST(ContextMenuExtension, ExtensionIsAppendedLast) {
    CFakePlatform platform;
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, CRect(0, 0, 400, 400), nullptr, 1));
    CExtendingTree tree;
    ASSERT_TRUE(tree.Create(EditTreeFixture::kStyle, CRect(0, 0, 200, 180), &parent, 100));
    tree.InsertItem(u"A");
    // With the insert refused and no item hit, the tree adds no entry of its own, and the menu
    // appears for the extension's sake alone.
    tree.refused = {"CanInsertItem"};
    platform.menus.CloseWithoutChoice();
    tree.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(&tree), MAKELPARAM(-1, -1));
    ASSERT_EQ(platform.menus.Shown().size(), 1u);
    EXPECT_EQ(platform.menus.Shown()[0].dump, "Extra [900]\n");
    // The child window is destroyed before its parent, and both while the fake platform still
    // exists.
    tree.DestroyWindow();
    parent.DestroyWindow();
}

}  // namespace
