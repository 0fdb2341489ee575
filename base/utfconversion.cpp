#include "base/utfconversion.h"

#include <unicode/utf16.h>
#include <unicode/utf8.h>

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

std::optional<std::u16string> Utf16FromUtf8(std::string_view bytes, EInvalidUnits rule) {
    const auto* units = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const auto length = static_cast<std::int32_t>(bytes.size());
    std::u16string text;
    text.reserve(bytes.size());
    for (std::int32_t i = 0; i < length;) {
        const std::int32_t start = i;
        UChar32 codePoint = 0;
        U8_NEXT(units, i, length, codePoint);
        if (codePoint >= 0) {
            AppendUtf16(text, static_cast<char32_t>(codePoint));
            continue;
        }
        if (rule == EInvalidUnits::Refuse) {
            return std::nullopt;
        }
        // One byte at a time, so that the next byte starts afresh.
        i = start + 1;
        text += rule == EInvalidUnits::Latin1 ? static_cast<char16_t>(units[start]) : u'\uFFFD';
    }
    return text;
}

std::optional<std::string> Utf8FromUtf16(std::u16string_view text, EInvalidUnits rule) {
    const auto* units = reinterpret_cast<const UChar*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::string bytes;
    bytes.reserve(text.size());
    for (std::int32_t i = 0; i < length;) {
        UChar32 codePoint = 0;
        U16_NEXT(units, i, length, codePoint);
        if (U_IS_SURROGATE(codePoint)) {
            if (rule == EInvalidUnits::Refuse) {
                return std::nullopt;
            }
            codePoint = 0xFFFD;
        }
        AppendUtf8(bytes, static_cast<char32_t>(codePoint));
    }
    return bytes;
}

std::u16string Utf16ReplacingInvalid(std::string_view bytes) {
    return *Utf16FromUtf8(bytes, EInvalidUnits::ReplacementCharacter);
}

std::string Utf8ReplacingInvalid(std::u16string_view text) {
    return *Utf8FromUtf16(text, EInvalidUnits::ReplacementCharacter);
}
