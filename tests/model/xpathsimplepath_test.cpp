// Simple paths, answered from the DOM itself: each selects exactly what the XPath library selects
// over its copy of the document. An expression in parentheses is no simple path, so the library
// evaluates it: the two are compared over documents with prefixes, namespace declarations,
// nested elements of one name, entity references and attributes of every kind.
#include <atomic>
#include <string>

#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>

#include "model/xpathsearch.h"
#include "model/xpathsimplepath.h"
#include "modeltestsupport.h"
#include "tests/support/utf8.h"

namespace {

using EStatus = TXPathOutcome::EStatus;

// Every element carries a key "k" that names it in the selections.
constexpr const char* kDocuments[] = {
    R"(<?xml version="1.0"?>
<r xmlns="urn:d" xmlns:x="urn:x" k="r">
  <a k="a1" v="1"><a k="a2" v="2"><b k="b1"/><a k="a3"/></a><b k="b2" v="1"/></a>
  <x:e k="e1" x:at="v" at="w"><a k="a4" v=""/><x:e k="e2"/><x:a k="xa" x:v="1"/></x:e>
  <b k="b3" v="2"><a k="a5" v="1"/><a k="a6"/><a k="a7" v="3"/></b>
  <a k="a8" xmlns:y="urn:y" y:at="v"/>
</r>
)",
    // Elements from an entity stand among the children of the element that refers to it.
    "<!DOCTYPE r [<!ENTITY e \"<a k='a2' v='&t;'/><b k='b1'/>\"><!ENTITY t \"tt\">]>"
    "<r k='r'><a k='a1' v='x&t;'/>&e;<a k='a3'>&e;</a><b k='b2'/></r>",
};

// An empty second member means no prefix for the default namespace. A predicate counts what the
// one before it left: //b/a[@v][2] picks a7 in the first document, since a5 and a7 have v and a6
// does not. Overlapping steps can reach an element more than once: under //a//a, a3 lies below
// both a1 and a2, and is still to come once. Rows that select nothing, such as //a[0], belong here
// too, as both ways must agree on an empty answer.
const struct {
    std::u16string expression;
    std::u16string defaultPrefix;
} kPaths[] = {
    {u"/r", {}},
    {u"r", {}},
    {u"/r/a", {}},
    {u"/r / a", {}},
    {u"//a", {}},
    {u"//a//a", {}},
    {u"//a/a", {}},
    {u"/r//b", {}},
    {u"//b//a", {}},
    {u"//*", {}},
    {u"/*", {}},
    {u"/*/*[2]", {}},
    {u"//a[1]", {}},
    {u"//a[2]", {}},
    {u"//*[3]", {}},
    {u"//a[0]", {}},
    {u"//a[@v]", {}},
    {u"//a[@v='1']", {}},
    {u"//a[@v = \"2\"]", {}},
    {u"//a[@v!='1']", {}},
    {u"//a[@v='']", {}},
    {u"//a[@v='xtt']", {}},
    {u"//a[1][@v]", {}},
    {u"//a[@v][1]", {}},
    {u"//a[2][1]", {}},
    {u"//b/a[@v][2]", {}},
    {u"//*[@*]", {}},
    {u"//@*", {}},
    {u"//@v", {}},
    {u"/r/a/@v", {}},
    {u"//a//@v", {}},
    {u"/r/@*", {}},
    {u"/@*", {}},
    {u"//x:e", {}},
    {u"//x:a", {}},
    {u"//x:*", {}},
    {u"//x:e/x:e", {}},
    {u"//@x:at", {}},
    {u"//*[@x:at='v']", {}},
    {u"//*[@at]", {}},
    {u"//@at", {}},
    {u"//d:a", u"d"},
    {u"/d:r/d:*", u"d"},
    {u"//d:a[@v='1']/@d:v", u"d"},
    {u"//*[name()='x:e']", {}},
    {u"//*[starts-with(name(),'x')]", {}},
    {u"//*[not(contains(name(),':'))]", {}},
    {u"//@*[starts-with(name(),'x')]", {}},
    {u"//*[@*[name()='y:at']]", {}},
    {u"//@xmlns", {}},
    {u"//*[@xmlns]", {}},
    {u"//*[@*[starts-with(name(),'xmlns')]]", {}},
    {u"//nothing", {}},
    {u"/a", {}},
};

// Runs each query with no copy handed in, so the form of the expression decides whether the search
// walks the DOM or makes a copy for the library.
class XPathSimplePathTest : public TModelTest {
protected:
    // The keys of the selected elements, an attribute as key@name, joined by spaces; or the
    // status and, with bMessage, the message.
    std::string Selected(const TXPathQuery& query, bool bMessage = true) {
        const TXPathOutcome outcome = EvaluateXPath(m_parser, query, m_cancelled);
        if (outcome.status != EStatus::Nodes) {
            // Without the message just the status number is left: //q:a fails at 3 but (//q:a) at
            // 4, and the two texts would differ for that alone.
            return "status " + std::to_string(static_cast<int>(outcome.status)) +
                   (bMessage ? ": " + Utf8ReplacingInvalid(outcome.message) : "");
        }
        std::string keys;
        for (const TXPathMatch& match : outcome.matches) {
            const auto* pElement = static_cast<const xercesc::DOMElement*>(match.pElement);
            // Keys are not unique in the second document: the entity e is referred to twice, so a2
            // and b1 each name two elements and may rightly appear twice.
            keys += (keys.empty() ? "" : " ") + Utf8ReplacingInvalid(pElement->getAttribute(u"k"));
            if (!match.attribute.empty()) {
                keys += "@" + Utf8ReplacingInvalid(match.attribute);
            }
        }
        return keys;
    }

