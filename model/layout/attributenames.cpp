/*
 * Fills and moves the two-way storage of names. The count alone tells which union member is live,
 * so it is set before either is touched.
 */
#include "model/layout/attributenames.h"

#include <algorithm>

TAttributeNames::TAttributeNames(const std::vector<const XMLCh*>& names) : m_nCount(names.size()) {
    if (!IsInPlace()) m_pBlock = new const XMLCh*[m_nCount];
    std::copy(names.begin(), names.end(), IsInPlace() ? m_inPlace : m_pBlock);
}

TAttributeNames::TAttributeNames(TAttributeNames&& other) noexcept { TakeFrom(other); }

TAttributeNames& TAttributeNames::operator=(TAttributeNames&& other) noexcept {
    if (this != &other) {
        Free();
        TakeFrom(other);
    }
    return *this;
}

void TAttributeNames::TakeFrom(TAttributeNames& other) noexcept {
    m_nCount = other.m_nCount;
    if (IsInPlace()) {
        std::copy(other.m_inPlace, other.m_inPlace + m_nCount, m_inPlace);
    } else {
        m_pBlock = other.m_pBlock;
    }
    // A count of 0 makes other in place, so its destructor leaves the block now owned here.
    other.m_nCount = 0;
}
