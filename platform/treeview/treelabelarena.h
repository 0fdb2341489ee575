// Compact storage for the labels of tree items. Labels are copied, without a terminator, preceded by
// their length (one code unit in the shared pages, whose labels are short; two for a long label's
// block of its own), into large pages that never move, so an item keeps only a 32-bit reference to
// its label. A replaced or removed label leaves garbage behind; the owner compacts the arena when
// garbage outweighs the live text. Labels that very many items carry (group captions) can be
// pinned: each is stored once and every item with that text refers to the one copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class CTreeLabelArena {
public:
    // Refers to a stored label; kEmptyLabel is the empty one, which costs nothing.
    using LabelRef = std::uint32_t;
    static constexpr LabelRef kEmptyLabel = 0;

    // Copies text and answers its reference; a pinned label's text answers its one copy. Costs
    // O(length), plus a comparison with each pinned label of the same length.
    LabelRef Store(std::u16string_view text);
    // The text of a stored label, valid while the label is stored; it is not null-terminated. O(1).
    std::u16string_view View(LabelRef label) const;
    // True for the reference of a pinned label, which stays the same from arena to arena.
    static bool IsPinned(LabelRef label) { return (label & (kBlockBit | kPinnedBit)) == (kBlockBit | kPinnedBit); }
    // Records that a stored label is no longer used.
    void Release(LabelRef label);
    // Stores text once for all the labels that will carry it, until the arena ends. At most
    // kMaxPinned labels are pinned; further ones, and the empty label, are stored as usual.
    void Pin(std::u16string_view text);
    // Hands the pinned labels over to a fresh arena (a compaction's or a clear's); their
    // references stay the same.
    void TakePinnedFrom(CTreeLabelArena& other);
    // True when the space lost to released labels is large enough to be worth a compaction.
    bool NeedsCompaction() const;
    std::size_t GetAllocatedBytes() const;

    static constexpr std::size_t kMaxPinned = 16;

private:
    static constexpr std::size_t kPageShift = 15;
    static constexpr std::size_t kPageUnits = std::size_t{1} << kPageShift;
    static constexpr std::size_t kMaxPages = (std::size_t{1} << 16) - 1;  // short references below bit 31
    // Units in front of a label's text that hold its length: in a shared page, and in a block.
    static constexpr std::size_t kShortLengthUnits = 1;
    static constexpr std::size_t kLengthUnits = sizeof(std::uint32_t) / sizeof(char16_t);
    // The longest label a shared page takes; its length fits in one unit.
    static constexpr std::size_t kMaxShortUnits = kPageUnits / 4;
    // A reference with bit 31 set names a block of its own: a long label, or with bit 30 a pinned one.
    static constexpr LabelRef kBlockBit = 0x80000000u;
    static constexpr LabelRef kPinnedBit = 0x40000000u;

    LabelRef StoreShort(std::u16string_view text, std::size_t nUnits);
    LabelRef StoreBlock(std::u16string_view text, std::size_t nUnits);
    static void Write(char16_t* pTarget, std::u16string_view text);
    static void WriteShort(char16_t* pTarget, std::u16string_view text);
    static std::u16string_view ViewAt(const char16_t* pTarget);
    static std::u16string_view ViewShortAt(const char16_t* pTarget) { return {pTarget + kShortLengthUnits, *pTarget}; }
    static std::size_t UnitsOf(LabelRef label, std::size_t nLength) {
        return nLength + ((label & kBlockBit) ? kLengthUnits : kShortLengthUnits);
    }
    const char16_t* Locate(LabelRef label) const;
    LabelRef FindPinned(std::u16string_view text) const;

    std::vector<std::unique_ptr<char16_t[]>> m_vecPages;
    std::vector<std::unique_ptr<char16_t[]>> m_vecBlocks;
    std::vector<std::unique_ptr<char16_t[]>> m_vecPinned;
    std::size_t m_nPageUsed = kPageUnits;  // units taken in the last page
    std::size_t m_nUnitsUsed = 0;
    std::size_t m_nUnitsGarbage = 0;
    std::size_t m_nUnitsAllocated = 0;
};
