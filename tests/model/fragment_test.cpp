// XML text that is not a document (the clipboard's): one element's text as a save writes it, and
// fragments of elements or name="value" pairs read with the limits of a file (the entity bomb is
// among the view's clipboard tests: its refusal takes a minute under the sanitizers).

#include <memory>
#include <string>
#include <vector>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMNode.hpp>

#include "model/xmlfragment.h"
#include "modeltestsupport.h"
#include "tests/support/loopbacklistener.h"

// Each test loads a small document into the fixture's parser and then either reads one element's
// text back with GetNodeText or hands a text to ParseFragment and looks at the TXMLFragment it
// fills. Loading comes first because imported elements belong to the loaded document, and because
// that document's XML version decides which character references a fragment may hold. A success
// leaves elements or attribute pairs in the fragment; a refusal leaves a result code, a reason
// and, where one is known, a line and column. The two directions also meet: text copied out is
// parsed again and must come out alike.
XERCES_CPP_NAMESPACE_USE

namespace {

class FragmentTest : public TModelTest {
protected:
    // Writes over the same doc.xml at each call and loads it into the one parser, so a second call
    // within a test replaces the document. The checks here and in TextOf are EXPECT because ASSERT
    // needs a function that returns void; a failed load is reported and the test runs on.
    TXMLParserXerces& Start(const std::string& xml) {
        WriteFixture("doc.xml", xml);
        EXPECT_EQ(m_parser.LoadFile(PathOf("doc.xml").c_str()), XML_OK);
        return m_parser;
    }

    // The text of the first element named name.
    std::u16string TextOf(const XMLCh* name) {
        TXMLNode node;
        EXPECT_TRUE(m_parser.FindNodeFromRoot(name, &node));
        std::u16string text;
        EXPECT_EQ(m_parser.GetNodeText(&node, text), XML_OK);
        return text;
    }

