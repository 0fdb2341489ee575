// Compact storage for the labels of tree items. Labels are copied, null-terminated and preceded by
// their length, into large pages that never move, so an item keeps only a pointer. A replaced or
// removed label leaves garbage behind; the owner compacts the arena when garbage outweighs the
// live text. Labels that very many items carry (group captions) can be pinned: each is stored once
// and every item with that text points at the one copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class CTreeLabelArena {
public:
    // Copies text and answers the stable, null-terminated copy; a pinned label's text answers its
    // one copy. The empty label costs nothing. Costs O(length), plus a comparison with each pinned
    // label of the same length.
    const char16_t* Store(std::u16string_view text);
    // The text of a label that Store answered. O(1).
    static std::u16string_view View(const char16_t* pszLabel);
    // Records that a label Store answered is no longer used.
    void Release(const char16_t* pszLabel);
    // Stores text once for all the labels that will carry it, until the arena ends. At most
    // kMaxPinned labels are pinned; further ones, and the empty label, are stored as usual.
    void Pin(std::u16string_view text);
    // Hands the pinned labels over to a fresh arena (a compaction's or a clear's).
    void TakePinnedFrom(CTreeLabelArena& other);
    // True when the space lost to released labels is large enough to be worth a compaction.
    bool NeedsCompaction() const;
    std::size_t GetLiveUnits() const { return m_nUnitsUsed - m_nUnitsGarbage; }
    std::size_t GetAllocatedBytes() const;

    static constexpr std::size_t kMaxPinned = 16;

private:
    static constexpr std::size_t kPageUnits = 32 * 1024;
    // Units in front of each label's text that hold its length.
    static constexpr std::size_t kLengthUnits = sizeof(std::uint32_t) / sizeof(char16_t);

    char16_t* AllocateShort(std::size_t nUnits);
    char16_t* AllocateLong(std::size_t nUnits);
    static const char16_t* Write(char16_t* pTarget, std::u16string_view text);
    const char16_t* FindPinned(std::u16string_view text) const;
    bool IsPinned(const char16_t* pszLabel) const;

    std::vector<std::unique_ptr<char16_t[]>> m_vecPages;
    std::vector<std::unique_ptr<char16_t[]>> m_vecLongLabels;
    std::vector<std::unique_ptr<char16_t[]>> m_vecPinned;
    std::size_t m_nPageFree = 0;  // units left in the last ordinary page
    char16_t* m_pPageNext = nullptr;
    std::size_t m_nUnitsUsed = 0;
    std::size_t m_nUnitsGarbage = 0;
    std::size_t m_nUnitsAllocated = 0;
};
