// New items, renaming, deletion, sorting and IsInSubtree, with the hooks asked on the way.
#include "tests/treectrl/edittree_fixture.h"

namespace {

// Each of the four sibling lists (B A, B2 B1, z Y, x W) starts in descending order, so a dump
// shows both a list that was sorted and one that was left alone.
constexpr const char* kTree =
    "B\n"
    "  B2\n"
    "    z\n"
    "    Y\n"
    "  B1\n"
    "    x\n"
    "    W\n"
    "A\n";

using ItemOpsTest = EditTreeFixture;

TEST_F(ItemOpsTest, NewItemIsAppendedMadeCurrentAnnouncedAndEdited) {
    Build(kTree);
    tree.SelectItem(Item("B2"));
    // Drops the entry that selecting B2 logged, so the next check sees only the calls made for the
    // Insert key.
    TakeLog();
    ASSERT_TRUE(Key(VK_INSERT));
    // With the caret on B2 the hook is asked about its parent B. The new item is already the caret
    // when OnItemInserted runs, and the label edit comes last, so that hook still sees the first
    // label, "Edit".
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"CanInsertItem B", "selchanged Edit", "OnItemInserted Edit",
                                                   "CanEditLabel Edit"}));
    ASSERT_NE(tree.GetEditControl(), nullptr);
    EXPECT_EQ(tree.GetEditControl()->GetWindowText(), u"Edit");
    Type(u"B3");
    ASSERT_TRUE(Key(VK_RETURN));
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"CanSetLabel B3"}));
    EXPECT_EQ(DumpSubtree(tree, Item("B")),
              "B [expanded]\n  B2 [expanded]\n    z\n    Y\n  B1 [expanded]\n    x\n    W\n  B3 [caret selected]\n");
    // The new item has no image, data value or state beyond what the caret gives it.
    TVITEM item;
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE;
    item.hItem = Item("B3");
    // Asking for all 16 low state bits makes the comparison below exact: an expanded or bold bit,
    // or a state image index, would fail it.
    item.stateMask = 0xFFFF;
    ASSERT_TRUE(tree.GetItem(&item));
    EXPECT_EQ(item.iImage, 0);
    EXPECT_EQ(item.lParam, 0);
    EXPECT_EQ(item.state, TVIS_SELECTED);
}

TEST_F(ItemOpsTest, CancelledEditOfANewItemKeepsItLabelledEdit) {
    Build(kTree);
    ASSERT_TRUE(Key(VK_INSERT));
    Type(u"Gone");
    ASSERT_TRUE(Key(VK_ESCAPE));
    EXPECT_EQ(tree.GetEditControl(), nullptr);
    // Looked up as the sibling after A instead of by label, which also proves that the item went
    // to the end of the top level.
    EXPECT_EQ(DumpSubtree(tree, tree.GetNextSiblingItem(Item("A"))), "Edit [caret selected]\n");
}

TEST_F(ItemOpsTest, NewItemWhoseEditIsRefusedIsStillInserted) {
    Build(kTree);
    tree.refused = {"CanEditLabel"};
    // Shift+Insert counts as handled although the edit that follows is refused: the insertion does
    // not depend on the edit.
    EXPECT_TRUE(Key(VK_INSERT, false, true));
    EXPECT_EQ(tree.GetEditControl(), nullptr);
    EXPECT_NE(Item("Edit"), nullptr);
}

TEST_F(ItemOpsTest, ConfirmedLabelIsStoredAsTheHookLeavesIt) {
    const struct {
        const char* pszName;
        std::set<std::string> refused;
        // When empty, the hook leaves the typed text alone. Otherwise it points the record at this
        // string, so "Beta" is stored although "Alpha" was typed.
        std::u16string strOverride;
        const char* pszLabel;
    } kCases[] = {
        {"allowed", {}, u"", "Alpha"},
        {"refused", {"CanSetLabel"}, u"", "A"},
        {"changed by the hook", {}, u"Beta", "Beta"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszName);
        // Build adds to what the tree already holds, so items left from the previous round would
        // be found first by Item.
        tree.DeleteAllItems();
        Build(kTree);
        tree.refused = c.refused;
        tree.strSetLabelOverride = c.strOverride;
        tree.SelectItem(Item("A"));
        ASSERT_TRUE(Key(VK_F2));
        Type(u"Alpha");
        ASSERT_TRUE(Key(VK_RETURN));
        // Read through the caret, because after a successful rename no item is labelled A any
        // more.
        EXPECT_EQ(Utf8ReplacingInvalid(tree.GetItemText(tree.GetSelectedItem())), c.pszLabel);
    }
}

TEST_F(ItemOpsTest, DeleteRemovesTheWholeSubtreeInOneStep) {
    Build(kTree);
    tree.SelectItem(Item("B2"));
    TakeLog();
    EXPECT_TRUE(Key(VK_DELETE));
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"CanDeleteItem B2", "selchanged B1"}));
    EXPECT_EQ(Dump(), "B [expanded]\n  B1 [caret selected expanded]\n    x\n    W\nA\n");
    // The subtree is kept for undo; its items are reported deleted when the history lets it go.
    tree.GetEditHistory().Clear();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"delete B2", "delete z", "delete Y"}));
}

TEST_F(ItemOpsTest, RefusedDeleteKeepsTheItemAndTheKey) {
    Build(kTree);
    tree.SelectItem(Item("A"));
    tree.refused = {"CanDeleteItem"};
    // Key answers whether the message was consumed. A refused delete is not, so the key goes on to
    // the window.
    EXPECT_FALSE(Key(VK_DELETE));
    EXPECT_NE(Item("A"), nullptr);
}

