// Compact storage for the labels of tree items. Labels are copied, null-terminated, into large
// pages that never move, so an item keeps only a pointer and a length. A replaced or removed label
// leaves garbage behind; the owner compacts the arena when garbage outweighs the live text.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

class CTreeLabelArena {
public:
    // Copies text and answers the stable, null-terminated copy. The empty label costs nothing.
    const char16_t* Store(std::u16string_view text);
    // Records that a label of nLength code units is no longer used.
    void Release(std::size_t nLength);
    // True when the space lost to released labels is large enough to be worth a compaction.
    bool NeedsCompaction() const;
    std::size_t GetLiveUnits() const { return m_nUnitsUsed - m_nUnitsGarbage; }
    std::size_t GetAllocatedBytes() const;

private:
    static constexpr std::size_t kPageUnits = 32 * 1024;

    char16_t* AllocateShort(std::size_t nUnits);
    char16_t* AllocateLong(std::size_t nUnits);

    std::vector<std::unique_ptr<char16_t[]>> m_vecPages;
    std::vector<std::unique_ptr<char16_t[]>> m_vecLongLabels;
    std::size_t m_nPageFree = 0;  // units left in the last ordinary page
    char16_t* m_pPageNext = nullptr;
    std::size_t m_nUnitsUsed = 0;
    std::size_t m_nUnitsGarbage = 0;
    std::size_t m_nUnitsAllocated = 0;
};
