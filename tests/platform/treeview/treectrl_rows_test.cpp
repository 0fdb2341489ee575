// The row, selection and sibling bookkeeping of the item store, checked against a plain walk of the
// display order and of each sibling list after random edits, with sibling lists long enough to use
// the prefix-sum index.
#include "platform/treeview/subtreeexpansion.h"
#include "platform/treeview/treeitemstore.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using Slot = CTreeItemStore::Slot;

std::vector<Slot> DisplayOrder(const CTreeItemStore& store) {
    std::vector<Slot> order;
    for (Slot s = store.FirstChild(CTreeItemStore::kRoot); s != CTreeItemStore::kNil; s = store.NextVisible(s))
        order.push_back(s);
    return order;
}

void ExpectRowsMatchDisplayOrder(const CTreeItemStore& store) {
    std::int64_t row = 0;
    for (Slot s : DisplayOrder(store)) {
        ASSERT_EQ(store.RowOf(s), row);
        for (int i = 0; i < store.Integral(s); ++i) ASSERT_EQ(store.AtRow(row + i), s);
        row += store.Integral(s);
    }
    ASSERT_EQ(store.TotalRows(), row);
    ASSERT_EQ(store.AtRow(row), CTreeItemStore::kNil);
    ASSERT_EQ(store.AtRow(-1), CTreeItemStore::kNil);
}

// Each list walked backwards from its last child is the list walked forwards.
void ExpectSiblingLinksAgree(const CTreeItemStore& store, const std::vector<Slot>& items) {
    std::vector<Slot> parents{CTreeItemStore::kRoot};
    parents.insert(parents.end(), items.begin(), items.end());
    for (Slot parent : parents) {
        std::vector<Slot> forwards;
        for (Slot c = store.FirstChild(parent); c != CTreeItemStore::kNil; c = store.Next(c)) {
            ASSERT_EQ(store.Parent(c), parent);
            forwards.push_back(c);
        }
        std::vector<Slot> backwards;
        for (Slot c = store.LastChild(parent); c != CTreeItemStore::kNil; c = store.Prev(c)) backwards.push_back(c);
        ASSERT_EQ(std::vector<Slot>(backwards.rbegin(), backwards.rend()), forwards);
    }
}

void ExpandSubtree(CTreeItemStore& store, Slot top, bool bExpand) {
    CSubtreeExpansion expansion(store, top, bExpand);
    while (expansion.Step(1)) {}
}

bool IsSelected(const CTreeItemStore& store, Slot s) { return (store.State(s) & TVIS_SELECTED) != 0; }

bool SubtreeHasSelected(const CTreeItemStore& store, Slot top) {
    for (Slot s = top; s != CTreeItemStore::kNil; s = store.NextInSubtree(s, top)) {
        if (IsSelected(store, s)) return true;
    }
    return false;
}

void ExpectSelectionMatchesDisplayOrder(const CTreeItemStore& store, const std::vector<Slot>& items) {
    std::vector<Slot> selected;
    for (Slot s : DisplayOrder(store)) {
        if (IsSelected(store, s)) selected.push_back(s);
    }
    ASSERT_EQ(store.GetShownSelectedCount(), selected.size());
    ASSERT_EQ(store.FirstShownSelected(), selected.empty() ? CTreeItemStore::kNil : selected.front());
    for (std::size_t i = 0; i < selected.size(); ++i) {
        const Slot next = i + 1 < selected.size() ? selected[i + 1] : CTreeItemStore::kNil;
        const Slot prev = i > 0 ? selected[i - 1] : CTreeItemStore::kNil;
        ASSERT_EQ(store.NextShownSelected(selected[i]), next);
        ASSERT_EQ(store.PrevShownSelected(selected[i]), prev);
    }
    for (Slot s : items) ASSERT_EQ(store.HasSelectedInSubtree(s), SubtreeHasSelected(store, s));
}

