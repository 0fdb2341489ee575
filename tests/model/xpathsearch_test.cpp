// XPath searches over a loaded document: what each expression selects, the words of the errors,
// the prefixes of the document element and of the default namespace, and the cancel flag.
#include <atomic>
#include <string>

#include <gtest/gtest.h>
#include <xercesc/dom/DOM.hpp>

#include "model/xpathsearch.h"
#include "model/xpathsourcetree.h"
#include "model/xpathtokens.h"
#include "modeltestsupport.h"
#include "tests/support/utf8.h"

namespace {

using EStatus = TXPathOutcome::EStatus;

// Every element carries a key "k" that names it in the expectations.
constexpr char kDocument[] = R"(<?xml version="1.0"?>
<config xmlns="urn:default" xmlns:x="urn:x" k="c">
  <match k="m1" target="font"><test k="t1" name="family">Sans</test><edit k="e1" name="size"/></match>
  <match k="m2"><test k="t2" name="lang">de<!-- note -->en</test><x:opt k="o1" x:on="yes"/></match>
  <x:opt k="o2"/>
</config>
)";

// Loads kDocument for each test and turns a search's outcome into one line of text to compare:
// SetUp fills m_parser, Evaluate runs the search, with or without m_pCopy, and Selected words what
// came of it.
class XPathSearchTest : public TModelTest {
protected:
    void SetUp() override {
        WriteFixture("doc.xml", kDocument);
        ASSERT_EQ(m_parser.LoadFile(PathOf("doc.xml").c_str()), XML_OK);
    }

    // Over m_pCopy when the test made one, else over a copy of the search's own.
    TXPathOutcome Evaluate(const std::u16string& expression, const std::u16string& defaultPrefix = {}) {
        return m_pCopy ? EvaluateXPath(m_parser, *m_pCopy, {expression, defaultPrefix}, m_cancelled)
                       : EvaluateXPath(m_parser, {expression, defaultPrefix}, m_cancelled);
    }

    // The keys of the selected elements, an attribute as key@name, joined by spaces.
    std::string Selected(const std::u16string& expression, const std::u16string& defaultPrefix = {}) {
        const TXPathOutcome outcome = Evaluate(expression, defaultPrefix);
        if (outcome.status != EStatus::Nodes) {
            // An outcome other than Nodes becomes text too, so a test that expected keys fails
            // with the reason in view, and a test of errors compares status and message in one
            // string.
            return "status " + std::to_string(static_cast<int>(outcome.status)) + ": " +
                   Utf8ReplacingInvalid(outcome.message);
        }
        std::string keys;
        for (const TXPathMatch& match : outcome.matches) {
            // A match names an element even when the expression chose something else:
            // //test/text() answers with the test elements, / with the document element, and an
            // attribute comes as its element plus a name.
            const auto* pElement = static_cast<const xercesc::DOMElement*>(match.pElement);
            // getAttribute answers an empty string for an absent attribute, so an element without
            // k would go unnamed in the result; fixture elements need their k.
            keys += (keys.empty() ? "" : " ") + Utf8ReplacingInvalid(pElement->getAttribute(u"k"));
            if (!match.attribute.empty()) {
                keys += "@" + Utf8ReplacingInvalid(match.attribute);
            }
        }
        return keys;
    }

    TXMLParserXerces m_parser{false};
    std::atomic<bool> m_cancelled{false};
    std::shared_ptr<TXPathSourceTree> m_pCopy;
};

// Shared by the two tests below, so a search without a copy and one over a kept copy are held to
// the same answers. Keys stand in document order, whatever the axis or the order of a union:
// //edit/ancestor::* gives c before m1, and the union with //edit gives e1 before t2. An element
// comes once for several nodes in it: t2 holds two text nodes, de and en, around its comment, yet
// //test/text() names it once. Its string value is deen, so contains(., 'en') holds for t2 and for
// its ancestors m2 and c.
const struct {
    std::u16string expression;
    std::string selected;
} kSelections[] = {
    {u"/config/match", "m1 m2"},
    {u"//test", "t1 t2"},
    {u"/config/match[2]/test[1]/@name", "t2@name"},
    {u"//test[@name='family']", "t1"},
    {u"//match[test='Sans']", "m1"},
    {u"//*[@name]/@name", "t1@name e1@name t2@name"},
    {u"//match[last()]", "m2"},
    {u"//test/following-sibling::*", "e1 o1"},
    {u"//edit/ancestor::*", "c m1"},
    {u"//test/parent::match[@target]", "m1"},
    {u"//*[contains(., 'en')]", "c m2 t2"},
    {u"//*[starts-with(@name, 'l')] | //edit", "e1 t2"},
    {u"//test/text()", "t1 t2"},
    {u"//comment()", "t2"},
    {u"/", "c"},
    {u"//nothing", ""},
    // Prefixes as the document element declares them, matched by the written name.
    {u"//x:opt", "o1 o2"},
    {u"/config/x:*", "o2"},
    {u"//@x:on", "o1@x:on"},
    {u"//x:opt[@x:on='yes']", "o1"},
    // Unprefixed names are the elements written without a prefix.
    {u"/config/*", "m1 m2 o2"},
};

