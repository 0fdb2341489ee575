#include "platform/treeview/treelabelarena.h"

#include <algorithm>

namespace {

const char16_t s_szEmpty[1] = {0};

}  // namespace

const char16_t* CTreeLabelArena::Store(std::u16string_view text) {
    if (text.empty()) return s_szEmpty;
    const std::size_t nUnits = text.size() + 1;
    char16_t* pTarget = nUnits > kPageUnits / 4 ? AllocateLong(nUnits) : AllocateShort(nUnits);
    std::copy(text.begin(), text.end(), pTarget);
    pTarget[text.size()] = 0;
    m_nUnitsUsed += nUnits;
    return pTarget;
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

void CTreeLabelArena::Release(std::size_t nLength) {
    if (nLength == 0) return;
    m_nUnitsGarbage += nLength + 1;
}

bool CTreeLabelArena::NeedsCompaction() const {
    return m_nUnitsGarbage > 4 * kPageUnits && m_nUnitsGarbage > m_nUnitsUsed / 2;
}

std::size_t CTreeLabelArena::GetAllocatedBytes() const { return m_nUnitsAllocated * sizeof(char16_t); }
