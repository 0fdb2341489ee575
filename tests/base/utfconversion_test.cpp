/*
 * Checks conversion between UTF-8 and UTF-16 and what the rules for invalid input do. Two tables
 * pair each input with its expected results, and a loop over each runs every row through the rules
 * and the shorthand function. A further test sends sampled code points there and back, and the
 * last checks the surrogate arithmetic.
 */
#include "base/utfconversion.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct Utf8Case {
    const char* name;
    std::string bytes;
    // No value means that one invalid byte refuses the whole text, not just the part after it.
    std::optional<std::u16string> refused;  // under Refuse
    std::u16string replaced;                // under ReplacementCharacter
    // An invalid byte becomes the character of the same number, 0xE9 giving U+00E9, while valid
    // sequences are still decoded as UTF-8.
    std::u16string latin1;                  // under Latin1
};

// Each invalid byte is taken on its own, so the next one starts afresh under both lenient rules.
const Utf8Case kUtf8Cases[] = {
    {"ascii", "a<b", u"a<b", u"a<b", u"a<b"},
    {"two three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", u"\u00E9\u20AC\U0001F600",
     u"\u00E9\u20AC\U0001F600", u"\u00E9\u20AC\U0001F600"},
    {"nul byte", std::string("a\0b", 3), std::u16string(u"a\0b", 3), std::u16string(u"a\0b", 3),
     std::u16string(u"a\0b", 3)},
    {"lone latin-1 byte", "caf\xE9", std::nullopt, u"caf\uFFFD", u"caf\u00E9"},
    {"stray trail byte", "a\x80z", std::nullopt, u"a\uFFFDz", u"a\u0080z"},
    {"sequence cut short before ascii", "\xE2\x82z", std::nullopt, u"\uFFFD\uFFFDz", u"\u00E2\u0082z"},
    {"sequence cut short at the end", "a\xF0\x9F", std::nullopt, u"a\uFFFD\uFFFD", u"a\u00F0\u009F"},
    {"overlong nul", "\xC0\x80", std::nullopt, u"\uFFFD\uFFFD", u"\u00C0\u0080"},
    {"encoded surrogate", "\xED\xA0\x80", std::nullopt, u"\uFFFD\uFFFD\uFFFD", u"\u00ED\u00A0\u0080"},
    {"above U+10FFFF", "\xF4\x90\x80\x80", std::nullopt, u"\uFFFD\uFFFD\uFFFD\uFFFD", u"\u00F4\u0090\u0080\u0080"},
};

TEST(Utf8ToUtf16, EachRuleTreatsInvalidBytesAsNamed) {
    for (const Utf8Case& c : kUtf8Cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf16FromUtf8(c.bytes, EInvalidUnits::Refuse), c.refused);
        EXPECT_EQ(Utf16FromUtf8(c.bytes, EInvalidUnits::ReplacementCharacter), c.replaced);
        EXPECT_EQ(Utf16FromUtf8(c.bytes, EInvalidUnits::Latin1), c.latin1);
        EXPECT_EQ(Utf16ReplacingInvalid(c.bytes), c.replaced);
    }
}

struct Utf16Case {
    const char* name;
    std::u16string text;
    std::optional<std::string> refused;
    std::string replaced;
};

// The split literal in the third row is needed: b is a hex digit and would otherwise be read into
// the escape \xBD.
const Utf16Case kUtf16Cases[] = {
    {"ascii and accents", u"a\u00E9\u20AC", "a\xC3\xA9\xE2\x82\xAC", "a\xC3\xA9\xE2\x82\xAC"},
    {"surrogate pair", u"\U0001F600!", "\xF0\x9F\x98\x80!", "\xF0\x9F\x98\x80!"},
    {"lone high surrogate", std::u16string{u'a', char16_t(0xD83D), u'b'}, std::nullopt,
     "a\xEF\xBF\xBD"
     "b"},
    {"lone low surrogate at the end", std::u16string{u'a', char16_t(0xDE00)}, std::nullopt, "a\xEF\xBF\xBD"},
    {"pair in the wrong order", std::u16string{char16_t(0xDE00), char16_t(0xD83D)}, std::nullopt,
     "\xEF\xBF\xBD\xEF\xBF\xBD"},
};

TEST(Utf16ToUtf8, LoneSurrogatesAreRefusedOrReplaced) {
    for (const Utf16Case& c : kUtf16Cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8FromUtf16(c.text, EInvalidUnits::Refuse), c.refused);
        EXPECT_EQ(Utf8FromUtf16(c.text, EInvalidUnits::ReplacementCharacter), c.replaced);
        EXPECT_EQ(Utf8ReplacingInvalid(c.text), c.replaced);
    }
}

TEST(Utf16ToUtf8, EveryValidCodePointGoesAndComesBack) {
    std::u16string text;
    // Takes every code point below 0x800, which covers all one- and two-byte forms, then each
    // 63rd. Surrogates are skipped because Refuse would reject the whole text for a lone one.
    for (char32_t codePoint = 0; codePoint <= 0x10FFFF; codePoint += codePoint < 0x800 ? 1 : 0x3F) {
        if (!IsSurrogate(codePoint)) {
            AppendUtf16(text, codePoint);
        }
    }
    const std::optional<std::string> bytes = Utf8FromUtf16(text, EInvalidUnits::Refuse);
    // Stops here on a refusal, since the next line dereferences the optional.
    ASSERT_TRUE(bytes);
    EXPECT_EQ(Utf16FromUtf8(*bytes, EInvalidUnits::Refuse), text);
}

TEST(CodeUnits, APairIsOneCharacterAndALoneSurrogateIsOne) {
    // By index: 0 is a letter, 1 and 2 form a pair, 3 is a high surrogate before a letter, and 5
    // is one with nothing after it.
    const std::u16string text{u'a', char16_t(0xD83D), char16_t(0xDE00), char16_t(0xD83D), u'b', char16_t(0xD83D)};
    EXPECT_EQ(CodeUnitsOfCharacterAt(text, 0), 1U);
    EXPECT_EQ(CodeUnitsOfCharacterAt(text, 1), 2U);
    EXPECT_EQ(CodeUnitsOfCharacterAt(text, 3), 1U);
    EXPECT_EQ(CodeUnitsOfCharacterAt(text, 5), 1U);
    // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    EXPECT_EQ(CodePointOfPair(0xD83D, 0xDE00), U'\U0001F600');
    EXPECT_EQ(HighSurrogateOf(U'\U0001F600'), char16_t(0xD83D));
    EXPECT_EQ(LowSurrogateOf(U'\U0001F600'), char16_t(0xDE00));
}

}  // namespace
