/*
 * Rewrites an attribute value in one pass, a whole character at a time. Markup escapes are tried
 * first, then a numeric reference, and what neither claims is copied as it stands.
 */
#include "base/attributeescape.h"

#include "base/utfconversion.h"
#include "base/xmlchars.h"

namespace {

// The escape of a code unit that markup or white space needs, or null for one that may stand.
const char16_t* MarkupEscape(char16_t unit, char16_t quote) {
    switch (unit) {
        case u'&':
            return u"&amp;";
        case u'<':
            return u"&lt;";
        case u'\t':
            return u"&#9;";
        case u'\n':
            return u"&#10;";
        case u'\r':
            return u"&#13;";
        default:
            // The other quote stands as it is: in a value quoted with '"' an apostrophe falls
            // through to null.
            if (unit == quote) {
                return quote == u'"' ? u"&quot;" : u"&apos;";
            }
            return nullptr;
    }
}

}  // namespace

std::u16string EscapedAttributeValue(std::u16string_view value, const TAttributeEscaping& rules) {
    std::u16string escaped;
    escaped.reserve(value.size());
    for (std::size_t i = 0; i < value.size();) {
        const std::size_t length = CodeUnitsOfCharacterAt(value, i);
        const char32_t character = length == 2 ? CodePointOfPair(value[i], value[i + 1]) : value[i];
        if (const char16_t* escape = length == 1 ? MarkupEscape(value[i], rules.quote) : nullptr) {
            escaped += escape;
        } else if ((length == 1 && rules.referenceOnlyAsReferences && IsReferenceOnlyInXml11(value[i])) ||
                   (rules.canWrite && !rules.canWrite(character))) {
            // Built from the whole code point, so a refused pair D83D DE00 becomes one reference,
            // "&#x1F600;", not two for its halves.
            escaped += CharacterReference(character);
        } else {
            escaped += value.substr(i, length);
        }
        i += length;
    }
    return escaped;
}
