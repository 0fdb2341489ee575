/*
 * Converts a null-terminated UTF-16 path into UTF-8, one code point at a time. A null or empty
 * path or an unpaired surrogate gives nullopt, so a caller never gets a partly converted path.
 */
#include "model/utf8path.h"

#include <string_view>

namespace {

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Expects a code point up to 0x10FFFF that is no surrogate; ToUtf8Path rules those out beforehand.
// U+20AC, for instance, takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t codePoint) {
    auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    if (codePoint < 0x80) {
        out += byte(codePoint);
    } else if (codePoint < 0x800) {
        out += byte(0xC0 | (codePoint >> 6));
        out += byte(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += byte(0xE0 | (codePoint >> 12));
        out += byte(0x80 | ((codePoint >> 6) & 0x3F));
        out += byte(0x80 | (codePoint & 0x3F));
    } else {
        out += byte(0xF0 | (codePoint >> 18));
        out += byte(0x80 | ((codePoint >> 12) & 0x3F));
        out += byte(0x80 | ((codePoint >> 6) & 0x3F));
        out += byte(0x80 | (codePoint & 0x3F));
    }
}

}  // namespace

std::optional<std::string> ToUtf8Path(const XMLCh* path) {
    if (!path || !*path) {
        return std::nullopt;
    }
    const std::u16string_view units(path);
    std::string utf8;
    utf8.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t codePoint = units[i];
        if (IsHighSurrogate(codePoint)) {
            // The end is tested first, so that units[i + 1] is not read past the last unit.
            if (i + 1 == units.size() || !IsLowSurrogate(units[i + 1])) {
                return std::nullopt;
            }
            // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600; ++i consumes the low
            // half.
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (units[++i] - 0xDC00);
        } else if (IsLowSurrogate(codePoint)) {
            return std::nullopt;
        }
        AppendUtf8(utf8, codePoint);
    }
    return utf8;
}
