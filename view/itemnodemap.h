// A map from tree items to DOM nodes for the millions of element items of a large tree: open
// addressing with linear probing in one flat table of key and value pairs, of any size (a hash is
// scaled to it) and at most seven eighths full; a removal shifts the entries after it back, so no
// tombstones build up. Costs: Find, Set and Erase O(1) expected, one or two cache lines; 16 bytes
// per slot, so about 18 bytes per entry when reserved for the count it will hold.
#pragma once

#include "platform/treeview/treetypes.h"

#include <cstddef>
#include <vector>

namespace xercesc_3_2 {
class DOMNode;
}

class TItemNodeMap {
public:
    using Node = xercesc_3_2::DOMNode;

    // The node of hItem, or null.
    Node* Find(HTREEITEM hItem) const;
    // Maps hItem (not null) to pNode (not null), replacing what it had.
    void Set(HTREEITEM hItem, Node* pNode);
    void Erase(HTREEITEM hItem);
    // Makes room for nItems entries, so that filling that many never grows the table.
    void Reserve(std::size_t nItems);
    void Clear();
    std::size_t GetCount() const { return m_nCount; }
    // Calls visit(hItem, pNode) for each entry, in no particular order. O(table size).
    template <class Visit>
    void ForEach(Visit&& visit) const {
        for (const TEntry& entry : m_vecEntries) {
            if (entry.hItem) visit(entry.hItem, entry.pNode);
        }
    }

private:
    struct TEntry {
        HTREEITEM hItem = nullptr;
        Node* pNode = nullptr;
    };

    static std::size_t Hash(HTREEITEM hItem);
    // The slot where hItem's probe starts.
    std::size_t HomeOf(HTREEITEM hItem) const;
    std::size_t After(std::size_t i) const { return i + 1 == m_vecEntries.size() ? 0 : i + 1; }
    // Steps of the probe from slot from on to slot to, round the end of the table.
    std::size_t Distance(std::size_t from, std::size_t to) const {
        return to >= from ? to - from : to + m_vecEntries.size() - from;
    }
    // The slot holding hItem, or the empty slot where it would go.
    std::size_t SlotOf(HTREEITEM hItem) const;
    // Rebuilds the table with nSize slots.
    void Rehash(std::size_t nSize);

    std::vector<TEntry> m_vecEntries;
    std::size_t m_nCount = 0;
};