    TXMLParserXerces m_parser{false};
    std::atomic<bool> m_cancelled{false};
};

TEST_F(XPathSimplePathTest, EachSimplePathSelectsWhatTheLibrarySelects) {
    for (std::size_t i = 0; i < std::size(kDocuments); ++i) {
        const std::string name = "doc" + std::to_string(i) + ".xml";
        WriteFixture(name, kDocuments[i]);
        ASSERT_EQ(m_parser.LoadFile(PathOf(name).c_str()), XML_OK) << name;
        for (const auto& path : kPaths) {
            const TXPathQuery query{path.expression, path.defaultPrefix};
            // The parentheses go round the whole path, so its meaning stays: in (//a[1]) the 1
            // still counts within each parent, while (//a)[1] would take the first of all.
            const TXPathQuery wrapped{u"(" + path.expression + u")", path.defaultPrefix};
            // Both checks guard the comparison: if the two queries took the same way, equal
            // answers would prove nothing.
            ASSERT_FALSE(XPathSearchReadsCopy(query)) << Utf8ReplacingInvalid(path.expression);
            ASSERT_TRUE(XPathSearchReadsCopy(wrapped)) << Utf8ReplacingInvalid(path.expression);
            // An error's place moves with the parenthesis: the words are compared elsewhere.
            EXPECT_EQ(Selected(query, false), Selected(wrapped, false))
                << name << ": " << Utf8ReplacingInvalid(path.expression);
        }
    }
}

TEST(XPathSimplePathForms, OnlyPathsOfNamesAndSimplePredicatesAreSimple) {
    for (const std::u16string expression :
         {u"//a[@v='1']", u"/r/*[2]/@*", u"//*[name()='x:e'][@v!='']", u"//@*[not(contains(name(),':'))]"}) {
        EXPECT_TRUE(TXPathSimplePath::Compile(expression).has_value()) << Utf8ReplacingInvalid(expression);
    }
    // Refusal is not an error: //a[last()] and (//a)[1] are sound XPath, left to the library. Some
    // refused forms lie close to accepted ones: != on name() is refused but on an attribute's
    // value accepted, and a position is refused on attributes but accepted on elements.
    for (const std::u16string expression : {u"/",
                                            u"//a/text()",
                                            u"//a/..",
                                            u"//a/.",
                                            u"child::a",
                                            u"//a[@v=1]",
                                            u"//a[b]",
                                            u"//a[last()]",
                                            u"//a[position()=1]",
                                            u"//a[1.5]",
                                            u"//a | //b",
                                            u"(//a)[1]",
                                            u"//@v/a",
                                            u"//a[@v='1' and @k]",
                                            u"//a[@v=$x]",
                                            u"//a[1234567890]",
                                            u"count(//a)",
                                            u"//a[@*[1]]",
                                            u"//@*[1]",
                                            u"//a[name()!='b']"}) {
        EXPECT_FALSE(TXPathSimplePath::Compile(expression).has_value()) << Utf8ReplacingInvalid(expression);
    }
}

TEST_F(XPathSimplePathTest, ErrorsNeedNoCopyAndSayTheSame) {
    WriteFixture("doc.xml", kDocuments[0]);
    ASSERT_EQ(m_parser.LoadFile(PathOf("doc.xml").c_str()), XML_OK);
    // The check gets the query alone, with no document, so it goes by the expression: a stray
    // parenthesis shows in the text, and //q:a has the form of a simple path whether or not q is
    // declared.
    EXPECT_FALSE(XPathSearchReadsCopy({u"//a[@v='1'])", {}}));
    EXPECT_FALSE(XPathSearchReadsCopy({u"//q:a", {}}));
    EXPECT_EQ(Selected({u"//q:a", {}}), "status 2: the prefix 'q' is not declared at 3");
    // The parenthesis is the 12th character, counted from 1.
    EXPECT_EQ(Selected({u"//a[@v='1'])", {}}), "status 2: unexpected ')' at 12");
}

TEST_F(XPathSimplePathTest, ASetCancelFlagStopsTheWalk) {
    WriteFixture("doc.xml", kDocuments[0]);
    ASSERT_EQ(m_parser.LoadFile(PathOf("doc.xml").c_str()), XML_OK);
    m_cancelled = true;
    // This path is walked in the DOM, with no copying and no library call to notice the flag, so
    // the walk itself has to heed it.
    EXPECT_EQ(EvaluateXPath(m_parser, {u"//a[@v='1']", {}}, m_cancelled).status, EStatus::Cancelled);
    m_cancelled = false;
    // Among the other elements holding a 1, b2 is not an a, and xa has it in x:v rather than v, so
    // a1 and a5 remain.
    EXPECT_EQ(Selected({u"//a[@v='1']", {}}), "a1 a5");
}

}  // namespace
