/*
 * Sorts characters by what XML 1.0 and 1.1 can carry and words the outcome as a message or a
 * reference. The search decodes pairs before the range test, and both texts share one digit
 * writer.
 */
#include "base/xmlchars.h"

#include "base/utfconversion.h"

bool IsCarriedCharacter(char32_t character, bool xml11) {
    if (character < 0x20) {
        return xml11 ? character != 0 : character == 0x9 || character == 0xA || character == 0xD;
    }
    // The gaps refuse surrogates, U+FFFE and U+FFFF; a decoded pair is at least U+10000 and
    // passes.
    return character < 0xD800 || (character >= 0xE000 && character <= 0xFFFD) || character >= 0x10000;
}

namespace {

// The upper-case hexadecimal digits of value, at least minDigits of them.
std::u16string HexDigits(char32_t value, std::size_t minDigits) {
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    std::u16string digits;
    // Lowest digit first, each put in front; zeros pad up to minDigits, so 0x1 gives "0001" for 4
    // and "1" for 1.
    for (char32_t rest = value; rest != 0 || digits.size() < minDigits; rest >>= 4) {
        digits.insert(digits.begin(), kHex[rest & 0xF]);
    }
    return digits;
}

}  // namespace

std::optional<char32_t> FirstUncarriedCharacter(std::u16string_view text, bool xml11) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t character = text[i];
        // The index moves onto the low half, so the loop's step passes the pair; a lone surrogate
        // keeps its own value and is refused.
        if (IsHighSurrogate(character) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            character = CodePointOfPair(character, text[++i]);
        }
        if (!IsCarriedCharacter(character, xml11)) {
            return character;
        }
    }
    return std::nullopt;
}

std::u16string UncarriedCharacterText(char32_t character, bool xml11) {
    return u"U+" + HexDigits(character, 4) + u" cannot stand in an XML " + (xml11 ? u"1.1" : u"1.0") + u" name or text";
}

bool IsReferenceOnlyInXml11(char16_t character) {
    if (character < 0x20) {
        return character != 0 && character != 0x9 && character != 0xA && character != 0xD;
    }
    return (character >= 0x7F && character <= 0x9F) || character == 0x2028;
}

std::u16string CharacterReference(char32_t character) { return u"&#x" + HexDigits(character, 1) + u";"; }