// The caret chooses the list it stands in, not its own children. With the caret on B1 the list B2
// B1 becomes B1 B2, while x W travels along under B1 still unsorted.
TEST_F(ItemOpsTest, SortingOrdersOneLevelOrALevelAndEverythingBelowIt) {
    const struct {
        const char* pszName;
        bool bBelow;
        const char* pszCaret;
        std::set<std::string> refused;
        const char* pszDump;
    } kCases[] = {
        {"a child level only",
         false,
         "B1",
         {},
         "B [expanded]\n  B1 [caret selected expanded]\n    x\n    W\n  B2 [expanded]\n    z\n    Y\nA\n"},
        {"the top level only",
         false,
         "A",
         {},
         "A [caret selected]\nB [expanded]\n  B2 [expanded]\n    z\n    Y\n  B1 [expanded]\n    x\n    W\n"},
        {"a level and below, not the parent's level",
         true,
         "B2",
         {},
         "B [expanded]\n  B1 [expanded]\n    W\n    x\n  B2 [caret selected expanded]\n    Y\n    z\nA\n"},
        {"from the top down",
         true,
         "A",
         {},
         "A [caret selected]\nB [expanded]\n  B1 [expanded]\n    W\n    x\n  B2 [expanded]\n    Y\n    z\n"},
        {"a refused level stays while the levels below are sorted",
         true,
         "A",
         {"CanSortLevel A"},
         "B [expanded]\n  B1 [expanded]\n    W\n    x\n  B2 [expanded]\n    Y\n    z\nA [caret selected]\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszName);
        tree.DeleteAllItems();
        Build(kTree);
        tree.refused = c.refused;
        tree.SelectItem(Item(c.pszCaret));
        // The flag doubles as the Shift state: Ctrl+S sorts one level, Ctrl+Shift+S also those
        // below. The key is consumed even in the last case, where the hook refuses the top level.
        EXPECT_TRUE(Key('S', true, c.bBelow));
        EXPECT_EQ(Dump(), c.pszDump);
    }
}

TEST_F(ItemOpsTest, LevelsBelowAreSortedDepthFirstInTheirOrder) {
    Build(kTree);
    tree.SelectItem(Item("A"));
    TakeLog();
    EXPECT_TRUE(Key('S', true, true));
    // The top level first, then B's children (now B1, B2), then B1's list before B2's; each list is
    // named by its first item when it is reached.
    const std::vector<std::string> expected{"CanSortLevel A", "CanSortLevel B2", "CanSortLevel x", "CanSortLevel z"};
    // The first entry carries the caret, A, although B heads the top list at that moment. That x
    // comes before z shows that B's children are put in order before the walk goes down into them.
    EXPECT_EQ(TakeLog(), expected);
}

TEST_F(ItemOpsTest, IsInSubtreeWalksUpFromTheItem) {
    Build(kTree);
    const struct {
        HTREEITEM hRoot;
        HTREEITEM hItem;
        bool bInside;
    } kCases[] = {
        {Item("B"), Item("B"), true},  {Item("B"), Item("z"), true}, {Item("B2"), Item("x"), false},
        {Item("z"), Item("B"), false}, {Item("B"), nullptr, false},  {Item("A"), Item("B"), false},
    };
    // An item counts as inside its own subtree, z is found two levels below B, and a null item is
    // inside nothing. Swapping root and item, as with z and B, gives false.
    for (const auto& c : kCases) EXPECT_EQ(tree.IsInSubtree(c.hRoot, c.hItem), c.bInside);
}

TEST_F(ItemOpsTest, DeepTreesAreSortedAndCopiedWithoutExhaustingTheStack) {
    // Every level holds "n" (which holds the next level) and then "m".
    constexpr UINT kDepth = 50000;
    HTREEITEM hParent = TVI_ROOT;
    // Each round goes one level down through "n", for 2 x 50000 = 100000 items in all. A sort or
    // copy that called itself once per level would nest 50000 calls deep.
    for (UINT i = 0; i < kDepth; ++i) {
        const HTREEITEM hNext = tree.InsertItem(u"n", hParent);
        ASSERT_NE(tree.InsertItem(u"m", hParent), nullptr);
        hParent = hNext;
    }
    tree.SortLevelAndBelow(tree.GetRootItem());
    UINT nSortedLevels = 0;
    // A sorted level reads "m", "n", so the step to the next sibling and its first child reaches
    // the next level. At an unsorted level that sibling is "m", which has no child, and the walk
    // ends there with too low a count.
    for (HTREEITEM h = tree.GetRootItem(); h; h = tree.GetChildItem(tree.GetNextSiblingItem(h))) {
        if (tree.GetItemText(h) == u"m") ++nSortedLevels;
    }
    EXPECT_EQ(nSortedLevels, kDepth);
    const HTREEITEM hChain = tree.GetNextSiblingItem(tree.GetRootItem());
    ASSERT_NE(tree.CopySubtree(hChain, TVI_ROOT, TVI_LAST), nullptr);
    // The chain is the top "n" with everything below it, which is all items but the top "m": 99999
    // copies join the 100000 originals.
    EXPECT_EQ(tree.GetCount(), 2 * kDepth + (2 * kDepth - 1));
}

}  // namespace
