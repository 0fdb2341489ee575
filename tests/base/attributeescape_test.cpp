/*
 * Checks EscapedAttributeValue against a table of values, each with its own rules: the quote to
 * escape, whether reference-only characters become references, and a check for what the encoding
 * can hold.
 */
#include "base/attributeescape.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// True below 0x100, so U+00E9 stays and U+20AC becomes &#x20AC;. The parameter is a whole code
// point: U+1F600 gives one reference, not one for each surrogate.
bool Latin1Only(char32_t c) { return c < 0x100; }

TEST(AttributeEscape, EachRuleShapesTheValue) {
    struct Case {
        const char* name;
        std::u16string value;
        TAttributeEscaping rules;
        std::u16string escaped;
    };
    const Case cases[] = {
        {"markup and white space", u"a&b<c>d\te\nf\rg", {}, u"a&amp;b&lt;c>d&#9;e&#10;f&#13;g"},
        {"the double quote only", u"\"'", {}, u"&quot;'"},
        {"the single quote only", u"\"'", {u'\'', true, {}}, u"\"&apos;"},
        {"reference-only characters", u"\u0001\u0085\u2028\u00A0", {}, u"&#x1;&#x85;&#x2028;\u00A0"},
        {"reference-only characters kept", u"\u0085\u2028", {u'"', false, {}}, u"\u0085\u2028"},
        {"characters the encoding lacks",
         u"\u00E9\u20AC\U0001F600",
         {u'"', false, Latin1Only},
         u"\u00E9&#x20AC;&#x1F600;"},
        {"the encoding check is asked about a lone surrogate too",
         std::u16string{u'x', char16_t(0xD800)},
         {u'"', false, Latin1Only},
         u"x&#xD800;"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EscapedAttributeValue(c.value, c.rules), c.escaped) << c.name;
    }
}

}  // namespace
