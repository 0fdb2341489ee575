#include "model/xmlnamecheck.h"

#include "base/utfconversion.h"

#include "model/xmlnames.h"

namespace {

// The offset of the first character that ends the longest prefix of name that is a name; every
// prefix of a name is a name, so the first prefix that is not one ends at the offending character.
std::size_t FirstOffendingOffset(std::u16string_view name, bool xml11) {
    std::size_t offset = 0;
    while (offset < name.size()) {
        const std::size_t length = CodeUnitsOfCharacterAt(name, offset);
        if (!IsXmlName(name.substr(0, offset + length), xml11)) {
            break;
        }
        offset += length;
    }
    return offset;
}

std::u16string HexCodePoint(char16_t unit) {
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    std::u16string digits = u"U+";
    for (int shift = 12; shift >= 0; shift -= 4) {
        digits += kHex[(unit >> shift) & 0xF];
    }
    return digits;
}

std::u16string Described(std::u16string_view character) {
    const char16_t unit = character.front();
    if (character.size() == 1 && (unit < 0x20 || (unit >= 0x7F && unit <= 0x9F))) {
        return HexCodePoint(unit);
    }
    return u"'" + std::u16string(character) + u"'";
}

}  // namespace

std::optional<std::u16string> WhyNotXmlName(std::u16string_view name, bool xml11) {
    if (IsXmlName(name, xml11)) {
        return std::nullopt;
    }
    if (name.empty()) {
        return u"it is empty";
    }
    const std::size_t offset = FirstOffendingOffset(name, xml11);
    const std::u16string_view character = name.substr(offset, CodeUnitsOfCharacterAt(name, offset));
    switch (character.front()) {
        case u' ':
            return u"it holds a space";
        case u'\t':
            return u"it holds a tab";
        case u'\n':
        case u'\r':
            return u"it holds a line break";
        default:
            break;
    }
    // A character that may follow the first one but not begin a name: a digit, '-', '.'.
    if (offset == 0 && IsXmlName(u"a" + std::u16string(character), xml11)) {
        return u"it cannot begin with " + Described(character);
    }
    return u"it holds " + Described(character);
}

std::u16string RefusedNameText(std::u16string_view name, bool bAttribute, const std::u16string& reason) {
    return u"'" + std::u16string(name) + u"' cannot be " + (bAttribute ? u"an attribute" : u"an element") + u" name: " +
           reason;
}