TEST_F(XPathSearchTest, ExpressionsSelectTheirNodes) {
    for (const auto& c : kSelections) {
        EXPECT_EQ(Selected(c.expression), c.selected) << Utf8ReplacingInvalid(c.expression);
    }
}

TEST_F(XPathSearchTest, ACopyMadeBeforehandServesSearchAfterSearch) {
    m_pCopy = CopyForXPath(m_parser, 0, m_cancelled);
    // A null copy would send Evaluate to the other overload, and the rows below would pass without
    // a kept copy in play.
    ASSERT_NE(m_pCopy, nullptr);
    for (const auto& c : kSelections) {
        EXPECT_EQ(Selected(c.expression), c.selected) << Utf8ReplacingInvalid(c.expression);
    }
    EXPECT_EQ(Selected(u"/d:config/d:match[1]/d:test", u"d"), "t1");

    // A copy of another document is not read: the search makes its own.
    TXMLParserXerces other(false);
    WriteFixture("other.xml", "<config k='c'><match k='x1'/></config>");
    ASSERT_EQ(other.LoadFile(PathOf("other.xml").c_str()), XML_OK);
    // m_pCopy still holds doc.xml, where //match has two matches, m1 and m2, so a single match
    // with the key x1 shows that other.xml was searched.
    const TXPathOutcome outcome = EvaluateXPath(other, *m_pCopy, {u"//match", {}}, m_cancelled);
    ASSERT_EQ(outcome.matches.size(), 1u);
    EXPECT_EQ(
        Utf8ReplacingInvalid(static_cast<const xercesc::DOMElement*>(outcome.matches[0].pElement)->getAttribute(u"k")),
        "x1");
}

TEST_F(XPathSearchTest, TheDefaultNamespaceTakesThePrefixGiven) {
    EXPECT_EQ(Selected(u"/d:config/d:match[1]/d:test", u"d"), "t1");
    EXPECT_EQ(Selected(u"/d:config/d:*", u"d"), "m1 m2");
    EXPECT_EQ(Selected(u"//d:match/x:opt", u"d"), "o1");
    // Without the prefix named, d is not declared.
    EXPECT_EQ(Selected(u"/d:config"), "status 2: the prefix 'd' is not declared at 2");
}

TEST_F(XPathSearchTest, ExpressionsOfOtherTypesGiveTheirValue) {
    const struct {
        std::u16string expression;
        std::u16string value;
    } cases[] = {
        {u"count(//match)", u"2"},
        {u"string(//test[1]/@name)", u"family"},
        {u"//edit/@name = 'size'", u"true"},
        {u"1 div 4", u"0.25"},
    };
    for (const auto& c : cases) {
        // Evaluate is called directly because Selected words the message, not the value. In the
        // second case //test[1] selects the first test of each match, t1 and t2, and string()
        // takes the first of them in document order, hence family.
        const TXPathOutcome outcome = Evaluate(c.expression);
        EXPECT_EQ(outcome.status, EStatus::Value) << Utf8ReplacingInvalid(c.expression);
        EXPECT_EQ(outcome.value, c.value) << Utf8ReplacingInvalid(c.expression);
    }
}

