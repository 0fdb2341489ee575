// Detached subtrees: taken out without notifications, put back unchanged, and reported only when
// finally deleted; and setting the order of a sibling list.
#include "tests/platform/treeview/treectrl_fixture.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using DetachTest = TreeFixture;

// Both branches are expanded and the caret sits on b1, so the dump compared at the end covers
// expansion bits, order and caret as well as labels.
TEST_F(DetachTest, ADetachedSubtreeLeavesTheTreeSilentlyAndComesBackAsItWas) {
    const HTREEITEM hA = Add(u"a");
    const HTREEITEM hB = Add(u"b", hA);
    const HTREEITEM hB1 = Add(u"b1", hB);
    Add(u"c", hA);
    tree.Expand(hA, TVE_EXPAND);
    tree.Expand(hB, TVE_EXPAND);
    tree.SelectItem(hB1);
    const std::string before = DumpTree(tree);
    // Building the tree already logged expansion and caret changes. Dropping them here leaves only
    // what DetachItem causes in the next log.
    TakeLog();

    // Success answers the handle itself. The second call further down gets null, because by then b
    // is no longer in the tree.
    ASSERT_EQ(tree.DetachItem(hB), hB);
    // The caret leaves the subtree as on a deletion; no item is reported deleted.
    EXPECT_THAT(TakeLog(), ElementsAre("selchanging code b1*->c", "selchanged code b1*->c"));
    EXPECT_EQ(DumpTree(tree), "a [expanded]\n  c [caret selected]\n");
    EXPECT_FALSE(tree.IsItemInTree(hB));
    EXPECT_FALSE(tree.IsItemInTree(hB1));
    EXPECT_EQ(tree.GetItemText(hB1), u"b1") << "the detached items keep their labels and handles";
    EXPECT_FALSE(tree.DeleteItem(hB)) << "DeleteItem takes items of the tree only";
    EXPECT_EQ(tree.DetachItem(hB), nullptr);

    // TVI_FIRST restores the old place, since c is now the only child of a and b stood before it.
    ASSERT_TRUE(tree.AttachItem(hB, hA, TVI_FIRST));
    // Attaching does not bring the caret back. It moved to c on the detach, so it has to be set
    // again before the dumps can match.
    tree.SelectItem(hB1);
    EXPECT_EQ(DumpTree(tree), before);
    EXPECT_TRUE(tree.IsItemInTree(hB1));
    EXPECT_FALSE(tree.AttachItem(hB, hA, TVI_LAST)) << "only a detached subtree is attached";
}

// The subtrees a and b are both out of the tree here. The item c was never detached by name, but
// it went with its parent b, so it is no valid parent either.
TEST_F(DetachTest, AttachRefusesPlacesOutsideTheTree) {
    const HTREEITEM hA = Add(u"a");
    const HTREEITEM hB = Add(u"b");
    const HTREEITEM hC = Add(u"c", hB);
    tree.DetachItem(hA);
    tree.DetachItem(hB);
    EXPECT_FALSE(tree.AttachItem(hA, hC, TVI_LAST)) << "under a detached item";
    // The item to insert after has to be a child of the given parent, and c is a child of b, not a
    // top-level item.
    EXPECT_FALSE(tree.AttachItem(hA, TVI_ROOT, hC)) << "after an item of another list";
    EXPECT_FALSE(tree.AttachItem(hA, hA, TVI_LAST)) << "under itself";
    // A null parent stands for the top level, like TVI_ROOT. Once b is back, c is in the tree
    // again and can serve as the insert-after item for a.
    ASSERT_TRUE(tree.AttachItem(hB, nullptr, TVI_LAST));
    ASSERT_TRUE(tree.AttachItem(hA, hB, hC));
    EXPECT_EQ(DumpTree(tree), "b\n  c\n  a\n");
}