TEST(TreeRowsTest, RowOfAndAtRowAgreeWithTheDisplayOrderAfterRandomEdits) {
    CTreeItemStore store;
    std::mt19937 random(12345);
    std::vector<Slot> items;
    for (int step = 0; step < 3000; ++step) {
        const int action = static_cast<int>(random() % 12);
        const Slot pick = items.empty() ? CTreeItemStore::kNil : items[random() % items.size()];
        if (action < 5 || items.empty()) {
            // Insert, mostly under a few parents so that long sibling lists build up.
            const Slot parent =
                pick == CTreeItemStore::kNil || random() % 3 == 0 ? CTreeItemStore::kRoot : store.Parent(pick);
            const Slot s = store.Allocate(u"x");
            const Slot prev = random() % 4 == 0 ? CTreeItemStore::kNil : store.LastChild(parent);
            store.Link(s, parent, prev);
            items.push_back(s);
        } else if (action == 5) {
            store.SetExpanded(pick, !store.IsExpanded(pick));
        } else if (action == 6) {
            store.SetIntegral(pick, 1 + static_cast<int>(random() % 3));
        } else if (action == 7 && store.FirstChild(pick) == CTreeItemStore::kNil) {
            store.Unlink(pick);
            store.Free(pick);
            std::erase(items, pick);
        } else if (action == 8) {
            store.SortChildren(store.Parent(pick), [](Slot a, Slot b) { return a > b; });
        } else if (action == 9 && !items.empty()) {
            // Move a subtree under another item, as a drop or an undone delete does.
            const Slot target = items[random() % items.size()];
            if (!store.IsInSubtree(pick, target)) {
                store.Unlink(pick);
                store.Link(pick, target, store.LastChild(target));
            }
        } else if (action == 10) {
            store.SetState(pick, IsSelected(store, pick) ? 0 : TVIS_SELECTED, TVIS_SELECTED);
        } else if (action == 11 && store.FirstChild(pick) != CTreeItemStore::kNil) {
            // A subtree expanded or collapsed in steps of a few items, the counts right after each.
            CSubtreeExpansion expansion(store, pick, random() % 2 == 0);
            const bool bCheckEachStep = random() % 8 == 0;
            while (expansion.Step(1 + random() % 4)) {
                if (bCheckEachStep) {
                    ExpectRowsMatchDisplayOrder(store);
                    ExpectSelectionMatchesDisplayOrder(store, items);
                }
            }
        }
        // Halfway the store is cleared and filled again, with its counts back to their start.
        if (step == 1500) {
            store.Clear();
            items.clear();
        }
        if (step % 50 == 0) {
            SCOPED_TRACE(step);
            ExpectRowsMatchDisplayOrder(store);
            ExpectSelectionMatchesDisplayOrder(store, items);
            ExpectSiblingLinksAgree(store, items);
        }
    }
    ExpectRowsMatchDisplayOrder(store);
    ExpectSelectionMatchesDisplayOrder(store, items);
    ExpectSiblingLinksAgree(store, items);
    EXPECT_EQ(store.GetCount(), items.size());
}

TEST(TreeRowsTest, LabelsSurviveCompaction) {
    CTreeItemStore store;
    std::vector<Slot> items;
    for (int i = 0; i < 2000; ++i) {
        const Slot s = store.Allocate(std::u16string(100, static_cast<char16_t>(u'a' + i % 26)));
        store.Link(s, CTreeItemStore::kRoot, store.LastChild(CTreeItemStore::kRoot));
        items.push_back(s);
    }
    // Relabelling everything several times makes the old labels garbage and forces compactions.
    for (int round = 0; round < 5; ++round) {
        for (std::size_t i = 0; i < items.size(); ++i)
            store.SetText(items[i], std::u16string(60 + round, static_cast<char16_t>(u'A' + i % 26)));
    }
    for (std::size_t i = 0; i < items.size(); ++i)
        ASSERT_EQ(store.Text(items[i]), std::u16string(64, static_cast<char16_t>(u'A' + i % 26)));
    EXPECT_LT(store.GetAllocatedBytes(), 2000u * 64 * 2 * 3 + 4096u * 64 * 2);
}

