#include "platform/treeview/treelabelarena.h"

#include <algorithm>
#include <cstring>

namespace {

// The empty label: a zero length, then the terminator.
const char16_t s_szEmpty[3] = {0, 0, 0};

const char16_t* EmptyLabel() { return s_szEmpty + 2; }

}  // namespace

std::u16string_view CTreeLabelArena::View(const char16_t* pszLabel) {
    std::uint32_t nLength = 0;
    std::memcpy(&nLength, pszLabel - kLengthUnits, sizeof nLength);
    return {pszLabel, nLength};
}

const char16_t* CTreeLabelArena::Write(char16_t* pTarget, std::u16string_view text) {
    const auto nLength = static_cast<std::uint32_t>(text.size());
    std::memcpy(pTarget, &nLength, sizeof nLength);
    char16_t* pText = pTarget + kLengthUnits;
    std::copy(text.begin(), text.end(), pText);
    pText[text.size()] = 0;
    return pText;
}

const char16_t* CTreeLabelArena::Store(std::u16string_view text) {
    if (text.empty()) return EmptyLabel();
    if (const char16_t* pPinned = FindPinned(text)) return pPinned;
    const std::size_t nUnits = text.size() + 1 + kLengthUnits;
    char16_t* pTarget = nUnits > kPageUnits / 4 ? AllocateLong(nUnits) : AllocateShort(nUnits);
    m_nUnitsUsed += nUnits;
    return Write(pTarget, text);
}

char16_t* CTreeLabelArena::AllocateShort(std::size_t nUnits) {
    if (m_nPageFree < nUnits) {
        // Labels are copied in before they are read, so the page is left uncleared.
        m_vecPages.push_back(std::make_unique_for_overwrite<char16_t[]>(kPageUnits));
        m_pPageNext = m_vecPages.back().get();
        m_nPageFree = kPageUnits;
        m_nUnitsAllocated += kPageUnits;
    }
    char16_t* pTarget = m_pPageNext;
    m_pPageNext += nUnits;
    m_nPageFree -= nUnits;
    return pTarget;
}

char16_t* CTreeLabelArena::AllocateLong(std::size_t nUnits) {
    // A long label gets a block of its own so that it wastes no part of a shared page.
    m_vecLongLabels.push_back(std::make_unique_for_overwrite<char16_t[]>(nUnits));
    m_nUnitsAllocated += nUnits;
    return m_vecLongLabels.back().get();
}

void CTreeLabelArena::Release(const char16_t* pszLabel) {
    const std::size_t nLength = View(pszLabel).size();
    if (nLength == 0 || IsPinned(pszLabel)) return;
    m_nUnitsGarbage += nLength + 1 + kLengthUnits;
}

void CTreeLabelArena::Pin(std::u16string_view text) {
    if (text.empty() || m_vecPinned.size() >= kMaxPinned || FindPinned(text)) return;
    m_vecPinned.push_back(std::make_unique_for_overwrite<char16_t[]>(text.size() + 1 + kLengthUnits));
    Write(m_vecPinned.back().get(), text);
}

void CTreeLabelArena::TakePinnedFrom(CTreeLabelArena& other) { m_vecPinned = std::move(other.m_vecPinned); }

const char16_t* CTreeLabelArena::FindPinned(std::u16string_view text) const {
    for (const auto& pinned : m_vecPinned) {
        const char16_t* pszText = pinned.get() + kLengthUnits;
        if (View(pszText) == text) return pszText;
    }
    return nullptr;
}

bool CTreeLabelArena::IsPinned(const char16_t* pszLabel) const {
    return std::any_of(m_vecPinned.begin(), m_vecPinned.end(),
                       [pszLabel](const auto& pinned) { return pinned.get() + kLengthUnits == pszLabel; });
}

bool CTreeLabelArena::NeedsCompaction() const {
    return m_nUnitsGarbage > 4 * kPageUnits && m_nUnitsGarbage > m_nUnitsUsed / 2;
}

std::size_t CTreeLabelArena::GetAllocatedBytes() const { return m_nUnitsAllocated * sizeof(char16_t); }
