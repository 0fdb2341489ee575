#include "base/utfconversion.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>

void AppendUtf8(std::string& bytes, char32_t codePoint) {
    std::uint8_t units[U8_MAX_LENGTH];
    std::int32_t length = 0;
    U8_APPEND_UNSAFE(units, length, static_cast<UChar32>(codePoint));
    bytes.append(reinterpret_cast<const char*>(units), static_cast<std::size_t>(length));
}

void AppendUtf16(std::u16string& text, char32_t codePoint) {
    if (codePoint >= 0x10000) {
        text += HighSurrogateOf(codePoint);
        text += LowSurrogateOf(codePoint);
    } else {
        text += static_cast<char16_t>(codePoint);
    }
}

namespace {

// ICU's macros index with 32-bit integers, so a longer text is walked in windows of at most
// kWindow units. A window that is not the last stops a longest sequence short of its end, so that
// no character is cut in two, and the next one starts where it stopped.
constexpr std::size_t kWindow = std::size_t{1} << 30;

// Calls decode(units, length, stop) on each window; decode walks from 0 while below stop and
// answers where it got, or -1 to give up (then so does this, answering false).
template <typename Unit, typename Decode>
bool WalkInWindows(const Unit* units, std::size_t size, std::int32_t longestSequence, Decode decode) {
    for (std::size_t offset = 0; offset < size;) {
        const std::size_t window = std::min(size - offset, kWindow);
        const auto length = static_cast<std::int32_t>(window);
        const std::int32_t stop = offset + window == size ? length : length - longestSequence;
        const std::int32_t reached = decode(units + offset, length, stop);
        if (reached < 0) {
            return false;
        }
        offset += static_cast<std::size_t>(reached);
    }
    return true;
}

}  // namespace

std::optional<std::u16string> Utf16FromUtf8(std::string_view bytes, EInvalidUnits rule) {
    std::u16string text;
    text.reserve(bytes.size());
    const auto decode = [&](const std::uint8_t* units, std::int32_t length, std::int32_t stop) {
        std::int32_t i = 0;
        while (i < stop) {
            const std::int32_t start = i;
            UChar32 codePoint = 0;
            U8_NEXT(units, i, length, codePoint);
            if (codePoint >= 0) {
                AppendUtf16(text, static_cast<char32_t>(codePoint));
                continue;
            }
            if (rule == EInvalidUnits::Refuse) {
                return -1;
            }
            // One byte at a time, so that the next byte starts afresh.
            i = start + 1;
            text += rule == EInvalidUnits::Latin1 ? static_cast<char16_t>(units[start]) : u'\uFFFD';
        }
        return i;
    };
    if (!WalkInWindows(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), U8_MAX_LENGTH, decode)) {
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> Utf8FromUtf16(std::u16string_view text, EInvalidUnits rule) {
    std::string bytes;
    bytes.reserve(text.size());
    const auto encode = [&](const UChar* units, std::int32_t length, std::int32_t stop) {
        std::int32_t i = 0;
        while (i < stop) {
            UChar32 codePoint = 0;
            U16_NEXT(units, i, length, codePoint);
            if (U_IS_SURROGATE(codePoint)) {
                if (rule == EInvalidUnits::Refuse) {
                    return -1;
                }
                codePoint = 0xFFFD;
            }
            AppendUtf8(bytes, static_cast<char32_t>(codePoint));
        }
        return i;
    };
    if (!WalkInWindows(reinterpret_cast<const UChar*>(text.data()), text.size(), U16_MAX_LENGTH, encode)) {
        return std::nullopt;
    }
    return bytes;
}

std::u16string Utf16ReplacingInvalid(std::string_view bytes) {
    return *Utf16FromUtf8(bytes, EInvalidUnits::ReplacementCharacter);
}

std::string Utf8ReplacingInvalid(std::u16string_view text) {
    return *Utf8FromUtf16(text, EInvalidUnits::ReplacementCharacter);
}