    TXMLParserXerces m_parser{true};
};

// Deeply nested elements: depth start tags, then as many end tags.
std::u16string Nested(int depth) {
    // Nested(2) gives <d><d></d></d>. The text is well formed at any depth, seven characters a
    // level, so a refusal of it can come only from its depth. A depth of 0 gives an empty text.
    std::u16string text;
    for (int i = 0; i < depth; ++i) text += u"<d>";
    for (int i = 0; i < depth; ++i) text += u"</d>";
    return text;
}

TEST_F(FragmentTest, NodeTextIsTheSavedTextWithEntitiesReplaced) {
    // The entity's literal keeps &amp; unexpanded when it is declared. Where &e; is used, its text
    // becomes E&, which a save must escape again: x&e; comes out as xE&amp;.
    Start(
        "<!DOCTYPE r [<!ENTITY e \"E&amp;\">]>\n<r>\n  <a k=\"&lt;v&quot;\">x&e;<!-- c --><![CDATA[<d>]]>y<b/></a>\n"
        "  <\xC3\xBC\xE5\x90\x8D \xC3\xA4=\"\xC3\xB6\"/>\n</r>");
    EXPECT_EQ(TextOf(u"a"), u"<a k=\"&lt;v&quot;\">xE&amp;<!-- c --><![CDATA[<d>]]>y<b/></a>");
    EXPECT_EQ(TextOf(u"ü名"), u"<ü名 ä=\"ö\"/>");
    // Names out of alphabetical order and single quotes show that the text follows the start tag
    // as written; a DOM attribute map promises no order by itself.
    Start("<r><e z='1' a='2' m='3'/></r>");
    EXPECT_EQ(TextOf(u"e"), u"<e z='1' a='2' m='3'/>") << "attributes as the start tag has them";

    // A node never bound to a document must answer a code of its own, so that a caller can tell it
    // from an element with empty text.
    TXMLNode unbound;
    std::u16string text;
    EXPECT_EQ(m_parser.GetNodeText(&unbound, text), XML_NOT_ATTACHED);
}

// In XML 1.1 the control characters and the line ends U+0085 and U+2028 stand in text and values
// only as references, those in the text of an entity too.
TEST_F(FragmentTest, NodeTextOfAnXml11DocumentCarriesReferenceOnlyCharactersAsReferences) {
    // &#38; is replaced when the entity is declared, so its replacement text is E&#x7F; and the
    // control character arises only where &e; is used. U+0085 has to go out as a reference because
    // a bare one is read back as a line feed.
    Start("<?xml version='1.1'?><!DOCTYPE r [<!ENTITY e 'E&#38;#x7F;'>]><r><a k='&#x1;&e;'>x&#x1;&#x85;&e;</a></r>");
    EXPECT_EQ(TextOf(u"a"), u"<a k='&#x1;E&#x7F;'>x&#x1;&#x85;E&#x7F;</a>");
}

TEST_F(FragmentTest, ElementsAreImportedDetachedAndKeepTheirContent) {
    struct Case {
        // Whitespace, comments, processing instructions, a byte order mark and a document type
        // around the elements are accepted and yield no element of their own.
        std::u16string text;
        std::vector<std::u16string> names;  // of the elements, each followed by its value
        // Levels of the deepest element, the outermost counting as 1: <a>t<b/></a> beside <c
        // x='1'>u</c> gives 2, and a, b, c inside each other give 3.
        unsigned depth;
    };
    // In the third text the declaration names a one-byte encoding although the text is UTF-16; it
    // must parse all the same. An element with only child elements has no value, shown as <null>.
    const Case cases[] = {
        {u"<a/>", {u"a", u"<null>"}, 1},
        {u"\n  <a>t<b/></a>\n<c x='1'>u</c>  \n", {u"a", u"t", u"c", u"u"}, 2},
        {u"\xFEFF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a><b><c/></b></a>", {u"a", u"<null>"}, 3},
        {u"<!-- before --><a/><?pi x?><b/>", {u"a", u"<null>", u"b", u"<null>"}, 1},
        {u"<!DOCTYPE a [<!ENTITY e \"ent\">]><a>&e;&#x263A;</a>", {u"a", u"ent\u263A"}, 1},
    };
    // A fresh document for each text keeps one case's import from affecting the next.
    for (const Case& c : cases) {
        Start("<r/>");
        TXMLFragment fragment;
        ASSERT_EQ(m_parser.ParseFragment(c.text, fragment), XML_OK) << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(fragment.kind, TXMLFragment::EKind::Elements);
        std::vector<std::u16string> names;
        for (const auto& element : fragment.elements) {
            names.push_back(element->GetName());
            names.push_back(Show(element->GetValue()));
            const DOMNode* node = element->GetDOMNode();
            // No parent and the loaded document as owner: the caller can insert the element where
            // it likes without importing it again. The owner is recognised by its root r, which
            // parsing the fragment must leave in place.
            EXPECT_EQ(node->getParentNode(), nullptr);
            EXPECT_EQ(node->getOwnerDocument()->getDocumentElement()->getNodeName(), std::u16string(u"r"));
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(fragment.depth, c.depth);
    }
}

TEST_F(FragmentTest, CopiedTextReadsBackAsTheSameText) {
    // The value is in double quotes because an imported element is written with those; single
    // quotes here would not come back the same.
    Start("<r><a k=\"1 &amp; 2\">x<!--c--><![CDATA[ <raw> ]]>y<b>\xE2\x82\xAC</b>z</a></r>");
    const std::u16string text = TextOf(u"a");
    TXMLFragment fragment;
    ASSERT_EQ(m_parser.ParseFragment(text, fragment), XML_OK);
    ASSERT_EQ(fragment.elements.size(), 1u);
    std::u16string again;
    ASSERT_EQ(m_parser.GetNodeText(fragment.elements[0].get(), again), XML_OK);
    EXPECT_EQ(again, text);
}

TEST_F(FragmentTest, AttributePairs) {
    Start("<r/>");
    TXMLFragment fragment;
    // Mixes what a start tag allows between and around pairs: leading and trailing blanks, a line
    // break, either quote and an empty value. References are resolved, so &lt;2&quot; arrives as
    // <2".
    ASSERT_EQ(m_parser.ParseFragment(u" x=\"1\"\n y='&lt;2&quot;' z=\"\" ", fragment), XML_OK);
    EXPECT_EQ(fragment.kind, TXMLFragment::EKind::Attributes);
    ASSERT_EQ(fragment.attributes.size(), 3u);
    EXPECT_EQ(fragment.attributes[0].name + u"=" + fragment.attributes[0].value, u"x=1");
    EXPECT_EQ(fragment.attributes[1].name + u"=" + fragment.attributes[1].value, u"y=<2\"");
    EXPECT_EQ(fragment.attributes[2].name + u"=" + fragment.attributes[2].value, u"z=");
    EXPECT_TRUE(fragment.elements.empty());
}

TEST_F(FragmentTest, BadTextsAreRefusedWithPlaceAndReason) {
    struct Case {
        std::u16string text;
        int result;
        // Line and column count from 1 within the given text; both are 0 when the refusal names no
        // place.
        unsigned line;
        unsigned column;
        // Only a part of the reason is compared. An empty part is found in any string, so for such
        // a case the later check for a non-empty reason is the one that counts.
        std::u16string reasonPart;
    };
    constexpr char16_t kNothing[] = u"the clipboard holds no XML element or name=\"value\" pair";
    const std::string bomb = EntityBombInOneAttribute();
    // Columns point into the text as given. <a> has 3 characters, so its missing end is reported
    // at column 4, just past them. In the second line of the <b></c> text, two blanks and <b> fill
    // columns 1 to 5, </ takes 6 and 7, and the wrong name is at 8. References count as written,
    // not as expanded: the text with &e; three times has 54 characters and fails at column 55.
    const Case cases[] = {
        {u"", XML_NOT_WELL_FORMED, 0, 0, kNothing},
        {u" \n\t", XML_NOT_WELL_FORMED, 0, 0, kNothing},
        {u"<!-- only a comment -->", XML_NOT_WELL_FORMED, 0, 0, kNothing},
        {u"plain words", XML_NOT_WELL_FORMED, 0, 0, kNothing},
        {u"<a>", XML_NOT_WELL_FORMED, 1, 4, u"unterminated start tag 'a'"},
        {u"<a><b/>", XML_NOT_WELL_FORMED, 1, 8, u"unterminated start tag 'a'"},
        {u"<a>\n  <b></c>\n</a>", XML_NOT_WELL_FORMED, 2, 8, u"expected end of tag 'b'"},
        {u"<a/></b>", XML_NOT_WELL_FORMED, 1, 7, u"the end tag 'b' has no start tag"},
        {u"<a/><", XML_NOT_WELL_FORMED, 1, 6, u""},
        {u"<a/>tail", XML_NOT_WELL_FORMED, 0, 0, u"text outside the elements"},
        {u"x=\"1\" x=\"2\"", XML_NOT_WELL_FORMED, 1, 9, u"attribute 'x' is already specified"},
        {u"x=\"1\" <b/>", XML_NOT_WELL_FORMED, 1, 7, u"there is text beside the name=\"value\" pairs"},
        {u"<a>&undeclared;</a>", XML_NOT_WELL_FORMED, 1, 16, u"undeclared"},
        {u"<!DOCTYPE a [<!ENTITY e \"x\">]><a x=\"&e;\">&e;&e;</a><b>", XML_NOT_WELL_FORMED, 1, 55,
         u"unterminated start tag 'b'"},
        {Nested(5000), XML_TOO_DEEP, 0, 0, u"nested too deeply"},
        // Nothing outside the text is read, a local file neither: not an entity, a parameter
        // entity or a DTD.
        {u"<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/hostname\">]><a>&e;</a>", XML_UNREAD_ENTITY, 0, 0,
         u"the text refers to an external entity 'e'; paste it without"},
        {u"<!DOCTYPE a [<!ENTITY % p SYSTEM \"/etc/hostname\"> %p;]><a/>", XML_UNREAD_ENTITY, 0, 0,
         u"the text refers to an external entity 'p'; paste it without"},
        {u"<!DOCTYPE a SYSTEM \"/etc/hostname\"><a/>", XML_UNREAD_ENTITY, 0, 0,
         u"the text refers to an external document type definition 'hostname'; paste it without"},
        {std::u16string(bomb.begin(), bomb.end()), XML_TOO_MANY_EXPANSIONS, 0, 0, u"expand to too much text"},
    };
    for (const Case& c : cases) {
        Start("<r><kept/></r>");
        TXMLFragment fragment;
        // Some of these texts run to tens of thousands of characters, so failure messages show at
        // most the first 40.
        const std::string shown(c.text.begin(), c.text.begin() + std::min<std::size_t>(c.text.size(), 40));
        EXPECT_EQ(m_parser.ParseFragment(c.text, fragment), c.result) << shown;
        EXPECT_EQ(fragment.line, c.line) << shown;
        EXPECT_EQ(fragment.column, c.column) << shown;
        EXPECT_NE(fragment.reason.find(c.reasonPart), std::u16string::npos)
            << shown << ": " << std::string(fragment.reason.begin(), fragment.reason.end());
        EXPECT_FALSE(fragment.reason.empty()) << shown;
        EXPECT_EQ(fragment.reason.find(u"tvq-fragment"), std::u16string::npos)
            << shown << ": the stand-in is not named";
        // A refusal delivers nothing partial: <a/></b> has a complete first element, yet the
        // fragment stays empty.
        EXPECT_TRUE(fragment.elements.empty() && fragment.attributes.empty()) << shown;
    }
    // Each round reloads the document, so this looks at what the last refusal, that of the entity
    // bomb, left behind.
    TXMLNode kept;
    EXPECT_TRUE(m_parser.FindNodeFromRoot(u"kept", &kept));
}

// The text of a copied element makes the namespace declarations it uses from above it, the
// nearest of each, and no others.
TEST_F(FragmentTest, NodeTextDeclaresTheNamespacesItUsesFromAbove) {
    Start(
        "<r xmlns='urn:d' xmlns:p='urn:p' xmlns:u='urn:unused'>"
        "<p:a p:k='1'><b/></p:a>"
        "<s xmlns:p='urn:q'><p:c xml:lang='en'/></s>"
        "<p:e xmlns:p='urn:own' k='2'/>"
        "<x:n xmlns:x='urn:x'><d/></x:n>"
        "<w xmlns=''><p:f/></w>"
        "</r>");
    // For p:a, its own prefix needs urn:p and the unprefixed child b needs urn:d, while u is used
    // nowhere and is left out. For p:c the nearer urn:q wins over urn:p, and xml needs no
    // declaration. The attribute k of p:e asks for no default namespace, since unprefixed
    // attributes have none. w switches the default off itself, so only p is added. Added
    // declarations come first, in double quotes; those already in the tag keep their place.
    const std::pair<const XMLCh*, std::u16string> cases[] = {
        {u"p:a", u"<p:a xmlns:p=\"urn:p\" xmlns=\"urn:d\" p:k='1'><b/></p:a>"},
        {u"p:c", u"<p:c xmlns:p=\"urn:q\" xml:lang='en'/>"},
        {u"p:e", u"<p:e xmlns:p='urn:own' k='2'/>"},
        {u"x:n", u"<x:n xmlns=\"urn:d\" xmlns:x='urn:x'><d/></x:n>"},
        {u"w", u"<w xmlns:p=\"urn:p\" xmlns=''><p:f/></w>"},
        {u"b", u"<b xmlns=\"urn:d\"/>"},
    };
    for (const auto& [name, text] : cases) {
        EXPECT_EQ(TextOf(name), text);
    }
    // Elements an entity reference brings use declarations too.
    Start("<!DOCTYPE r [<!ENTITY e '<p:z/>'>]><r xmlns:p='urn:p'><a>&e;</a></r>");
    // The prefix p appears only in the entity's replacement text, so the search for used names has
    // to look at the expanded content, not just at what the document spells out.
    EXPECT_EQ(TextOf(u"a"), u"<a xmlns:p=\"urn:p\"><p:z/></a>");
}

// Copied text of an XML 1.1 document reads back in it: its references to control characters
// stand only in XML 1.1.
TEST_F(FragmentTest, TextOfAnXml11DocumentReadsBackInIt) {
    Start("<?xml version='1.1'?><r><a k='&#x1;'>x&#x7F;</a></r>");
    const std::u16string text = TextOf(u"a");
    TXMLFragment fragment;
    ASSERT_EQ(m_parser.ParseFragment(text, fragment), XML_OK)
        << std::string(fragment.reason.begin(), fragment.reason.end());
    std::u16string again;
    ASSERT_EQ(m_parser.GetNodeText(fragment.elements[0].get(), again), XML_OK);
    // The source had single quotes; the imported element has no original start tag in this
    // document and is written with double ones.
    EXPECT_EQ(again, u"<a k=\"&#x1;\">x&#x7F;</a>");
    ASSERT_EQ(m_parser.ParseFragment(u"k=\"&#x1;\"", fragment), XML_OK) << "a pair too";
    EXPECT_EQ(fragment.attributes[0].value, u"\x01");
    // The same text now meets an XML 1.0 document. &#x7F; would be allowed there, &#x1; is not, so
    // the refusal comes from the attribute k and shows that the loaded document sets the version.
    Start("<r/>");
    EXPECT_EQ(m_parser.ParseFragment(text, fragment), XML_NOT_WELL_FORMED) << "XML 1.0 takes no such reference";
}

TEST_F(FragmentTest, AttributesADocumentTypeDefaultsArriveWritten) {
    Start("<r/>");
    TXMLFragment fragment;
    // b leaves its document type behind when imported, so the default k='1' must become a real
    // attribute or it would be lost. The written m='3' wins over the default '2'.
    ASSERT_EQ(m_parser.ParseFragment(u"<!DOCTYPE a [<!ATTLIST b k CDATA '1' m CDATA '2'>]><a><b m='3'/></a>", fragment),
              XML_OK);
    std::u16string text;
    ASSERT_EQ(m_parser.GetNodeText(fragment.elements[0].get(), text), XML_OK);
    EXPECT_EQ(text, u"<a><b m=\"3\" k=\"1\"/></a>") << "the defaults after the written ones";
}

// Nothing on the network is asked for, and nothing local is read: the text is refused.
TEST_F(FragmentTest, ExternalEntitiesAreNeverRead) {
    TLoopbackListener listener;
    // Without a listener that really accepts connections, the count of 0 at the end would prove
    // nothing.
    ASSERT_TRUE(listener.IsListening());
    // The file exists and can be read, so the refusals below cannot be put down to a missing file.
    WriteFixture("secret.txt", "SECRET");
    const std::string address = "http://" + listener.Address();
    const std::u16string http(address.begin(), address.end());
    const std::u16string local = u"file://" + PathOf("secret.txt");
    // The third text declares e and never uses it: the declaration alone is enough for a refusal.
    // For a document type the reason names only the last part of the address, such as a.dtd.
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"<!DOCTYPE a [<!ENTITY e SYSTEM \"" + http + u"/e\">]><a>&e;</a>", u"external entity 'e'"},
        {u"<!DOCTYPE a [<!ENTITY e SYSTEM \"" + local + u"\">]><a>&e;</a>", u"external entity 'e'"},
        {u"<!DOCTYPE a [<!ENTITY e SYSTEM \"" + local + u"\">]><a/>", u"external entity 'e'"},
        {u"<!DOCTYPE a [<!ENTITY % p SYSTEM \"" + http + u"/p\"> %p;]><a/>", u"external entity 'p'"},
        {u"<!DOCTYPE a SYSTEM \"" + http + u"/a.dtd\"><a/>", u"external document type definition 'a.dtd'"},
        {u"<!DOCTYPE a SYSTEM \"" + local + u"\"><a/>", u"external document type definition 'secret.txt'"},
    };
    for (const auto& [text, reason] : cases) {
        Start("<r/>");
        TXMLFragment fragment;
        EXPECT_EQ(m_parser.ParseFragment(text, fragment), XML_UNREAD_ENTITY) << std::string(text.begin(), text.end());
        EXPECT_EQ(fragment.reason, u"the text refers to an " + reason + u"; paste it without");
        EXPECT_TRUE(fragment.elements.empty());
    }
    // Checked once after all the texts, so a connection made by any of them is caught.
    EXPECT_EQ(listener.Connections(), 0u);
}

}  // namespace
