#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The code units of a stretch of a file's bytes, in its encoding's unit size and byte order, for
// the save's scans of what the file wrote.
class TUnitView {
public:
    TUnitView(std::string_view bytes, std::size_t size, bool bigEndian)
        : m_bytes(bytes), m_size(size), m_bBigEndian(bigEndian) {}
    std::size_t Count() const { return m_bytes.size() / m_size; }
    char16_t At(std::size_t i) const {
        if (m_size == 1) {
            return static_cast<unsigned char>(m_bytes[i]);
        }
        const auto first = static_cast<unsigned char>(m_bytes[2 * i]);
        const auto second = static_cast<unsigned char>(m_bytes[2 * i + 1]);
        return static_cast<char16_t>(m_bBigEndian ? first << 8 | second : second << 8 | first);
    }
    bool StartsWith(std::size_t i, std::string_view ascii) const {
        if (i + ascii.size() > Count()) return false;
        for (std::size_t k = 0; k < ascii.size(); ++k) {
            if (At(i + k) != static_cast<unsigned char>(ascii[k])) return false;
        }
        return true;
    }
    // The unit after the first end at or after from, or npos.
    std::size_t Past(std::size_t from, std::string_view end) const {
        for (std::size_t i = from; i + end.size() <= Count(); ++i) {
            if (StartsWith(i, end)) return i + end.size();
        }
        return std::string_view::npos;
    }
    std::string Bytes(std::size_t from, std::size_t to) const {
        return std::string(m_bytes.substr(from * m_size, (to - from) * m_size));
    }

private:
    std::string_view m_bytes;
    std::size_t m_size;
    bool m_bBigEndian;
};
