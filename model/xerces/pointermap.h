#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A map from object addresses to values, for the DOM's millions of nodes: open addressing with
// linear probing in a table of a power of two at most half full, keys and value indices in flat
// arrays, values in one vector in the order they came. Entries are never taken out (a value can
// be emptied instead). Costs: Find and operator[] O(1) expected, one or two cache lines; growing
// rehashes the keys only. A reference to a value stays valid until the next insertion.
template <typename Value>
class TPointerMap {
public:
    Value* Find(const void* key) { return const_cast<Value*>(static_cast<const TPointerMap*>(this)->Find(key)); }
    const Value* Find(const void* key) const {
        if (m_keys.empty()) return nullptr;
        for (std::size_t i = Hash(key) & Mask();; i = (i + 1) & Mask()) {
            if (m_keys[i] == key) return &m_values[m_indices[i]];
            if (!m_keys[i]) return nullptr;
        }
    }
    // The value of key, made empty when there was none.
    Value& operator[](const void* key) {
        if (Value* found = Find(key)) return *found;
        if (2 * (m_values.size() + 1) > m_keys.size()) Grow();
        Place(key, static_cast<std::uint32_t>(m_values.size()));
        return m_values.emplace_back();
    }
    bool Empty() const { return m_values.empty(); }
    // Gives back the room the values kept for more; references to them go as on an insertion.
    void ShrinkToFit() { m_values.shrink_to_fit(); }
    void Clear() {
        m_keys.clear();
        m_indices.clear();
        m_values.clear();
    }

private:
    static std::size_t Hash(const void* key) {
        auto x = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdULL;
        x ^= x >> 33;
        return static_cast<std::size_t>(x);
    }
    std::size_t Mask() const { return m_keys.size() - 1; }
    void Place(const void* key, std::uint32_t index) {
        std::size_t i = Hash(key) & Mask();
        while (m_keys[i]) i = (i + 1) & Mask();
        m_keys[i] = key;
        m_indices[i] = index;
    }
    void Grow() {
        const std::vector<const void*> keys = std::move(m_keys);
        const std::vector<std::uint32_t> indices = std::move(m_indices);
        const std::size_t size = keys.empty() ? 64 : 2 * keys.size();
        m_keys.assign(size, nullptr);
        m_indices.assign(size, 0);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i]) Place(keys[i], indices[i]);
        }
    }

    std::vector<const void*> m_keys;
    std::vector<std::uint32_t> m_indices;
    std::vector<Value> m_values;
};
