// The expansion or collapse of an item and every item below it that has children, done in steps
// so that a subtree of millions of items need not hold the interface in one piece. Every step
// leaves the store's counts right, so the tree may be painted between steps: an expansion opens
// the items bottom-up, each after all of its children (its rows are then whole when it opens, and
// its parent is still closed or counts them at once); a collapse closes the top first, so that
// nothing below it shows while the items below it close. O(items of the subtree) in all.
#pragma once

#include "platform/treeview/treeitemstore.h"

#include <chrono>
#include <cstddef>
#include <cstdint>

class CSubtreeExpansion {
public:
    using Slot = CTreeItemStore::Slot;

    // Expands (with TVIS_EXPANDEDONCE) or collapses the subtree of top, an item of store.
    CSubtreeExpansion(CTreeItemStore& store, Slot top, bool bExpand);

    // Handles up to nItems more items of the subtree; false once all are done, or once the
    // store's content changed since the last step (the rest is given up: the items it reached
    // stay as they are, and the store stays right).
    bool Step(std::size_t nItems);
    // Steps until the subtree is done or the time is up; false once it is done or given up.
    bool StepFor(std::chrono::steady_clock::duration budget);
    bool IsDone() const { return m_nCurrent == CTreeItemStore::kNil; }

private:
    // The first item of the expansion's order in the subtree of s: its deepest first descendant.
    Slot Deepest(Slot s) const;
    void Expand(Slot s);

    CTreeItemStore& m_store;
    const Slot m_nTop;
    const bool m_bExpand;
    Slot m_nCurrent;
    std::uint64_t m_nContentVersion;
};