TEST(TreeRowsTest, ATreeThatIsNotExpandedTakesOnlyItsRecordsAndLabels) {
    CTreeItemStore store;
    store.PinLabel(u"x");
    std::vector<Slot> parents;
    for (int i = 0; i < 100000; ++i) {
        const Slot parent = i % 100 == 0 ? CTreeItemStore::kRoot : parents.back();
        const Slot s = store.Allocate(u"x");
        store.Link(s, parent, store.LastChild(parent));
        if (i % 100 == 0) parents.push_back(s);
    }
    const std::size_t collapsed = store.GetAllocatedBytes();
    EXPECT_LT(collapsed, 100000u * 26u) << "a record and no counts for each item";
    for (Slot parent : parents) store.SetExpanded(parent, true);
    EXPECT_EQ(store.TotalRows(), 100000);
    EXPECT_GT(store.GetAllocatedBytes(), collapsed) << "expanded items count their rows beside the records";
    store.Clear();
    EXPECT_EQ(store.TotalRows(), 0);
    EXPECT_LE(store.GetAllocatedBytes(), collapsed);
}

TEST(TreeRowsTest, ExpandingASubtreeExpandsEveryItemWithChildrenAndNoLeaf) {
    CTreeItemStore store;
    const auto add = [&store](Slot parent) {
        const Slot s = store.Allocate(u"x");
        store.Link(s, parent, store.LastChild(parent));
        return s;
    };
    const Slot top = add(CTreeItemStore::kRoot);
    const Slot group = add(top);
    const Slot leaf = add(group);
    const Slot outside = add(CTreeItemStore::kRoot);
    add(outside);
    ExpandSubtree(store, top, true);
    EXPECT_EQ(store.State(top) & (TVIS_EXPANDED | TVIS_EXPANDEDONCE), TVIS_EXPANDED | TVIS_EXPANDEDONCE);
    EXPECT_TRUE(store.IsExpanded(group));
    EXPECT_FALSE(store.IsExpanded(leaf)) << "an item without children is not expanded";
    EXPECT_FALSE(store.IsExpanded(outside));
    EXPECT_EQ(store.TotalRows(), 4);
    ExpandSubtree(store, top, false);
    EXPECT_FALSE(store.IsExpanded(group));
    EXPECT_EQ(store.State(group) & TVIS_EXPANDEDONCE, TVIS_EXPANDEDONCE);
    EXPECT_EQ(store.TotalRows(), 2);

    // A change to the tree between two steps ends the expansion where it stands.
    CSubtreeExpansion expansion(store, top, true);
    ASSERT_TRUE(expansion.Step(1));
    store.SetText(leaf, u"renamed");
    EXPECT_FALSE(expansion.Step(100));
    EXPECT_FALSE(store.IsExpanded(top));
    EXPECT_EQ(store.TotalRows(), 2);
}

TEST(TreeRowsTest, APinnedLabelIsStoredOnceAndOutlivesCompactionsAndClears) {
    CTreeItemStore store;
    store.PinLabel(u"Attributes");
    const auto fill = [&store] {
        std::vector<Slot> items;
        for (int i = 0; i < 3000; ++i) {
            const Slot s = store.Allocate(i % 2 ? u"Attributes" : u"element with a long label of its own");
            store.Link(s, CTreeItemStore::kRoot, store.LastChild(CTreeItemStore::kRoot));
            items.push_back(s);
        }
        return items;
    };
    std::vector<Slot> items = fill();
    EXPECT_EQ(store.Text(items[1]).data(), store.Text(items[3]).data());
    // Relabelling the others makes garbage enough for compactions; the pinned copies stay shared.
    for (int round = 0; round < 4; ++round) {
        for (std::size_t i = 0; i < items.size(); i += 2) store.SetText(items[i], std::u16string(90, u'a' + round));
    }
    EXPECT_EQ(store.Text(items[1]), u"Attributes");
    EXPECT_EQ(store.Text(items[1]).data(), store.Text(items[2999]).data());
    EXPECT_EQ(store.Text(items[0]), std::u16string(90, u'd'));
    store.Clear();
    items = fill();
    EXPECT_EQ(store.Text(items[1]).data(), store.Text(items[3]).data());
    EXPECT_EQ(store.Text(items[3]), u"Attributes");
    EXPECT_NE(store.Text(items[0]).data(), store.Text(items[2]).data());
}

}  // namespace
