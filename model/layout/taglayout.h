#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <xercesc/util/XercesDefs.hpp>

// How a start tag of the file laid its attributes out, where it differs from the writer's own
// form (one space before each attribute, name="value", nothing before ">" or "/>"): attributes
// on lines of their own, single quotes, white space around "=" or before the end of the tag,
// references and line breaks in values.
struct TTagLayout {
    // How one attribute of the tag stood: the white space before it, "=" with the white space
    // around it, and its quote.
    struct TAttributeForm {
        const XMLCh* name;  // the document's own pooled name
        std::u16string before;
        std::u16string equals;
        char16_t quote;
        // The value's text as the file wrote it ("a&gt;b", "x&#10;y") and the value it stood
        // for; empty where the writer writes it as the file did.
        std::u16string rawValue;
        std::u16string value;
    };

    std::vector<TAttributeForm> attributes;
    // The white space before ">" or "/>".
    std::u16string closing;

    // The form of the attribute of that name, or null for one the tag did not have.
    const TAttributeForm* FormOf(const XMLCh* name) const;
    // The white space before an attribute the tag did not have: as before its last one, so that
    // an attribute added among attributes on lines of their own gets a line of its own.
    std::u16string_view NewSeparator() const;
};
