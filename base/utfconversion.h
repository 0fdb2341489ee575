// The one conversion between UTF-8 and UTF-16 text, and the tests of UTF-16 code units, for every
// layer. What becomes of input that is not valid UTF-8 or UTF-16 is the caller's choice, by name:
// file paths refuse it (no file has such a name), text for a person shows U+FFFD in its place, and
// names the system handed over keep each stray byte as the Latin-1 character of that value, so that
// two different byte strings never come back as the same text. Each conversion walks its input once
// and allocates only its answer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// What a conversion does with a byte sequence that is no UTF-8 (a stray trail byte, a sequence cut
// short, an overlong form, an encoded surrogate, a code point above U+10FFFF) or a UTF-16 surrogate
// without its partner. Latin-1 takes one byte at a time; from UTF-16 it stands for the U+FFFD rule.
enum class EInvalidUnits { Refuse, ReplacementCharacter, Latin1 };

// UTF-8 to UTF-16; nothing only under Refuse, when bytes hold an invalid sequence.
std::optional<std::u16string> Utf16FromUtf8(std::string_view bytes, EInvalidUnits rule);

// UTF-16 to UTF-8; nothing only under Refuse, when text holds a lone surrogate.
std::optional<std::string> Utf8FromUtf16(std::u16string_view text, EInvalidUnits rule);

// The conversions under the U+FFFD rule, which always answer: text for messages, logs and tests.
std::u16string Utf16ReplacingInvalid(std::string_view bytes);
std::string Utf8ReplacingInvalid(std::u16string_view text);

// Appends a code point (U+0000 to U+10FFFF, no surrogate) as its one to four UTF-8 bytes.
void AppendUtf8(std::string& bytes, char32_t codePoint);

// Appends a code point (U+0000 to U+10FFFF, no surrogate) as one or two UTF-16 code units.
void AppendUtf16(std::u16string& text, char32_t codePoint);

constexpr bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
constexpr bool IsSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

// The code units of the character that begins at offset (below text's size): two for a surrogate
// pair, one for anything else, a lone surrogate included.
constexpr std::size_t CodeUnitsOfCharacterAt(std::u16string_view text, std::size_t offset) {
    return IsHighSurrogate(text[offset]) && offset + 1 < text.size() && IsLowSurrogate(text[offset + 1]) ? 2 : 1;
}

// The two halves of the surrogate pair of a code point from U+10000 on.
constexpr char16_t HighSurrogateOf(char32_t codePoint) {
    return static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
}
constexpr char16_t LowSurrogateOf(char32_t codePoint) {
    return static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
}

// The code point of a surrogate pair.
constexpr char32_t CodePointOfPair(char32_t high, char32_t low) {
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}
