// The one way an attribute value is written between quotes, told its rules by the writer: the save
// (in the file's quote, XML version and encoding), the clipboard's name="value" pairs and the
// namespace declarations a copied element carries. "&" and "<" are always escaped, tab, line feed
// and carriage return always written as decimal references (a reader would turn them into spaces).
// One pass over the value, one string allocated.
#pragma once

#include <functional>
#include <string>
#include <string_view>

struct TAttributeEscaping {
    // The quote around the value; it is written as "&quot;" or "&apos;" inside.
    char16_t quote = u'"';
    // Characters XML 1.1 takes only as references (base/xmlchars.h) are written as references; in
    // XML 1.0 such a reference means the character itself.
    bool referenceOnlyAsReferences = true;
    // When set, a character it refuses (one the output's encoding lacks) is written as a hexadecimal
    // reference; it is asked about whole code points.
    std::function<bool(char32_t)> canWrite;
};

std::u16string EscapedAttributeValue(std::u16string_view value, const TAttributeEscaping& rules);
