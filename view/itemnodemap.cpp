#include "view/itemnodemap.h"

#include <cstdint>
#include <utility>

namespace {

constexpr std::size_t kMinimumSize = 64;

// Slots needed for nItems entries at most seven eighths full.
std::size_t SizeFor(std::size_t nItems) {
    std::size_t size = kMinimumSize;
    while (size - size / 8 < nItems + 1) size *= 2;
    return size;
}

}  // namespace

std::size_t TItemNodeMap::Hash(HTREEITEM hItem) {
    auto x = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(hItem));
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    return static_cast<std::size_t>(x);
}

std::size_t TItemNodeMap::SlotOf(HTREEITEM hItem) const {
    std::size_t i = Hash(hItem) & Mask();
    while (m_vecEntries[i].hItem && m_vecEntries[i].hItem != hItem) i = (i + 1) & Mask();
    return i;
}

TItemNodeMap::Node* TItemNodeMap::Find(HTREEITEM hItem) const {
    if (m_vecEntries.empty() || !hItem) return nullptr;
    return m_vecEntries[SlotOf(hItem)].pNode;
}

void TItemNodeMap::Set(HTREEITEM hItem, Node* pNode) {
    if (SizeFor(m_nCount) > m_vecEntries.size()) Rehash(SizeFor(m_nCount));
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
    for (std::size_t i = (hole + 1) & Mask(); m_vecEntries[i].hItem; i = (i + 1) & Mask()) {
        const std::size_t home = Hash(m_vecEntries[i].hItem) & Mask();
        if (((i - home) & Mask()) >= ((i - hole) & Mask())) {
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
