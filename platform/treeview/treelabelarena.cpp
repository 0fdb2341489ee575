/*
 * Copies label text into shared pages, or into a block of its own when it is long or the pages run
 * out, and answers 32-bit references that hold positions instead of pointers. Store picks the
 * place and counts the units; View finds it again through Locate and reads the length in front of
 * the text. Release only counts garbage. When the owner moves to a fresh arena, TakePinnedFrom
 * comes before the copying, so that Store finds the pinned texts again.
 */
#include "platform/treeview/treelabelarena.h"

#include <algorithm>
#include <cstring>

void CTreeLabelArena::Write(char16_t* pTarget, std::u16string_view text) {
    const auto nLength = static_cast<std::uint32_t>(text.size());
    std::memcpy(pTarget, &nLength, sizeof nLength);
    char16_t* pText = pTarget + kLengthUnits;
    std::copy(text.begin(), text.end(), pText);
}

void CTreeLabelArena::WriteShort(char16_t* pTarget, std::u16string_view text) {
    pTarget[0] = static_cast<char16_t>(text.size());
    char16_t* pText = pTarget + kShortLengthUnits;
    std::copy(text.begin(), text.end(), pText);
}

std::u16string_view CTreeLabelArena::ViewAt(const char16_t* pTarget) {
    std::uint32_t nLength = 0;
    std::memcpy(&nLength, pTarget, sizeof nLength);
    return {pTarget + kLengthUnits, nLength};
}

const char16_t* CTreeLabelArena::Locate(LabelRef label) const {
    if (label & kBlockBit) {
        const std::size_t index = label & ~(kBlockBit | kPinnedBit);
        return (label & kPinnedBit) ? m_vecPinned[index].get() : m_vecBlocks[index].get();
    }
    // Undoes the + 1 of StoreShort: reference 65547 gives unit 65546, which is page 2, offset 10.
    const std::size_t unit = label - 1;
    return m_vecPages[unit >> kPageShift].get() + (unit & (kPageUnits - 1));
}

std::u16string_view CTreeLabelArena::View(LabelRef label) const {
    if (label == kEmptyLabel) return std::u16string_view(u"", 0);
    return (label & kBlockBit) ? ViewAt(Locate(label)) : ViewShortAt(Locate(label));
}

CTreeLabelArena::LabelRef CTreeLabelArena::Store(std::u16string_view text) {
    if (text.empty()) return kEmptyLabel;
    if (const LabelRef pinned = FindPinned(text)) return pinned;
    // The limit is 8192 units, so a text of 8191 still goes into a page and one of 8192 takes a
    // block of 8194.
    if (text.size() + kShortLengthUnits > kMaxShortUnits) {
        const std::size_t nUnits = text.size() + kLengthUnits;
        m_nUnitsUsed += nUnits;
        return StoreBlock(text, nUnits);
    }
    const std::size_t nUnits = text.size() + kShortLengthUnits;
    m_nUnitsUsed += nUnits;
    return StoreShort(text, nUnits);
}

CTreeLabelArena::LabelRef CTreeLabelArena::StoreShort(std::u16string_view text, std::size_t nUnits) {
    if (kPageUnits - m_nPageUsed < nUnits) {
        // Past the pages that short references reach, every label gets a block of its own.
        if (m_vecPages.size() == kMaxPages) {
            // Store has counted a one-unit length, but a block has two, and Release will count two
            // as garbage.
            m_nUnitsUsed += kLengthUnits - kShortLengthUnits;
            return StoreBlock(text, text.size() + kLengthUnits);
        }
        // Labels are copied in before they are read, so the page is left uncleared.
        m_vecPages.push_back(std::make_unique_for_overwrite<char16_t[]>(kPageUnits));
        m_nPageUsed = 0;
        m_nUnitsAllocated += kPageUnits;
    }
    const std::size_t unit = ((m_vecPages.size() - 1) << kPageShift) + m_nPageUsed;
    WriteShort(m_vecPages.back().get() + m_nPageUsed, text);
    m_nPageUsed += nUnits;
    // The + 1 keeps the very first label from getting 0, the empty reference.
    return static_cast<LabelRef>(unit + 1);
}

CTreeLabelArena::LabelRef CTreeLabelArena::StoreBlock(std::u16string_view text, std::size_t nUnits) {
    // A long label gets a block of its own so that it wastes no part of a shared page.
    m_vecBlocks.push_back(std::make_unique_for_overwrite<char16_t[]>(nUnits));
    Write(m_vecBlocks.back().get(), text);
    m_nUnitsAllocated += nUnits;
    return kBlockBit | static_cast<LabelRef>(m_vecBlocks.size() - 1);
}

void CTreeLabelArena::Release(LabelRef label) {
    if (label == kEmptyLabel || IsPinned(label)) return;
    // The length is read from storage, so a label is released once, while it is still stored.
    m_nUnitsGarbage += UnitsOf(label, View(label).size());
}

void CTreeLabelArena::Pin(std::u16string_view text) {
    if (text.empty() || m_vecPinned.size() >= kMaxPinned || FindPinned(text)) return;
    m_vecPinned.push_back(std::make_unique_for_overwrite<char16_t[]>(text.size() + kLengthUnits));
    Write(m_vecPinned.back().get(), text);
}

void CTreeLabelArena::TakePinnedFrom(CTreeLabelArena& other) { m_vecPinned = std::move(other.m_vecPinned); }

CTreeLabelArena::LabelRef CTreeLabelArena::FindPinned(std::u16string_view text) const {
    for (std::size_t i = 0; i < m_vecPinned.size(); ++i) {
        if (ViewAt(m_vecPinned[i].get()) == text) return kBlockBit | kPinnedBit | static_cast<LabelRef>(i);
    }
    // This can stand for "not found" because a pinned reference has its top two bits set.
    return kEmptyLabel;
}

bool CTreeLabelArena::NeedsCompaction() const {
    // Garbage must exceed 131072 units and also half of all units ever stored, since Release does
    // not lower m_nUnitsUsed. With 300000 used, 150001 is enough.
    return m_nUnitsGarbage > 4 * kPageUnits && m_nUnitsGarbage > m_nUnitsUsed / 2;
}

std::size_t CTreeLabelArena::GetAllocatedBytes() const { return m_nUnitsAllocated * sizeof(char16_t); }
