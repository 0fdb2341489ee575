// Parsing, the parser's life cycle, handles, navigation and searches.

#include <memory>

#include "modeltestsupport.h"

namespace {

class NavigationTest : public TModelTest {
protected:
    // Loads xml into a new parser with the given switch; the load must succeed.
    TXMLParserXerces& Load(const std::string& xml, bool elementsOnly = true) {
        // Destroys the parser of an earlier Load, so references to that parser end here, and
        // handles bound to its document must not be used any more.
        m_parser = std::make_unique<TXMLParserXerces>(elementsOnly);
        WriteFixture("doc.xml", xml);
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this
        // function must answer a reference.
        EXPECT_EQ(m_parser->LoadFile(PathOf("doc.xml").c_str()), XML_OK);
        return *m_parser;
    }

    // Names of the children navigation sees under node, joined by spaces, walked as a tree fill
    // walks them (GetFirstChild, then GetNextSibling on one handle).
    std::u16string ChildNames(TXMLNode& node) {
        std::u16string names;
        TXMLNode child;
        // One handle is both the start and the result of GetNextSibling, so that call has to read
        // the handle before it overwrites it. A node without children gives an empty string.
        for (bool found = m_parser->GetFirstChild(&node, &child); found;
             found = m_parser->GetNextSibling(&child, &child)) {
            if (!names.empty()) names += u' ';
            names += Show(child.GetName());
        }
        return names;
    }

