#include "view/itemnodemap.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

constexpr std::size_t kMinimumSize = 64;

// Slots needed for nItems entries at most seven eighths full.
std::size_t SizeFor(std::size_t nItems) { return std::max(kMinimumSize, (nItems + 1) + (nItems + 1) / 7 + 1); }

}  // namespace

std::size_t TItemNodeMap::Hash(HTREEITEM hItem) {
    auto x = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(hItem));
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    return static_cast<std::size_t>(x);
}

std::size_t TItemNodeMap::HomeOf(HTREEITEM hItem) const {
    // The hash's high half scaled to the table's size, which need not be a power of two (and stays
    // below 2^32 slots).
    const std::uint64_t high = static_cast<std::uint64_t>(Hash(hItem)) >> 32;
    return static_cast<std::size_t>((high * m_vecEntries.size()) >> 32);
}

std::size_t TItemNodeMap::SlotOf(HTREEITEM hItem) const {
    std::size_t i = HomeOf(hItem);
    while (m_vecEntries[i].hItem && m_vecEntries[i].hItem != hItem) i = After(i);
    return i;
}

TItemNodeMap::Node* TItemNodeMap::Find(HTREEITEM hItem) const {
    if (m_vecEntries.empty() || !hItem) return nullptr;
    return m_vecEntries[SlotOf(hItem)].pNode;
}

void TItemNodeMap::Set(HTREEITEM hItem, Node* pNode) {
    // Grows by half at least, so that a run of Sets rehashes a few times only.
    if (SizeFor(m_nCount) > m_vecEntries.size())
        Rehash(std::max(SizeFor(m_nCount), m_vecEntries.size() + m_vecEntries.size() / 2));
    TEntry& entry = m_vecEntries[SlotOf(hItem)];
    if (!entry.hItem) ++m_nCount;
    entry = {hItem, pNode};
}

void TItemNodeMap::Erase(HTREEITEM hItem) {
    if (m_vecEntries.empty() || !hItem) return;
    std::size_t hole = SlotOf(hItem);
    if (!m_vecEntries[hole].hItem) return;
    --m_nCount;
    // Entries after the hole whose home lies at or before it move back into it.
    for (std::size_t i = After(hole); m_vecEntries[i].hItem; i = After(i)) {
        const std::size_t home = HomeOf(m_vecEntries[i].hItem);
        if (Distance(home, i) >= Distance(hole, i)) {
            m_vecEntries[hole] = m_vecEntries[i];
            hole = i;
        }
    }
    m_vecEntries[hole] = TEntry{};
}

void TItemNodeMap::Reserve(std::size_t nItems) {
    if (SizeFor(nItems) > m_vecEntries.size()) Rehash(SizeFor(nItems));
}

void TItemNodeMap::Clear() {
    m_vecEntries.clear();
    m_vecEntries.shrink_to_fit();
    m_nCount = 0;
}

void TItemNodeMap::Rehash(std::size_t nSize) {
    std::vector<TEntry> old = std::exchange(m_vecEntries, std::vector<TEntry>(nSize));
    for (const TEntry& entry : old) {
        if (entry.hItem) m_vecEntries[SlotOf(entry.hItem)] = entry;
    }
}
