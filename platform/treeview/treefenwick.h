// Prefix sums over a fixed-length sequence of counts with O(log n) point updates and searches.
// The tree-item store uses one per long sibling list to find rows without walking the list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CFenwickTree {
public:
    // Builds the sums for values in O(n).
    void Build(const std::vector<std::int64_t>& values) {
        m_vecSums.assign(values.size() + 1, 0);
        for (std::size_t i = 1; i <= values.size(); ++i) {
            m_vecSums[i] += values[i - 1];
            const std::size_t parent = i + (i & (~i + 1));
            if (parent <= values.size()) m_vecSums[parent] += m_vecSums[i];
        }
    }
    std::size_t Size() const { return m_vecSums.empty() ? 0 : m_vecSums.size() - 1; }
    // Adds delta to the value at pos (0-based).
    void Add(std::size_t pos, std::int64_t delta) {
        for (std::size_t i = pos + 1; i < m_vecSums.size(); i += i & (~i + 1)) m_vecSums[i] += delta;
    }
    // Sum of the values before pos (0-based, exclusive).
    std::int64_t Prefix(std::size_t pos) const {
        std::int64_t sum = 0;
        for (std::size_t i = pos; i > 0; i -= i & (~i + 1)) sum += m_vecSums[i];
        return sum;
    }
    // The position whose value range holds target when values are laid end to end, with the sum
    // before it in *pBefore; Size() when target lies beyond the total. Values must not be negative.
    std::size_t Find(std::int64_t target, std::int64_t* pBefore) const {
        std::size_t pos = 0;
        std::int64_t before = 0;
        std::size_t step = 1;
        while (step * 2 < m_vecSums.size()) step *= 2;
        for (; step > 0; step /= 2) {
            const std::size_t next = pos + step;
            if (next < m_vecSums.size() && before + m_vecSums[next] <= target) {
                pos = next;
                before += m_vecSums[next];
            }
        }
        *pBefore = before;
        return pos;
    }

private:
    std::vector<std::int64_t> m_vecSums;  // 1-based
};
