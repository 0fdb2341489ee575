// The flat map from items to nodes against a standard map, through random sets, replacements and
// removals in a table small enough that runs of colliding keys form and are shifted back.
#include "view/itemnodemap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>

namespace {

HTREEITEM ItemNumber(std::uintptr_t n) { return reinterpret_cast<HTREEITEM>(n); }
TItemNodeMap::Node* NodeNumber(std::uintptr_t n) { return reinterpret_cast<TItemNodeMap::Node*>(n); }

TEST(ItemNodeMapTest, AgreesWithAStandardMapThroughRandomEdits) {
    TItemNodeMap map;
    std::unordered_map<HTREEITEM, TItemNodeMap::Node*> expected;
    std::mt19937 random(7);
    for (int step = 0; step < 20000; ++step) {
        // Few distinct keys, so that the table keeps filling and emptying around its growth points.
        const HTREEITEM hItem = ItemNumber(1 + random() % 300);
        if (random() % 3 == 0) {
            map.Erase(hItem);
            expected.erase(hItem);
        } else {
            TItemNodeMap::Node* pNode = NodeNumber(1 + random() % 1000);
            map.Set(hItem, pNode);
            expected[hItem] = pNode;
        }
        if (step % 500 == 0) {
            for (std::uintptr_t n = 1; n <= 300; ++n) {
                const auto it = expected.find(ItemNumber(n));
                ASSERT_EQ(map.Find(ItemNumber(n)), it == expected.end() ? nullptr : it->second) << step << " " << n;
            }
        }
        ASSERT_EQ(map.GetCount(), expected.size());
    }
    map.Reserve(100000);
    for (const auto& [hItem, pNode] : expected) EXPECT_EQ(map.Find(hItem), pNode);
    map.Clear();
    EXPECT_EQ(map.GetCount(), 0u);
    EXPECT_EQ(map.Find(ItemNumber(1)), nullptr);
}

}  // namespace