    std::unique_ptr<TXMLParserXerces> m_parser;
};

// Needs neither a parser nor a folder: a handle on its own keeps copies of the strings it is
// given. Name and value start as null, which stays distinct from the empty string.
TEST(NodeHandleTest, FreshHandleAndStringCopies) {
    TXMLNode node;
    EXPECT_EQ(node.GetName(), nullptr);
    EXPECT_EQ(node.GetValue(), nullptr);
    EXPECT_EQ(node.GetType(), 0);
    EXPECT_EQ(node.GetDOMNode(), nullptr);

    std::u16string callerName = u"first";
    node.SetName(callerName.c_str());
    // A different address shows that the name was copied; changing the caller's buffer afterwards
    // shows that the copy is independent.
    EXPECT_NE(node.GetName(), callerName.c_str());
    callerName[0] = u'X';
    EXPECT_EQ(Show(node.GetName()), u"first");
    node.SetName(u"second");
    EXPECT_EQ(Show(node.GetName()), u"second");
    // Source and destination are the same buffer here, so a setter that freed or cleared the old
    // name before copying would lose it.
    node.SetName(node.GetName());
    EXPECT_EQ(Show(node.GetName()), u"second");
    // A copy reuses the handle's buffer when it fits, also from a part of the handle's own name.
    node.SetName(node.GetName() + 3);
    EXPECT_EQ(Show(node.GetName()), u"ond");
    // The name goes from 3 characters to 300 and then down to 1, so the copy must cope with
    // growing and leave no tail of the longer name when it shrinks.
    const std::u16string longName(300, u'n');
    node.SetName(longName.c_str());
    EXPECT_EQ(Show(node.GetName()), longName);
    node.SetName(u"s");
    EXPECT_EQ(Show(node.GetName()), u"s");

    node.SetValue(u"v");
    // Null takes the value away, whereas the empty string set next is a value of its own and must
    // not read back as null.
    node.SetValue(nullptr);
    EXPECT_EQ(node.GetValue(), nullptr);
    node.SetValue(u"");
    EXPECT_EQ(Show(node.GetValue()), u"");
}

// Before any load, calls answer with a code, zero or false instead of failing hard. Closing a
// parser that holds nothing is a success, also the second time.
TEST_F(NavigationTest, NewParserIsEmpty) {
    TXMLParserXerces parser(true);
    TXMLNode unbound;
    TXMLNode out;
    EXPECT_FALSE(parser.IsLoaded());
    EXPECT_EQ(parser.GetRoot(&out), XML_NO_DOCUMENT);
    EXPECT_EQ(parser.GetChildCount(&unbound), 0u);
    EXPECT_FALSE(parser.FindNodeFromRoot(u"a", &out));
    EXPECT_FALSE(parser.NodeHasAttribute(u"a", u"b", nullptr));
    EXPECT_EQ(parser.Close(), XML_OK);
    EXPECT_EQ(parser.Close(), XML_OK);
}

// Parsers may end in any order. The first goes while the second still holds a document, which must
// stay usable. The third is made when no other parser is left, so the library has to work again
// after its last user has gone.
TEST_F(NavigationTest, ParsersShareOneLibraryInitialisation) {
    WriteFixture("doc.xml", "<a><b/></a>");
    auto first = std::make_unique<TXMLParserXerces>(true);
    auto* second = new TXMLParserXerces(true);
    ASSERT_EQ(second->LoadFile(PathOf("doc.xml").c_str()), XML_OK);
    first.reset();
    TXMLNode root;
    ASSERT_EQ(second->GetRoot(&root), XML_OK);
    EXPECT_EQ(second->GetChildCount(&root), 1u);
    // Made with new and given up through Release, so there is no delete here.
    second->Release();

    TXMLParserXerces third(true);
    EXPECT_EQ(third.LoadFile(PathOf("doc.xml").c_str()), XML_OK);
    EXPECT_EQ(third.NewDocument(), XML_OK);
}

// Handles made by the parser's New functions belong to the parser, so the test deletes none of
// them. They start with a type, 1 for an element and 2 for an attribute, but without name, value
// or DOM node.
TEST_F(NavigationTest, ParserOwnedHandles) {
    TXMLParserXerces parser(true);
    TXMLNode* node = parser.NewNode();
    TXMLNode* root = parser.NewRootNode();
    TXMLNode* attribute = parser.NewAttributeNode();
    ASSERT_TRUE(node && root && attribute);
    EXPECT_NE(node, root);
    EXPECT_EQ(node->GetType(), 1);
    EXPECT_EQ(root->GetType(), 1);
    EXPECT_EQ(attribute->GetType(), 2);
    for (const TXMLNode* handle : {node, root, attribute}) {
        EXPECT_EQ(handle->GetName(), nullptr);
        EXPECT_EQ(handle->GetValue(), nullptr);
        EXPECT_EQ(handle->GetDOMNode(), nullptr);
    }
    // A failed operation leaves the handles with the parser; Close frees them (ASan checks).
    node->SetName(u"a b");
    // The name holds a space, which no XML name may, yet the answer is the missing document:
    // without one, nothing can be added.
    EXPECT_EQ(parser.AddRoot(node), XML_NO_DOCUMENT);
    EXPECT_EQ(parser.Close(), XML_OK);
    EXPECT_EQ(parser.Close(), XML_OK);
}

// A new document counts as loaded although it is empty, so GetRoot answers XML_NO_ROOT here, and
// not the XML_NO_DOCUMENT of a parser that holds nothing.
TEST_F(NavigationTest, NewDocumentHasNoRoot) {
    TXMLParserXerces parser(true);
    ASSERT_EQ(parser.NewDocument(), XML_OK);
    TXMLNode out;
    TXMLNode unbound;
    EXPECT_TRUE(parser.IsLoaded());
    EXPECT_EQ(parser.GetRoot(&out), XML_NO_ROOT);
    EXPECT_EQ(parser.GetChildCount(&unbound), 0u);
    EXPECT_EQ(parser.Close(), XML_OK);
    EXPECT_FALSE(parser.IsLoaded());
}

TEST_F(NavigationTest, ValuesAndChildrenFollowTheElementsOnlySwitch) {
    // A null value is written as "<null>", the form Show gives it, so that null and empty text
    // stay apart in the comparison.
    struct Case {
        const char* xml;
        bool elementsOnly;
        std::u16string rootValue;
        unsigned childCount;
        std::u16string childNames;
    };
    // With the switch on, text and CDATA directly under the root join into its value, and only
    // elements count as children: x, y and z give "xyz" with the one child b. With it off, the
    // same root has five children and no value. White space alone between child elements gives
    // null, but once any of the text is more than layout all of it is kept, as in "x\n  " and "\n
    // y" around b.
    const Case cases[] = {
        {"<a>x<!--c-->y<b/>z</a>", true, u"xyz", 1, u"b"},
        {"<a>x<!--c-->y<b/>z</a>", false, u"<null>", 5, u"#text #comment #text b #text"},
        {"<a><![CDATA[q]]></a>", true, u"q", 0, u""},
        {"<a>t<![CDATA[<raw>]]> b<!--c--></a>", true, u"t<raw> b", 0, u""},
        {"<a>\n  <b>1</b>\n  <c/>\n</a>", true, u"<null>", 2, u"b c"},
        {"<a>x\n  <b>1</b>\n  y</a>", true, u"x\n  \n  y", 1, u"b"},
        // Tab, CR and LF are layout between child elements; a no-break space is text.
        {"<a>\t<b/>&#13;\n <c/></a>", true, u"<null>", 2, u"b c"},
        {"<a>&#160;<b/>\t</a>", true, u"\u00A0", 1, u"b"},
        {"<a> x <b/></a>", true, u" x ", 1, u"b"},
        {"<a>t&amp;u<?pi data?></a>", true, u"t&u", 0, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        TXMLParserXerces& parser = Load(c.xml, c.elementsOnly);
        TXMLNode root;
        ASSERT_EQ(parser.GetRoot(&root), XML_OK);
        EXPECT_EQ(Show(root.GetName()), u"a");
        EXPECT_EQ(root.GetType(), 1);
        EXPECT_EQ(Show(root.GetValue()), c.rootValue);
        EXPECT_EQ(parser.GetChildCount(&root), c.childCount);
        EXPECT_EQ(ChildNames(root), c.childNames);
    }
}

// The root has the text x, but its empty child reads as null: neither an empty string nor text
// taken from the parent.
TEST_F(NavigationTest, ElementWithoutTextHasNullValue) {
    TXMLParserXerces& parser = Load("<a>x<b/></a>");
    TXMLNode root;
    TXMLNode child;
    ASSERT_EQ(parser.GetRoot(&root), XML_OK);
    ASSERT_TRUE(parser.GetFirstChild(&root, &child));
    EXPECT_EQ(Show(child.GetName()), u"b");
    EXPECT_EQ(child.GetValue(), nullptr);
}

// The texts t, u and v and the comment are skipped, so the indexes 0, 1 and 2 mean a, b and c.
TEST_F(NavigationTest, IndexedAndDirectionalChildren) {
    TXMLParserXerces& parser = Load("<r>t<a/><!--x--><b/>u<c/>v</r>");
    TXMLNode root;
    ASSERT_EQ(parser.GetRoot(&root), XML_OK);
    const unsigned count = parser.GetChildCount(&root);
    ASSERT_EQ(count, 3u);

    TXMLNode out;
    // Gives the handle a mark of its own, so that the failed GetChild can be seen to leave it
    // alone. With three children, index 3 is the first one out of range.
    out.SetName(u"untouched");
    EXPECT_FALSE(parser.GetChild(count, &root, &out));
    EXPECT_EQ(Show(out.GetName()), u"untouched");
    EXPECT_EQ(out.GetDOMNode(), nullptr);
    ASSERT_TRUE(parser.GetChild(count - 1, &root, &out));
    EXPECT_EQ(Show(out.GetName()), u"c");
    ASSERT_TRUE(parser.GetChild(1, &root, &out));
    EXPECT_EQ(Show(out.GetName()), u"b");

    TXMLNode last;
    ASSERT_TRUE(parser.GetLastChild(&root, &last));
    EXPECT_EQ(Show(last.GetName()), u"c");
    std::u16string backwards;
    TXMLNode cursor;
    ASSERT_TRUE(parser.GetLastChild(&root, &cursor));
    // The cursor is already bound to c, so its name is taken before the first step back. The loop
    // ends when GetPrevSibling fails on a, which gives "cba".
    do {
        backwards += Show(cursor.GetName());
    } while (parser.GetPrevSibling(&cursor, &cursor));
    EXPECT_EQ(backwards, u"cba");

    // The walk stops on the last child and leaves the handle bound to it.
    TXMLNode walker;
    ASSERT_TRUE(parser.GetChild(2, &root, &walker));
    EXPECT_FALSE(parser.GetNextSibling(&walker, &walker));
    EXPECT_EQ(walker.GetDOMNode(), last.GetDOMNode());
    EXPECT_EQ(Show(walker.GetName()), u"c");
}

// The switch is off because the text node could not be reached as a child otherwise.
TEST_F(NavigationTest, UnboundAndNonElementHandlesAnswerNothing) {
    TXMLParserXerces& parser = Load("<r a='1'>text<b/></r>", false);
    TXMLNode root;
    ASSERT_EQ(parser.GetRoot(&root), XML_OK);
    TXMLNode attribute;
    ASSERT_TRUE(parser.GetAttribute(0, &root, &attribute));
    TXMLNode text;
    ASSERT_TRUE(parser.GetFirstChild(&root, &text));
    ASSERT_EQ(text.GetType(), 3);
    TXMLNode unbound;
    TXMLNode out;
    // The root does have an attribute a at index 0, so a call that fell back to the element around
    // the attribute or the text would be caught here.
    for (TXMLNode* handle : {&attribute, &text, &unbound}) {
        EXPECT_EQ(parser.GetAttributeCount(handle), 0u);
        EXPECT_FALSE(parser.GetAttribute(0, handle, &out));
        EXPECT_FALSE(parser.HasAttribute(handle, u"a", nullptr));
    }
    EXPECT_FALSE(parser.GetFirstChild(&unbound, &out));
    EXPECT_FALSE(parser.GetLastChild(&unbound, &out));
    EXPECT_FALSE(parser.GetNextSibling(&unbound, &out));
    EXPECT_FALSE(parser.GetPrevSibling(&unbound, &out));
    EXPECT_FALSE(parser.GetParent(&unbound, &out));
    EXPECT_FALSE(parser.GetChild(0, &unbound, &out));
    EXPECT_EQ(parser.GetChildCount(&unbound), 0u);
    EXPECT_FALSE(parser.GetFirstChild(&root, nullptr));
    // None of the failed calls above may have bound the output handle.
    EXPECT_EQ(out.GetDOMNode(), nullptr);
}

// Going up ignores the elements-only switch: the root's parent is the document node, type 9, which
// no child walk would show. The document itself has no parent, and asking for it with one handle
// as start and result must fail cleanly.
TEST_F(NavigationTest, ParentIsUnfiltered) {
    TXMLParserXerces& parser = Load("<r><b/></r>");
    TXMLNode root;
    TXMLNode child;
    TXMLNode parent;
    ASSERT_EQ(parser.GetRoot(&root), XML_OK);
    ASSERT_TRUE(parser.GetFirstChild(&root, &child));
    ASSERT_TRUE(parser.GetParent(&child, &parent));
    EXPECT_EQ(parent.GetDOMNode(), root.GetDOMNode());
    ASSERT_TRUE(parser.GetParent(&root, &parent));
    EXPECT_EQ(parent.GetType(), 9);
    EXPECT_EQ(Show(parent.GetName()), u"#document");
    EXPECT_FALSE(parser.GetParent(&parent, &parent));
}

// Attributes come as the start tag has them, whatever order the DOM keeps them in.
TEST_F(NavigationTest, AttributesInDocumentOrderWithValues) {
    // The names z, a, m are not in alphabetical order, so a sorted listing would fail. The order
    // must hold with the switch on and off.
    for (const bool elementsOnly : {true, false}) {
        TXMLParserXerces& parser = Load("<r z='1' a='two' m=''/>", elementsOnly);
        TXMLNode root;
        ASSERT_EQ(parser.GetRoot(&root), XML_OK);
        ASSERT_EQ(parser.GetAttributeCount(&root), 3u);
        std::u16string listing;
        TXMLNode attribute;
        // The loop has no count of its own: it ends when GetAttribute fails for the index after
        // the last one.
        for (unsigned i = 0; parser.GetAttribute(i, &root, &attribute); ++i) {
            EXPECT_EQ(attribute.GetType(), 2);
            listing += Show(attribute.GetName()) + u"=" + Show(attribute.GetValue()) + u";";
        }
        // The empty value reads as null with the switch on (no text children), empty without.
        EXPECT_EQ(listing, elementsOnly ? u"z=1;a=two;m=<null>;" : u"z=1;a=two;m=;");
        EXPECT_FALSE(parser.GetAttribute(3, &root, &attribute));
        // The value passed in plays no part in the answer: m is empty, not "ignored", and is still
        // found. Names are compared with regard to case, so M is not.
        EXPECT_TRUE(parser.HasAttribute(&root, u"m", u"ignored"));
        EXPECT_FALSE(parser.HasAttribute(&root, u"M", nullptr));
    }
}

// Start tags out of the DOM's order with as many attributes as an order keeps in place and more,
// on enough elements that the noted orders move as they grow: each comes as its tag has it.
TEST_F(NavigationTest, EveryStartTagsAttributesComeInItsOrderHoweverMany) {
    // Each tag is paired with the names expected from it, each followed by a space. Descending and
    // mixed names differ from sorted order; the last tag is already sorted, so both kinds occur
    // side by side in one document.
    const std::pair<std::string, std::u16string> tags[] = {
        {"<e b='1' a='2'/>", u"b a "},
        {"<e d='1' c='2' b='3' a='4'/>", u"d c b a "},
        {"<e e='1' d='2' c='3' b='4' a='5'/>", u"e d c b a "},
        {"<e i='1' h='2' g='3' f='4' e='5' d='6' c='7' b='8' a='9'/>", u"i h g f e d c b a "},
        {"<e a='1' c='2' b='3'/>", u"a c b "},
        {"<e a='1' b='2'/>", u"a b "},
    };
    constexpr int kElements = 3000;
    std::string xml = "<r>";
    // The six tags take turns, 500 times each: element 7 has the tag at index 1, with the names d
    // c b a. The checks below pick the expected names by the same remainder.
    for (int i = 0; i < kElements; ++i) xml += tags[i % std::size(tags)].first;
    TXMLParserXerces& parser = Load(xml + "</r>");
    TXMLNode root;
    ASSERT_EQ(parser.GetRoot(&root), XML_OK);
    TXMLNode element;
    ASSERT_TRUE(parser.GetFirstChild(&root, &element));
    for (int i = 0; i < kElements; ++i) {
        std::u16string names;
        TXMLNode attribute;
        for (unsigned n = 0; parser.GetAttribute(n, &element, &attribute); ++n)
            names += Show(attribute.GetName()) + u" ";
        ASSERT_EQ(names, tags[i % std::size(tags)].second) << "element " << i;
        // The last element has no next sibling, so the step is left out there; otherwise the walk
        // must not end early.
        if (i + 1 < kElements) {
            ASSERT_TRUE(parser.GetNextSibling(&element, &element));
        }
    }
}

// An element is tested before its children, and the children in document order. Searching x by the
// value "two" therefore passes x 1, whose own value is "one", and finds x 2 inside it before x 3.
TEST_F(NavigationTest, SearchesArePreOrderFirstMatch) {
    TXMLParserXerces& parser = Load("<r><x id='1'>one<x id='2'>two</x></x><y><x id='3'>two</x></y><z/></r>");
    TXMLNode root;
    ASSERT_EQ(parser.GetRoot(&root), XML_OK);
    TXMLNode out;
    TXMLNode attribute;

    // The node a search starts from is itself a candidate, so looking for r from the root answers
    // the root.
    ASSERT_TRUE(parser.FindNode(u"r", &root, &out));
    EXPECT_EQ(out.GetDOMNode(), root.GetDOMNode());

    struct Case {
        const char16_t* name;
        const char16_t* value;
        bool byValue;
        // Null means that nothing may be found; the empty string means a match without attributes,
        // which here is z.
        const char16_t* expectedId;
    };
    // z has no text, so its value is null, and it is found by null and by the empty string alike.
    // An empty name matches nothing.
    const Case cases[] = {
        {u"x", nullptr, false, u"1"},         {u"x", u"two", true, u"2"},     {u"x", u"one", true, u"1"},
        {u"x", u"three", true, nullptr},      {u"z", nullptr, true, u""},     {u"z", u"", true, u""},
        {u"absent", nullptr, false, nullptr}, {u"", nullptr, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::u16string_view(c.name).size());
        const bool found =
            c.byValue ? parser.FindNodeByValueFromRoot(c.name, c.value, &out) : parser.FindNodeFromRoot(c.name, &out);
        ASSERT_EQ(found, c.expectedId != nullptr);
        if (found) {
            EXPECT_EQ(Show(out.GetName()), c.name);
            // Index 0 is enough to read the id, since no element in this document has a second
            // attribute.
            const bool hasId = parser.GetAttribute(0, &out, &attribute);
            EXPECT_EQ(hasId ? Show(attribute.GetValue()) : u"", c.expectedId);
        }
    }
    EXPECT_TRUE(parser.NodeHasAttribute(u"x", u"id", nullptr));
    // The id on the x inside y does not count: the attribute must be on the named element itself.
    EXPECT_FALSE(parser.NodeHasAttribute(u"y", u"id", nullptr));
    EXPECT_FALSE(parser.NodeHasAttribute(u"absent", u"id", nullptr));
}

// The first c of the document lies under a, so finding the value 2 proves that the search began at
// b. It does not leave that subtree either: a, and the c with the value 1, exist but are not found
// from b.
TEST_F(NavigationTest, SearchStartsFromTheGivenSubtree) {
    TXMLParserXerces& parser = Load("<r><a><c>1</c></a><b><c>2</c></b></r>");
    TXMLNode b;
    ASSERT_TRUE(parser.FindNodeFromRoot(u"b", &b));
    TXMLNode out;
    ASSERT_TRUE(parser.FindNode(u"c", &b, &out));
    EXPECT_EQ(Show(out.GetValue()), u"2");
    EXPECT_FALSE(parser.FindNode(u"a", &b, &out));
    EXPECT_FALSE(parser.FindNodeByValue(u"c", u"1", &b, &out));
    TXMLNode unbound;
    EXPECT_FALSE(parser.FindNode(u"c", &unbound, &out));
}

// The searches follow the elements-only switch as navigation does. The same document hides its
// text and comment with the switch on and gives them up, under their DOM names, with it off.
TEST_F(NavigationTest, SearchesSeeOnlyWhatNavigationSees) {
    TXMLParserXerces& parser = Load("<r>text<!--c--><a/></r>");
    TXMLNode out;
    EXPECT_FALSE(parser.FindNodeFromRoot(u"#text", &out));
    EXPECT_FALSE(parser.FindNodeFromRoot(u"#comment", &out));
    // Replaces the first parser, so the reference parser must not be used from here on.
    TXMLParserXerces& allNodes = Load("<r>text<!--c--><a/></r>", false);
    ASSERT_TRUE(allNodes.FindNodeFromRoot(u"#comment", &out));
    EXPECT_EQ(out.GetType(), 8);
    EXPECT_TRUE(allNodes.FindNodeByValueFromRoot(u"#text", u"text", &out));
}

TEST_F(NavigationTest, LoadsPathsWithNonAsciiNames) {
    // The file name is given in UTF-8. Its last character, U+1F333, lies beyond the 16-bit range
    // and becomes the pair D83C DF33 in the model's UTF-16 path, so the path conversion must
    // handle such pairs.
    WriteFixture("d\xC3\xA9j\xC3\xA0 \xF0\x9F\x8C\xB3.xml", "<\xC3\xA9t\xC3\xA9>\xE2\x82\xAC</\xC3\xA9t\xC3\xA9>");
    TXMLParserXerces parser(true);
    ASSERT_EQ(parser.LoadFile(PathOf("d\xC3\xA9j\xC3\xA0 \xF0\x9F\x8C\xB3.xml").c_str()), XML_OK);
    TXMLNode root;
    ASSERT_EQ(parser.GetRoot(&root), XML_OK);
    EXPECT_EQ(Show(root.GetName()), u"\u00E9t\u00E9");
    EXPECT_EQ(Show(root.GetValue()), u"\u20AC");
}

// Both file names in the document are relative and must be resolved against the folder of doc.xml.
// The root's text joins the entity from the DTD, "hello", with the content of part.xml, "from
// file".
TEST_F(NavigationTest, LocalDtdAndExternalEntityLoad) {
    WriteFixture("defs.dtd", "<!ENTITY greeting 'hello'>\n<!ATTLIST r kind CDATA 'plain'>");
    WriteFixture("part.xml", "<part>from file</part>");
    TXMLParserXerces& parser = Load(
        "<!DOCTYPE r SYSTEM 'defs.dtd' [<!ENTITY part SYSTEM 'part.xml'>]>"
        "<r>&greeting;&part;</r>",
        false);
    TXMLNode root;
    ASSERT_EQ(parser.GetRoot(&root), XML_OK);
    EXPECT_EQ(Show(parser.GetTextContent(&root)), u"hellofrom file");
    // The start tag has no kind attribute, so it can only come from the default declared in
    // defs.dtd.
    EXPECT_TRUE(parser.HasAttribute(&root, u"kind", nullptr));
}

// The end tag missing from bad.xml makes the second load fail. The parser must then still hold the
// whole earlier document, children included, and not an empty or half-built one.
TEST_F(NavigationTest, FailedLoadKeepsTheHeldDocument) {
    TXMLParserXerces& parser = Load("<keep><b/></keep>");
    WriteFixture("bad.xml", "<broken>");
    EXPECT_NE(parser.LoadFile(PathOf("bad.xml").c_str()), XML_OK);
    EXPECT_TRUE(parser.IsLoaded());
    TXMLNode root;
    ASSERT_EQ(parser.GetRoot(&root), XML_OK);
    EXPECT_EQ(Show(root.GetName()), u"keep");
    EXPECT_EQ(parser.GetChildCount(&root), 1u);
}

}  // namespace
