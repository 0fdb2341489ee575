// The start tags of a document's text as it wrote them, each shown as
// name|separator,equals,quote|...|closing (white space as \n, \t and spaces).
#include "model/starttagscanner.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// Each UTF-16 unit becomes one byte, so U+00E9 shows as \xE9. A carriage return passes through
// raw, which is why one expected gap reads "\r\\n".
std::string Shown(const std::u16string& text) {
    std::string out;
    for (const char16_t unit : text) {
        out += unit == u'\n' ? std::string("\\n") : unit == u'\t' ? std::string("\\t") : std::string(1, char(unit));
    }
    return out;
}

template <typename CharT>
std::vector<std::string> Tags(std::basic_string_view<CharT> text) {
    // One TScannedTag is handed to Next again and again, so each tag must be turned into text
    // before the next call. Attribute names and values are left out: <e v='a>b'/> shows as e|
    // ,=,'| because nothing stands before its closing.
    TStartTagScanner<CharT> scanner(text);
    TScannedTag tag;
    std::vector<std::string> tags;
    while (scanner.Next(tag)) {
        std::string shown = Shown(tag.name);
        for (std::size_t i = 0; i < tag.AttributeCount(); ++i) {
            shown += "|" + Shown(tag.separators[i]) + "," + Shown(tag.equals[i]) + "," + char(tag.quotes[i]);
        }
        tags.push_back(shown + "|" + Shown(tag.closing) + (tag.IsWritersForm() ? " (writer's form)" : ""));
    }
    return tags;
}

TEST(StartTagScannerTest, ReadsEachStartTagAsWritten) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> tags;
    };
    // The third case hides tags in an entity value, comments, a CDATA section and instructions,
    // and puts "]>" inside the internal subset; only d and e may come out.
    const Case cases[] = {
        {"the writer's form", "<a k=\"1\" m=\"2\"/>", {"a| ,=,\"| ,=,\"| (writer's form)"}},
        {"lines, quotes, spaces",
         "<svg\n  w='1'\n\th = \"2\" >\n<r/></svg>",
         {"svg|\\n  ,=,'|\\n\\t, = ,\"| ", "r| (writer's form)"}},
        {"markup that is not a start tag",
         "<?xml version='1.0'?>\n<!DOCTYPE d SYSTEM 'x[1].dtd' [<!ENTITY e '<b c=\"1\">'><!-- ]> --><?p ]>?>]>"
         "<d><!-- <x y='1'> --><![CDATA[<z q='2'>]]><?pi <w>?>t&gt;<e v='a>b'/></d>",
         {"d| (writer's form)", "e| ,=,'|"}},
        {"end tags and text", "<a>x</a >", {"a| (writer's form)"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Tags(std::string_view(c.text)), c.tags) << c.name;
    }
    const std::u16string utf16 = u"<\u00e9l a = 'x'/>";
    EXPECT_EQ(Tags(std::u16string_view(utf16)), (std::vector<std::string>{std::string("\xe9") + "l| , = ,'|"}));
}

TEST(StartTagScannerTest, ReadsTheWhiteSpaceBeforeEachTopLevelNode) {
    const std::string text =
        "<?xml version='1.0'?>\n<!DOCTYPE d [<?p ]> ?><!ENTITY e '>'>]>\n\n<!--c--><d>\n<e/></d>\r\n<?after?>\n";
    TStartTagScanner<char> scanner{std::string_view(text)};
    // The gap before <?after?> lies behind the root, so the scan must run to the end first. White
    // space inside <d> and after the last node is not in the list.
    scanner.ReadToEnd();
    std::vector<std::string> gaps;
    for (const std::u16string& gap : scanner.TopLevelGaps()) gaps.push_back(Shown(gap));
    EXPECT_EQ(gaps, (std::vector<std::string>{"\\n", "\\n\\n", "", "\r\\n"}));
}

TEST(StartTagScannerTest, StopsAtTextItCannotRead) {
    // An open quote, an unquoted value, an open comment and an attribute without a value each end
    // the scan with no tag.
    for (const std::string text : {"<a k='1", "<a k=1>", "<!-- open", "<a k"}) {
        EXPECT_TRUE(Tags(std::string_view(text)).empty()) << text;
    }
}

}  // namespace
