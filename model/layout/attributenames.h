#pragma once

#include <cstddef>
#include <vector>

#include <xercesc/util/XercesDefs.hpp>

// The names of an element's attributes in the order its start tag has them, as an attribute
// order entry holds them: up to four in place, more in one block of their own. Most start tags
// out of the DOM's order have four attributes or fewer, so their entries cost no allocation.
// Costs: 40 bytes, plus one pointer a name when there are more than four.
class TAttributeNames {
public:
    TAttributeNames() = default;
    explicit TAttributeNames(const std::vector<const XMLCh*>& names);
    ~TAttributeNames() { Free(); }
    TAttributeNames(TAttributeNames&& other) noexcept;
    TAttributeNames& operator=(TAttributeNames&& other) noexcept;
    TAttributeNames(const TAttributeNames&) = delete;
    TAttributeNames& operator=(const TAttributeNames&) = delete;

    std::size_t size() const { return m_nCount; }
    bool empty() const { return m_nCount == 0; }
    const XMLCh* const* begin() const { return IsInPlace() ? m_inPlace : m_pBlock; }
    const XMLCh* const* end() const { return begin() + m_nCount; }
    void clear() {
        Free();
        m_nCount = 0;
    }

private:
    static constexpr std::size_t kInPlace = 4;

    bool IsInPlace() const { return m_nCount <= kInPlace; }
    void Free() {
        if (!IsInPlace()) delete[] m_pBlock;
    }
    void TakeFrom(TAttributeNames& other) noexcept;

    // The names stand in m_inPlace while there are at most kInPlace of them, in m_pBlock otherwise.
    union {
        const XMLCh* m_inPlace[kInPlace] = {};
        const XMLCh** m_pBlock;
    };
    std::size_t m_nCount = 0;
};
