#include "tests/platform/treeview/treectrl_fixture.h"

#include <array>

using ::testing::ElementsAre;

namespace {

using ItemsTest = TreeFixture;

TEST_F(ItemsTest, InsertPlacesItemsAsTheInsertAfterValueSays) {
    const HTREEITEM hB = Add(u"b");
    tree.InsertItem(u"first", TVI_ROOT, TVI_FIRST);
    const HTREEITEM hD = Add(u"d");
    tree.InsertItem(u"after b", TVI_ROOT, hB);
    // The level is first, b, after b, d at this point and is not sorted. "first" is the earliest
    // label that sorts after "C sorted", so the new item lands at the front although b would sort
    // before it.
    tree.InsertItem(u"C sorted", TVI_ROOT, TVI_SORT);  // before the first label that sorts after it
    tree.InsertItem(u"last", nullptr, nullptr);        // null parent and null insert-after: end of the top level
    tree.InsertItem(u"child", hD);
    EXPECT_EQ(DumpTree(tree), "C sorted\nfirst\nb\nafter b\nd\n  child\nlast\n");
    EXPECT_EQ(tree.GetCount(), 7u);
    // An insert-after item that is not a child of the given parent is refused.
    EXPECT_EQ(tree.InsertItem(u"x", hD, hB), nullptr);
    EXPECT_EQ(tree.GetCount(), 7u);
}

TEST_F(ItemsTest, WalksFollowTheLinks) {
    const HTREEITEM hA = Add(u"a");
    const HTREEITEM hA1 = Add(u"a1", hA);
    const HTREEITEM hA2 = Add(u"a2", hA);
    const HTREEITEM hB = Add(u"b");
    EXPECT_EQ(tree.GetRootItem(), hA);
    EXPECT_EQ(tree.GetChildItem(nullptr), hA);
    // TVI_ROOT and a null handle both name the invisible level above the top items, so each gives
    // the first top-level item.
    EXPECT_EQ(tree.GetChildItem(TVI_ROOT), hA);
    EXPECT_EQ(tree.GetChildItem(hA), hA1);
    EXPECT_EQ(tree.GetParentItem(hA2), hA);
    // A top-level item reports no parent at all, not TVI_ROOT.
    EXPECT_EQ(tree.GetParentItem(hA), nullptr);
    EXPECT_EQ(tree.GetParentItem(nullptr), nullptr);
    EXPECT_EQ(tree.GetNextSiblingItem(hA1), hA2);
    EXPECT_EQ(tree.GetPrevSiblingItem(hA2), hA1);
    EXPECT_EQ(tree.GetNextItem(hA, TVGN_NEXT), hB);
    EXPECT_EQ(tree.GetNextItem(nullptr, TVGN_ROOT), hA);
    EXPECT_TRUE(tree.ItemHasChildren(hA));
    EXPECT_FALSE(tree.ItemHasChildren(hB));
    // Display order skips the children of a collapsed item.
    EXPECT_EQ(tree.GetNextVisibleItem(hA), hB);
    EXPECT_EQ(tree.GetNextVisibleItem(hA1), nullptr) << "a hidden item has no display-order neighbour";
    tree.Expand(hA, TVE_EXPAND);
    EXPECT_EQ(tree.GetNextVisibleItem(hA), hA1);
    // hA2 is the last child, so the walk has to climb to hA and take that item's next sibling.
    EXPECT_EQ(tree.GetNextVisibleItem(hA2), hB);
    EXPECT_EQ(tree.GetPrevVisibleItem(hB), hA2);
    EXPECT_EQ(tree.GetLastVisibleItem(), hB);
    EXPECT_EQ(tree.GetItemText(nullptr), u"");
}

TEST_F(ItemsTest, HandlesOfDeletedItemsAreRefused) {
    const HTREEITEM hA = Add(u"a");
    const HTREEITEM hChild = Add(u"child", hA);
    ASSERT_TRUE(tree.DeleteItem(hA));
    // Deleting hA takes its subtree along, so the child's handle must be as dead as its parent's.
    for (HTREEITEM h : {hA, hChild}) {
        EXPECT_EQ(tree.GetItemText(h), u"");
        EXPECT_FALSE(tree.SetItemText(h, u"x"));
        EXPECT_FALSE(tree.DeleteItem(h));
        EXPECT_FALSE(tree.SelectItem(h));
        EXPECT_EQ(tree.InsertItem(u"x", h), nullptr);
        EXPECT_EQ(tree.EditLabel(h), nullptr);
    }
    // A new item may reuse the storage; the old handle must still not reach it.
    const HTREEITEM hNew = Add(u"new");
    EXPECT_NE(hNew, hA);
    EXPECT_EQ(tree.GetItemText(hA), u"");
    // Two items went and one came, so a count of 1 also shows that the refused inserts in the loop
    // left nothing behind.
    EXPECT_EQ(tree.GetCount(), 1u);
}

TEST_F(ItemsTest, DeletionReportsEveryRemovedItemOnceAlsoWhenTheWindowIsDestroyed) {
    const HTREEITEM hA = Add(u"a");
    // The inner Add runs first and its handle becomes the parent of a1, giving the chain a, a0,
    // a1. Deletion reports that chain from the top down.
    Add(u"a1", Add(u"a0", hA));
    Add(u"b");
    ASSERT_TRUE(tree.DeleteItem(hA));
    EXPECT_THAT(TakeLog(), ElementsAre("delete a", "delete a0", "delete a1"));
    EXPECT_EQ(DumpTree(tree), "b\n");
    // The log belongs to the fixture and can still be read once the window is gone.
    tree.DestroyWindow();
    EXPECT_THAT(TakeLog(), ElementsAre("delete b"));
    EXPECT_EQ(tree.GetCount(), 0u);
}

TEST_F(ItemsTest, DeletingTheCaretMovesItToANeighbourWithNotifications) {
    const HTREEITEM hP = Add(u"p");
    const HTREEITEM hA = Add(u"a", hP);
    const HTREEITEM hB = Add(u"b", hP);
    tree.SelectItem(hA);
    // An answer of 1 refuses an ordinary caret change; here the control must still ask, but go
    // ahead whatever it hears.
    tree.nSelChangingResult = 1;  // cannot keep the caret on a deleted item
    TakeLog();
    tree.DeleteItem(hA);  // next sibling first
    EXPECT_THAT(TakeLog(), ElementsAre("selchanging code a*->b", "selchanged code a*->b", "delete a"));
    tree.DeleteItem(hB);  // then the parent
    EXPECT_THAT(TakeLog(), ElementsAre("selchanging code b*->p", "selchanged code b*->p", "delete b"));
    // Nothing here expands p directly: selecting its hidden child a did, and the expanded bit
    // outlives both children.
    EXPECT_EQ(DumpTree(tree), "p [caret selected expanded]\n");
    // No sibling or parent is left to take the caret, so it ends up on nothing.
    tree.DeleteItem(hP);
    EXPECT_EQ(tree.GetSelectedItem(), nullptr);
}

TEST_F(ItemsTest, SortChildrenOrdersOneLevelIgnoringCase) {
    const HTREEITEM hP = Add(u"p");
    for (const char16_t* label : {u"delta", u"Alpha", u"charlie", u"Bravo", u"alpha"}) Add(label, hP);
    Add(u"z", Add(u"y", hP));
    Add(u"x", hP);
    ASSERT_TRUE(tree.SortChildren(hP));
    std::vector<std::string> labels;
    for (HTREEITEM h = tree.GetChildItem(hP); h; h = tree.GetNextSiblingItem(h))
        labels.push_back(Utf8ReplacingInvalid(tree.GetItemText(h)));
    EXPECT_THAT(labels, ElementsAre("Alpha", "alpha", "Bravo", "charlie", "delta", "x", "y"));
    EXPECT_TRUE(tree.SortChildren(nullptr));
    EXPECT_FALSE(tree.SortChildren(reinterpret_cast<HTREEITEM>(std::uintptr_t{0x1234})));
}

TEST_F(ItemsTest, GetItemAndSetItemCarryTheMaskedAttributes) {
    const HTREEITEM h = Add(u"label");
    TVITEM set;
    set.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE | TVIF_INTEGRAL;
    set.hItem = h;
    // pszText points to writable characters, so the label lives in a string rather than a literal.
    std::u16string text = u"a longer label";
    set.pszText = text.data();
    set.iImage = 3;
    set.iSelectedImage = 4;
    set.lParam = 77;
    set.state = TVIS_BOLD | INDEXTOOVERLAYMASK(2) | INDEXTOSTATEIMAGEMASK(5) | TVIS_CUT;
    set.stateMask = TVIS_BOLD | TVIS_OVERLAYMASK | TVIS_STATEIMAGEMASK;  // cut is not in the mask
    set.iIntegral = 2;
    ASSERT_TRUE(tree.SetItem(&set));

    // Seven units hold six characters and the terminator, so "a longer label" comes back as "a
    // long". The stored label stays whole, as the GetItemText check below shows.
    std::array<char16_t, 7> buffer{};
    TVITEM get;
    get.mask = set.mask | TVIF_CHILDREN;
    get.hItem = h;
    get.pszText = buffer.data();
    get.cchTextMax = static_cast<int>(buffer.size());
    // Asking for all the low 16 state bits would reveal a cut bit that SetItem had let through
    // despite its mask.
    get.stateMask = 0xFFFF;
    ASSERT_TRUE(tree.GetItem(&get));
    EXPECT_EQ(std::u16string(buffer.data()), u"a long") << "truncated to the buffer";
    EXPECT_EQ(get.iImage, 3);
    EXPECT_EQ(get.iSelectedImage, 4);
    EXPECT_EQ(get.lParam, 77);
    EXPECT_EQ(get.state, TVIS_BOLD | INDEXTOOVERLAYMASK(2) | INDEXTOSTATEIMAGEMASK(5));
    EXPECT_EQ(get.iIntegral, 2);
    EXPECT_EQ(get.cChildren, 0);
    EXPECT_EQ(tree.GetItemText(h), u"a longer label");
    // Rows count from zero: one item with an integral height of 2 fills rows 0 and 1, so the
    // largest row is 1.
    EXPECT_EQ(tree.GetScrollInfo(SB_VERT).nMax, 1) << "the item takes two rows";
    TVITEM bad;
    // The mask asks for text, but no item is named, so there is nothing to read from.
    bad.mask = TVIF_TEXT;
    EXPECT_FALSE(tree.GetItem(&bad));
    EXPECT_FALSE(tree.SetItem(nullptr));
}

TEST_F(ItemsTest, SelectItemFromCodeMovesTheCaretAndItsSelectedBit) {
    const HTREEITEM hA = Add(u"a");
    const HTREEITEM hB = Add(u"b");
    // This sets the bit without moving the caret, which is why b already carries a star as the
    // target in the second pair of log lines.
    tree.SetItemState(hB, TVIS_SELECTED, TVIS_SELECTED);  // drawn selected, not current
    ASSERT_TRUE(tree.SelectItem(hA));
    ASSERT_TRUE(tree.SelectItem(hB));
    EXPECT_THAT(TakeLog(), ElementsAre("selchanging code -->a", "selchanged code -->a", "selchanging code a*->b*",
                                       "selchanged code a*->b*"));
    EXPECT_TRUE(tree.SelectItem(hB));
    EXPECT_TRUE(TakeLog().empty()) << "nothing is reported for the current item";
    // After the refusal the dump must still show b as caret, and a without the selected bit it
    // lost earlier.
    tree.nSelChangingResult = 1;
    EXPECT_FALSE(tree.SelectItem(hA));
    EXPECT_EQ(DumpTree(tree), "a\nb [caret selected]\n");
}

TEST_F(ItemsTest, ExpandReportsAndObeysTheExpandingAnswer) {
    const HTREEITEM hA = Add(u"a");
    const HTREEITEM hChild = Add(u"child", hA);
    const HTREEITEM hLeaf = Add(u"leaf");
    // A toggle on a collapsed item expands it, so only this call adds to the log; the repeated
    // expand succeeds silently and the leaf has nothing to open.
    EXPECT_TRUE(tree.Expand(hA, TVE_TOGGLE));
    EXPECT_TRUE(tree.Expand(hA, TVE_EXPAND));  // already expanded: nothing to report
    EXPECT_FALSE(tree.Expand(hLeaf, TVE_EXPAND));
    EXPECT_THAT(TakeLog(), ElementsAre("expanding expand a", "expanded expand a"));
    tree.SelectItem(hChild);
    TakeLog();
    EXPECT_TRUE(tree.Expand(hA, TVE_COLLAPSE));
    // The caret cannot stay hidden: it moves to the collapsed item.
    EXPECT_THAT(TakeLog(), ElementsAre("expanding collapse a", "selchanging code child*->a",
                                       "selchanged code child*->a", "expanded collapse a"));
    tree.nExpandingResult = 1;
    EXPECT_FALSE(tree.Expand(hA, TVE_EXPAND));
    // A refused expansion must leave the state bit clear, not just return false.
    EXPECT_EQ(tree.GetItemState(hA, TVIS_EXPANDED), 0u);
}

TEST_F(ItemsTest, ExpandSubtreeChangesEveryBranchBelowWithOneReport) {
    const HTREEITEM hA = Add(u"a");
    const HTREEITEM hA1 = Add(u"a1", hA);
    const HTREEITEM hDeep = Add(u"deep", hA1);
    Add(u"b");
    EXPECT_TRUE(tree.ExpandSubtree(hA, TVE_EXPAND));
    EXPECT_THAT(TakeLog(), ElementsAre("expanding expand a", "expanded expand a"));
    EXPECT_EQ(DumpTree(tree), "a [expanded]\n  a1 [expanded]\n    deep\nb\n");
    EXPECT_FALSE(tree.ExpandSubtree(hDeep, TVE_EXPAND)) << "no children";
    EXPECT_FALSE(tree.ExpandSubtree(hA, TVE_TOGGLE));
    tree.SelectItem(hDeep);
    TakeLog();
    EXPECT_TRUE(tree.ExpandSubtree(hA, TVE_COLLAPSE));
    EXPECT_THAT(TakeLog(), ElementsAre("expanding collapse a", "selchanging code deep*->a", "selchanged code deep*->a",
                                       "expanded collapse a"));
    EXPECT_EQ(DumpTree(tree), "a [caret selected]\n  a1\n    deep\nb\n");
    tree.nExpandingResult = 1;
    EXPECT_FALSE(tree.ExpandSubtree(hA, TVE_EXPAND));
    EXPECT_EQ(tree.GetItemState(hA1, TVIS_EXPANDED), 0u) << "a refusal changes nothing below either";
}

TEST_F(ItemsTest, NotificationsReachTheParentOnlyWhenTheControlDoesNotHandleThem) {
    // A plain CTreeCtrl has no handlers of its own, unlike the fixture's tree, so what it sends
    // goes on to the parent.
    CTreeCtrl plain;
    ASSERT_TRUE(plain.Create(kStyle, CRect(0, 0, 100, 100), &parent, 5));
    const HTREEITEM h = plain.InsertItem(u"a");
    parent.nNotifyResult = 1;  // the parent refuses the caret change
    EXPECT_FALSE(plain.SelectItem(h));
    // The refusal ends the change before TVN_SELCHANGED, so the first code is the only one.
    EXPECT_THAT(parent.vecNotifyCodes, ElementsAre(TVN_SELCHANGING));
    parent.vecNotifyCodes.clear();
    tree.SelectItem(Add(u"b"));  // RecordingTree handles both itself
    EXPECT_TRUE(parent.vecNotifyCodes.empty());
    plain.DestroyWindow();
    // The refused selection left no caret to move, so destroying the window reports just the
    // single item.
    EXPECT_THAT(parent.vecNotifyCodes, ElementsAre(TVN_DELETEITEM));
}

}  // namespace