// Places count characters from 1: in //test[@name='f']) the stray parenthesis is the 18th. Where
// the expression ends too early, the place is one past its last character, so 1 + with its three
// characters gives 4. The 2 after status is the enumerator's number, so reordering EStatus can
// change these strings.
TEST_F(XPathSearchTest, ErrorsSayWhyAndWhere) {
    const struct {
        std::u16string expression;
        std::string message;
    } cases[] = {
        {u"//test[@name='f'])", "status 2: unexpected ')' at 18"},
        {u"//test[", "status 2: expected ']', but found '' instead at 8"},
        {u"foo(1)", "status 2: the function 'foo' was not found at 1"},
        {u"1 +", "status 2: expected a token but reached the end of the expression instead at 4"},
        {u"@@", "status 2: a node test was expected at 2"},
        {u"//y:z", "status 2: the prefix 'y' is not declared at 3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Selected(c.expression), c.message) << Utf8ReplacingInvalid(c.expression);
    }
}

TEST_F(XPathSearchTest, ASetCancelFlagStopsTheSearch) {
    m_cancelled = true;
    EXPECT_EQ(Evaluate(u"//match[test]").status, EStatus::Cancelled);
    EXPECT_EQ(CopyForXPath(m_parser, 0, m_cancelled), nullptr) << "nor is a copy made";
    // m_cancelled is still set and would stop the copying, so the copy is made under a clear flag
    // of its own.
    m_pCopy = CopyForXPath(m_parser, 0, std::atomic<bool>{false});
    ASSERT_NE(m_pCopy, nullptr);
    EXPECT_EQ(Evaluate(u"//match[test]").status, EStatus::Cancelled) << "over a copy made beforehand";
    m_cancelled = false;
    EXPECT_EQ(Selected(u"//match[test]"), "m1 m2");
}

TEST_F(XPathSearchTest, EntityReferencesAndCdataSectionsStandInTheirPlace) {
    WriteFixture("entities.xml",
                 "<!DOCTYPE r [<!ENTITY e \"ent<b k='b1'/>ity\"><!ENTITY t \"tt\">]>"
                 "<r k='r'><a k='a1' v='x&t;y&amp;'>x&e;y<![CDATA[cd]]><c k='c1' v=''/></a></r>");
    ASSERT_EQ(m_parser.LoadFile(PathOf("entities.xml").c_str()), XML_OK);
    EXPECT_EQ(Selected(u"//a/*"), "b1 c1");
    EXPECT_EQ(Selected(u"//c/preceding-sibling::b"), "b1");
    EXPECT_EQ(Selected(u"//b/following-sibling::*"), "c1");
    // The string value joins the pieces in order: x, then ent and ity around the empty b, y, and
    // cd from the CDATA section.
    EXPECT_EQ(Selected(u"//a[. = 'xentityycd']"), "a1");
    // Attribute values with references in them, and an empty one.
    EXPECT_EQ(Selected(u"//*[@v = 'xtty&']"), "a1");
    // An absent attribute does not equal the empty string, so r and b1, which have no v, are not
    // selected.
    EXPECT_EQ(Selected(u"//*[@v = '']"), "c1");
}

TEST(XPathSearchWithoutDocument, AnswersNoDocument) {
    TXMLParserXerces parser(false);
    const std::atomic<bool> cancelled{false};
    EXPECT_EQ(EvaluateXPath(parser, {u"/a", {}}, cancelled).status, EStatus::NoDocument);
    EXPECT_EQ(CopyForXPath(parser, 0, cancelled), nullptr);
}

TEST(XPathTokens, PrefixedNameTestsAreRewrittenAndOthersKept) {
    const std::vector<std::u16string> declared = {u"svg"};
    const struct {
        std::u16string expression;
        std::u16string rewritten;
    } cases[] = {
        {u"//svg:g[@svg:id='a']", u"//*[name()='svg:g'][@*[name()='svg:id']='a']"},
        {u"child::svg:*", u"child::*[starts-with(name(),'svg:')]"},
        {u"/d:svg/d:*", u"/*[name()='svg']/*[not(contains(name(),':'))]"},
        {u"'svg:g' | $svg:v | svg:f()", u"'svg:g' | $svg:v | svg:f()"},
    };
    for (const auto& c : cases) {
        // The prefix d is passed apart from the declared ones, as it stands for names written with
        // none: d:svg becomes a test for the bare name svg, and d:* one for names without a colon.
        // A literal, a variable and a function keep their text, though each has svg: in it.
        const TXPathRewrite rewrite = RewritePrefixedNames(c.expression, declared, u"d");
        EXPECT_EQ(Utf8ReplacingInvalid(rewrite.expression), Utf8ReplacingInvalid(c.rewritten));
        EXPECT_TRUE(rewrite.undeclaredPrefix.empty());
    }
    const TXPathRewrite refused = RewritePrefixedNames(u"/a/q:b", declared, u"d");
    EXPECT_EQ(Utf8ReplacingInvalid(refused.undeclaredPrefix), "q");
    // Counted from 1, like the places in the error messages: q is the fourth character of /a/q:b.
    EXPECT_EQ(refused.undeclaredAt, 4u);
}

}  // namespace