TEST_F(DetachTest, DeletionNotificationsComeWhenADetachedSubtreeIsDeleted) {
    const HTREEITEM hA = Add(u"a");
    Add(u"a1", hA);
    const HTREEITEM hB = Add(u"b");
    Add(u"c");
    tree.DetachItem(hA);
    tree.DetachItem(hB);
    EXPECT_THAT(TakeLog(), IsEmpty());
    // The count covers a, a1, b and c, although only c is still in the tree. Deleting a takes a1
    // with it and leaves 2: the detached b and c.
    EXPECT_EQ(tree.GetCount(), 4u) << "detached items stay alive";
    ASSERT_TRUE(tree.DeleteDetachedItem(hA));
    // The parent is reported before its child.
    EXPECT_THAT(TakeLog(), ElementsAre("delete a", "delete a1"));
    EXPECT_EQ(tree.GetCount(), 2u);
    // The handle died with the deletion above. The call has to recognise that and answer FALSE.
    EXPECT_FALSE(tree.DeleteDetachedItem(hA));
    EXPECT_FALSE(tree.DeleteDetachedItem(tree.GetRootItem())) << "an item of the tree is not detached";
    // Destroying the window reports the tree's items; the detached ones are freed silently.
    tree.DestroyWindow();
    EXPECT_THAT(TakeLog(), ElementsAre("delete c"));
    EXPECT_EQ(tree.GetCount(), 0u);
    // The detached b was freed with the window, so its old handle is refused.
    EXPECT_FALSE(tree.AttachItem(hB, nullptr, TVI_LAST));
}

TEST_F(DetachTest, SetChildOrderTakesEveryChildExactlyOnce) {
    const HTREEITEM hP = Add(u"p");
    const HTREEITEM hA = Add(u"a", hP);
    const HTREEITEM hB = Add(u"b", hP);
    const HTREEITEM hC = Add(u"c", hP);
    const HTREEITEM hOther = Add(u"q");
    struct Case {
        const char* name;
        std::vector<HTREEITEM> order;
        bool bAccepted;
    };
    // Each refused order starts with c, so a list applied halfway would show up in the dump. {c,
    // b, b} has the right length of 3, which means that comparing sizes is not enough. The
    // accepted order comes last because the refused ones must find a, b, c untouched.
    const Case cases[] = {
        {"a child missing", {hC, hB}, false},
        {"a child twice", {hC, hB, hB}, false},
        {"an item of another list", {hC, hB, hOther}, false},
        {"a permutation", {hC, hA, hB}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = DumpTree(tree);
        EXPECT_EQ(tree.SetChildOrder(hP, c.order) != FALSE, c.bAccepted);
        if (!c.bAccepted) {
            EXPECT_EQ(DumpTree(tree), before);
        }
    }
    EXPECT_EQ(DumpTree(tree), "p\n  c\n  a\n  b\nq\n");
    // TVI_ROOT names the list of top-level items, which has no parent item of its own.
    ASSERT_TRUE(tree.SetChildOrder(TVI_ROOT, {hOther, hP}));
    EXPECT_EQ(tree.GetRootItem(), hOther);
}

}  // namespace

namespace {

TEST_F(DetachTest, TheCountOfSelectedItemsFollowsTheBitAndTheItemsLifetime) {
    const HTREEITEM hA = Add(u"a");
    const HTREEITEM hB = Add(u"b", hA);
    const HTREEITEM hC = Add(u"c");
    EXPECT_EQ(tree.GetSelectedStateCount(), 0u);
    tree.SelectItem(hC);
    tree.SetItemState(hB, TVIS_SELECTED, TVIS_SELECTED);
    // Setting a bit that is already set must not count twice. The total is 2: c through the caret
    // and b through its state.
    tree.SetItemState(hB, TVIS_SELECTED, TVIS_SELECTED);
    EXPECT_EQ(tree.GetSelectedStateCount(), 2u);
    tree.DetachItem(hA);
    EXPECT_EQ(tree.GetSelectedStateCount(), 2u) << "a detached item still carries its bit";
    // Deleting a also frees b, which carried the bit, so only c is left in the count.
    tree.DeleteDetachedItem(hA);
    EXPECT_EQ(tree.GetSelectedStateCount(), 1u);
    tree.DeleteAllItems();
    EXPECT_EQ(tree.GetSelectedStateCount(), 0u);
}

}  // namespace
