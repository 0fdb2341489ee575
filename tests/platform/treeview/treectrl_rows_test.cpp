// The row bookkeeping of the item store, checked against a plain walk of the display order after
// random edits, with sibling lists long enough to use the prefix-sum index.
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

TEST(TreeRowsTest, RowOfAndAtRowAgreeWithTheDisplayOrderAfterRandomEdits) {
    CTreeItemStore store;
    std::mt19937 random(12345);
    std::vector<Slot> items;
    for (int step = 0; step < 3000; ++step) {
        const int action = static_cast<int>(random() % 10);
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
            // Move a leaf under another item, as a drop does with a copy and a delete.
            const Slot target = items[random() % items.size()];
            if (store.FirstChild(pick) == CTreeItemStore::kNil && target != pick) {
                store.Unlink(pick);
                store.Link(pick, target, store.LastChild(target));
            }
        }
        if (step % 50 == 0) {
            SCOPED_TRACE(step);
            ExpectRowsMatchDisplayOrder(store);
        }
    }
    ExpectRowsMatchDisplayOrder(store);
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

}  // namespace
