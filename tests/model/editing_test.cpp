// Editing operations: roots, children, moves, renames, values, attributes and name checks.

#include <memory>
#include <vector>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

#include "modeltestsupport.h"

// Lets the tests write DOMNode, DOMElement and DOMDocument without their namespace.
XERCES_CPP_NAMESPACE_USE

namespace {

// The tests edit through one parser and compare the written root with the expected text. Start
// replaces the parser, so handles bound before a second Start belong to a document that is no
// longer the current one and must not be used with the new parser.
class EditingTest : public TModelTest {
protected:
    // A parser holding the document parsed from xml (switch on), or a new empty document.
    TXMLParserXerces& Start(const std::string& xml = "") {
        // With the switch on, child walks pass over text: SetNodeValueReplacesChildren gets a
        // count of 0 for an element that holds only text. Tests that need text, comments or entity
        // references walk with a second parser made with false.
        m_parser = std::make_unique<TXMLParserXerces>(true);
        if (xml.empty()) {
            // EXPECT is used because ASSERT returns without a value and so cannot stand in a
            // function that returns the parser.
            EXPECT_EQ(m_parser->NewDocument(), XML_OK);
        } else {
            WriteFixture("doc.xml", xml);
            EXPECT_EQ(m_parser->LoadFile(PathOf("doc.xml").c_str()), XML_OK);
        }
        return *m_parser;
    }

    // The root element as the writer writes it: what the document now holds.
    std::u16string Dump() {
        XMLCh* buffer = nullptr;
        unsigned length = 0;
        // Any failure gives the marker text, so a comparison with real markup fails with a
        // readable difference instead of reading a null buffer.
        if (m_parser->SaveToBuffer(&buffer, &length) != XML_OK) {
            return u"<no root>";
        }
        // The first 22 characters are the XML declaration with its line feed. For <r/> the length
        // is 26, which leaves the 4 characters of the element.
        std::u16string text(buffer + 22, length - 22);
        // The buffer belongs to the caller and is an array, so it needs delete[] once the text is
        // copied.
        delete[] buffer;
        return text;
    }

    // A failing ASSERT leaves only this helper, not the test that called it; the test goes on with
    // an unbound handle. The same holds for Find.
    void Root(TXMLNode& root) { ASSERT_EQ(m_parser->GetRoot(&root), XML_OK); }

    // A handle bound to the first node named name found from the root.
    void Find(const XMLCh* name, TXMLNode& out) { ASSERT_TRUE(m_parser->FindNodeFromRoot(name, &out)); }

    std::unique_ptr<TXMLParserXerces> m_parser;
};

// Handles are not copyable; this fills a fresh one with a name and a value.
void Prepare(TXMLNode& node, const XMLCh* name, const XMLCh* value = nullptr) {
    // Both fields are set each time, so a handle used again does not keep its former value when
    // the second argument is left out.
    node.SetName(name);
    node.SetValue(value);
}

TEST_F(EditingTest, AddRootOnNewDocument) {
    struct Case {
        const char16_t* value;
        std::u16string dump;
    };
    // A null value and an empty one must give the same result: an element without a text node.
    const Case cases[] = {
        {u"abc", u"<root>abc</root>"},
        {nullptr, u"<root/>"},
        {u"", u"<root/>"},
    };
    for (const Case& c : cases) {
        TXMLParserXerces& parser = Start();
        TXMLNode* node = parser.NewRootNode();
        Prepare(*node, u"root", c.value);
        ASSERT_EQ(parser.AddRoot(node), XML_OK);
        // Type 1 is the DOM's number for an element; an attribute has 2.
        EXPECT_EQ(node->GetType(), 1);
        ASSERT_NE(node->GetDOMNode(), nullptr);
        EXPECT_EQ(Dump(), c.dump);
        TXMLNode root;
        Root(root);
        // AddRoot binds the handle it was given to the new element, so both handles must lead to
        // the same node.
        EXPECT_EQ(root.GetDOMNode(), node->GetDOMNode());
        // "abc" gives one text child, null and "" give none. The null check has to come first, as
        // the second test reads the first character.
        const unsigned textChildren = c.value && *c.value ? 1u : 0u;
        // This parser holds no document. Child walks work from the handle's node, so it can count
        // the children of a node in another parser's document.
        TXMLParserXerces allNodes(false);
        EXPECT_EQ(allNodes.GetChildCount(&root), textChildren);
    }
}

// Names are refused in two stages. IsValidName turns down empty and null names, white space,
// backspace, # and the comma; what passes can still be refused by the DOM when the element is
// created, with another result code.
TEST_F(EditingTest, NameChecksAndDomRefusals) {
    struct Case {
        const char16_t* name;
        TXMLResult addRoot;
    };
    const Case cases[] = {
        {u"a b", XML_INVALID_NAME},
        {u"", XML_INVALID_NAME},
        {nullptr, XML_INVALID_NAME},
        {u"a#b", XML_INVALID_NAME},
        {u"a,b", XML_INVALID_NAME},
        {u"a\tb", XML_INVALID_NAME},
        {u"a\nb", XML_INVALID_NAME},
        {u"a\rb", XML_INVALID_NAME},
        {u"a\bb", XML_INVALID_NAME},
        {u"1a", XML_CANNOT_CREATE_ELEMENT},
        {u"a<b", XML_CANNOT_CREATE_ELEMENT},
        {u"a&b", XML_CANNOT_CREATE_ELEMENT},
        {u"ok", XML_OK},
        {u"x:y", XML_OK},
        {u"\u00E9l\u00E9ment", XML_OK},
    };
    for (const Case& c : cases) {
        // The trace shows the length of the name, not its characters. Null has no length, so it
        // shows as 99.
        SCOPED_TRACE(c.name ? std::u16string_view(c.name).size() : 99);
        // True for "1a" as well: passing this check does not mean that the DOM will accept the
        // name.
        EXPECT_EQ(IsValidName(c.name), c.addRoot != XML_INVALID_NAME);
        TXMLParserXerces& parser = Start();
        TXMLNode node;
        Prepare(node, c.name);
        EXPECT_EQ(parser.AddRoot(&node), c.addRoot);
        // A refused handle stays unbound.
        EXPECT_EQ(node.GetDOMNode() != nullptr, c.addRoot == XML_OK);
    }
}

TEST_F(EditingTest, AddRootRefusesASecondRoot) {
    TXMLParserXerces& parser = Start("<!--before--><old a='1'/>");
    TXMLNode node;
    Prepare(node, u"second");
    EXPECT_EQ(parser.AddRoot(&node), XML_NOT_ATTACHED);
    EXPECT_EQ(node.GetDOMNode(), nullptr);
    // An element read from a file is written with the quotes it had there. Elements and attributes
    // made by the model get double quotes, as the rename tests show.
    EXPECT_EQ(Dump(), u"<old a='1'/>");
}

TEST_F(EditingTest, RemoveRootTwiceAndNoDocument) {
    TXMLParserXerces& parser = Start("<a/>");
    EXPECT_EQ(parser.RemoveRoot(), XML_OK);
    // The first call took the root away but left the document, so the answer is "no root" and not
    // "no document".
    EXPECT_EQ(parser.RemoveRoot(), XML_NO_ROOT);
    TXMLNode out;
    EXPECT_EQ(parser.GetRoot(&out), XML_NO_ROOT);

    TXMLParserXerces empty(true);
    TXMLNode node;
    Prepare(node, u"a");
    EXPECT_EQ(empty.RemoveRoot(), XML_NO_DOCUMENT);
    EXPECT_EQ(empty.AddRoot(&node), XML_NO_DOCUMENT);
    // The handle is unbound and stands as its own parent, yet the answer is XML_NO_DOCUMENT: the
    // document is checked before the handles.
    EXPECT_EQ(empty.AppendChild(&node, &node), XML_NO_DOCUMENT);
}

// Removing the root leaves the other top-level nodes in place, and a new root goes to the end. The
// comment that followed the old root therefore comes before the new one.
TEST_F(EditingTest, NewRootFollowsDocumentLevelNodes) {
    TXMLParserXerces& parser = Start("<old/><!--after-->");
    ASSERT_EQ(parser.RemoveRoot(), XML_OK);
    TXMLNode node;
    Prepare(node, u"new");
    ASSERT_EQ(parser.AddRoot(&node), XML_OK);
    // Saved to a file because Dump returns only the root element and would not show the comment.
    ASSERT_EQ(parser.SaveFile(PathOf("out.xml").c_str()), XML_OK);
    const std::u16string text = ReadSavedText(m_folder / "out.xml");
    EXPECT_EQ(text, u"<!--after--><new/>") << "no white space stood between the top-level nodes";
}

TEST_F(EditingTest, AppendChildKeepsTextBeforeElements) {
    TXMLParserXerces& parser = Start();
    TXMLNode root;
    Prepare(root, u"r");
    ASSERT_EQ(parser.AddRoot(&root), XML_OK);
    TXMLNode child;
    // The value becomes a text node when the element is appended, so the children added later come
    // after it.
    Prepare(child, u"c", u"text");
    ASSERT_EQ(parser.AppendChild(&root, &child), XML_OK);
    EXPECT_EQ(child.GetType(), 1);
    TXMLNode first;
    TXMLNode second;
    Prepare(first, u"d");
    Prepare(second, u"e", u"v");
    ASSERT_EQ(parser.AppendChild(&child, &first), XML_OK);
    ASSERT_EQ(parser.AppendChild(&child, &second), XML_OK);
    EXPECT_EQ(Dump(), u"<r><c>text<d/><e>v</e></c></r>");

    TXMLNode unbound;
    TXMLNode more;
    Prepare(more, u"f");
    // An unbound parent is reported as such; the name of the child is valid here, so the parent is
    // the only thing wrong.
    EXPECT_EQ(parser.AppendChild(&unbound, &more), XML_NOT_ATTACHED);
    Prepare(more, u"f g");
    EXPECT_EQ(parser.AppendChild(&root, &more), XML_INVALID_NAME);
    Prepare(more, u"9f");
    EXPECT_EQ(parser.AppendChild(&root, &more), XML_CANNOT_CREATE_ELEMENT);
    // The text is the same as before the three refused calls: a failed append leaves nothing
    // behind.
    EXPECT_EQ(Dump(), u"<r><c>text<d/><e>v</e></c></r>");
}

// The model links the elements and attributes it creates by shortcuts; what it builds must be
// exactly what the DOM's own checked calls build, default attributes from a DTD included.
TEST_F(EditingTest, BuildingMatchesThePlainDomCalls) {
    // The DTD gives each item element a default attribute, which must be there whether an element
    // is linked by the model or by the DOM. The same elements are built under model through the
    // parser and under plain through the DOM, and the two texts are compared.
    TXMLParserXerces& parser = Start("<!DOCTYPE r [<!ATTLIST item kind CDATA 'plain'>]><r><model/><plain/></r>");
    struct Attribute {
        const char16_t* name;
        const char16_t* value;
    };
    struct Element {
        const char16_t* name;
        const char16_t* value;
        std::vector<Attribute> attributes;
        int parent;  // index of an earlier element, -1 for the container
    };
    // The list covers the odd cases: an attribute set twice, a null and an empty value, a declared
    // default that is overridden, characters that need escaping, and nesting by index.
    const std::vector<Element> elements = {
        {u"item", u"text", {{u"z", u"1"}, {u"a", u""}, {u"m", nullptr}, {u"a", u"again"}}, -1},
        {u"item", nullptr, {{u"kind", u"set"}, {u"b", u"2"}}, 0},
        {u"other", u"", {{u"q", u"&<\""}}, 0},
        {u"other", u"deep", {}, 2},
        {u"item", nullptr, {}, -1},
    };
    TXMLNode model;
    Find(u"model", model);
    // The model element and the plain one stand side by side, with no white space between them, so
    // the next sibling is the plain container.
    DOMNode* plain = model.GetDOMNode()->getNextSibling();
    DOMDocument* document = plain->getOwnerDocument();
    // Handles cannot be copied, so the vector holds pointers. Its entries run in step with
    // plainBuilt, and an index in Element::parent serves both; a parent must therefore come before
    // its children in the list.
    std::vector<std::unique_ptr<TXMLNode>> built;
    std::vector<DOMElement*> plainBuilt;
    for (const Element& e : elements) {
        built.push_back(std::make_unique<TXMLNode>());
        Prepare(*built.back(), e.name, e.value);
        ASSERT_EQ(parser.AppendChild(e.parent < 0 ? &model : built[e.parent].get(), built.back().get()), XML_OK);
        DOMElement* element = document->createElement(e.name);
        // A null here leaves the element without a text child, which is what the model does for
        // both null and empty values.
        element->setTextContent(e.value && *e.value ? e.value : nullptr);
        (e.parent < 0 ? plain : plainBuilt[e.parent])->appendChild(element);
        plainBuilt.push_back(element);
        for (const Attribute& a : e.attributes) {
            TXMLNode attribute;
            Prepare(attribute, a.name, a.value);
            ASSERT_EQ(parser.SetAttribute(built.back().get(), &attribute), XML_OK);
            // A null attribute value is stored as an empty one, so the DOM side below sets an
            // empty string too.
            EXPECT_EQ(Show(attribute.GetDOMNode()->getNodeValue()), a.value ? a.value : u"");
            element->setAttribute(a.name, a.value ? a.value : u"");
        }
    }
    const std::u16string dump = Dump();
    const std::size_t modelStart = dump.find(u"<model>");
    const std::size_t plainStart = dump.find(u"<plain>");
    ASSERT_NE(modelStart, std::u16string::npos) << dump.size();
    ASSERT_NE(plainStart, std::u16string::npos) << dump.size();
    // Both opening tags are 7 characters long. With <model> at position 3 the content starts at
    // 10, and its length is the position of the closing tag less 10.
    const std::u16string modelPart = dump.substr(modelStart + 7, dump.find(u"</model>") - modelStart - 7);
    const std::u16string plainPart = dump.substr(plainStart + 7, dump.find(u"</plain>") - plainStart - 7);
    EXPECT_EQ(modelPart, plainPart);
    // Attributes come out sorted by name; one left at its DTD default is not written.
    EXPECT_EQ(modelPart,
              u"<item a=\"again\" m=\"\" z=\"1\">text<item b=\"2\" kind=\"set\"/>"
              u"<other q=\"&amp;&lt;&quot;\"><other>deep</other></other></item><item/>");
}

// Appending after whatever an element already holds keeps its children linked both ways.
TEST_F(EditingTest, AppendChildAfterEveryKindOfLastChild) {
    struct Case {
        const char* xml;
        const char16_t* dump;
        unsigned children;  // all kinds, after both appends
    };
    // The count is what the element held plus the two new elements: <a/> and "tail" make 2, and
    // with n1 and n2 the total is 4.
    const Case cases[] = {
        {"<r/>", u"<r><n1/><n2>v</n2></r>", 2},
        {"<r>text</r>", u"<r>text<n1/><n2>v</n2></r>", 3},
        {"<r><a/></r>", u"<r><a/><n1/><n2>v</n2></r>", 3},
        {"<r><a/>tail</r>", u"<r><a/>tail<n1/><n2>v</n2></r>", 4},
        {"<r><!--c--></r>", u"<r><!--c--><n1/><n2>v</n2></r>", 3},
        {"<r><a/><?pi x?></r>", u"<r><a/><?pi x?><n1/><n2>v</n2></r>", 4},
        {"<r><![CDATA[c]]><a/></r>", u"<r><![CDATA[c]]><a/><n1/><n2>v</n2></r>", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        TXMLParserXerces& parser = Start(c.xml);
        TXMLNode root;
        Root(root);
        TXMLNode first;
        TXMLNode second;
        Prepare(first, u"n1");
        Prepare(second, u"n2", u"v");
        ASSERT_EQ(parser.AppendChild(&root, &first), XML_OK);
        ASSERT_EQ(parser.AppendChild(&root, &second), XML_OK);
        EXPECT_EQ(Dump(), c.dump);
        TXMLParserXerces allNodes(false);
        EXPECT_EQ(allNodes.GetChildCount(&root), c.children);
        TXMLNode last;
        ASSERT_TRUE(allNodes.GetLastChild(&root, &last));
        EXPECT_EQ(last.GetDOMNode(), second.GetDOMNode());
        // Walks from the last child to the first. The count starts at 1 for the last child and
        // grows with each step back, so three children end at 3; a broken backward link would stop
        // the walk early.
        unsigned backwards = 1;
        TXMLNode previous;
        for (DOMNode* node = last.GetDOMNode(); allNodes.GetPrevSibling(&last, &previous); ++backwards) {
            // The link forward from the earlier node must lead back to the node the walk came
            // from.
            EXPECT_EQ(previous.GetDOMNode()->getNextSibling(), node);
            node = previous.GetDOMNode();
            // Moves the handle one node back, as the loop condition asks for the sibling before
            // last.
            last.SetDOMNode(node);
        }
        EXPECT_EQ(backwards, c.children);
        EXPECT_EQ(second.GetDOMNode()->getParentNode(), root.GetDOMNode());
    }
}

// Elements that stand for an entity's replacement text are read-only: nothing is added to them.
TEST_F(EditingTest, ReadOnlyElementsRefuseChildrenAndAttributes) {
    TXMLParserXerces& parser = Start("<!DOCTYPE r [<!ENTITY e '<x/>'>]><r>&e;</r>");
    TXMLNode root;
    Root(root);
    TXMLParserXerces allNodes(false);
    TXMLNode reference;
    TXMLNode inside;
    // The walk has to see the entity reference itself: it is the child of r, and the x element
    // that stands for the entity's text is its child.
    ASSERT_TRUE(allNodes.GetFirstChild(&root, &reference));
    ASSERT_TRUE(allNodes.GetFirstChild(&reference, &inside));
    ASSERT_EQ(Show(inside.GetName()), u"x");
    TXMLNode child;
    Prepare(child, u"c", u"t");
    // The handle is bound, but the read-only element is refused with the same code as an unbound
    // parent. SetAttribute reports its own code for the same element.
    EXPECT_EQ(parser.AppendChild(&inside, &child), XML_NOT_ATTACHED);
    TXMLNode attribute;
    Prepare(attribute, u"a", u"1");
    EXPECT_EQ(parser.SetAttribute(&inside, &attribute), XML_CANNOT_SET_ATTRIBUTE);
    EXPECT_EQ(Dump(), u"<r>&e;</r>");
}

TEST_F(EditingTest, RemoveInsertAndReplaceChildren) {
    TXMLParserXerces& parser = Start("<r><a/><b/><c><d/></c></r>");
    TXMLNode root;
    Root(root);
    TXMLNode a;
    TXMLNode b;
    TXMLNode c;
    TXMLNode d;
    Find(u"a", a);
    Find(u"b", b);
    Find(u"c", c);
    Find(u"d", d);

    TXMLNode* moved = &b;
    // The arguments are the parent, the node to insert and the node it goes before. A node already
    // in the tree is moved, not copied: a, b, c becomes c, a, b.
    EXPECT_EQ(parser.InsertBefore(&root, &c, &a), XML_OK);
    EXPECT_EQ(Dump(), u"<r><c><d/></c><a/><b/></r>");
    // Putting the root below its own child would make a loop, so it is refused.
    EXPECT_EQ(parser.InsertBefore(&c, &root, &d), XML_CANNOT_INSERT);
    // The reference node a is not a child of c.
    EXPECT_EQ(parser.InsertBefore(&c, &b, &a), XML_CANNOT_INSERT);

    EXPECT_EQ(parser.RemoveChild(&root, moved), XML_OK);
    // Removal detaches the node but leaves the handle bound to it, so b can be put back by the
    // ReplaceChild call further down.
    EXPECT_EQ(moved->GetDOMNode(), b.GetDOMNode());
    EXPECT_EQ(b.GetDOMNode()->getParentNode(), nullptr);
    EXPECT_EQ(Dump(), u"<r><c><d/></c><a/></r>");
    TXMLNode* notChild = &d;
    // d is a grandchild of the root; only a direct child can be removed.
    EXPECT_EQ(parser.RemoveChild(&root, notChild), XML_CANNOT_REMOVE);

    // The new node comes first and the one it replaces second. Afterwards a is detached, so trying
    // the same replacement again fails.
    EXPECT_EQ(parser.ReplaceChild(&root, &b, &a), XML_OK);
    EXPECT_EQ(a.GetDOMNode()->getParentNode(), nullptr);
    EXPECT_EQ(Dump(), u"<r><c><d/></c><b/></r>");
    EXPECT_EQ(parser.ReplaceChild(&root, &b, &a), XML_CANNOT_REPLACE);

    TXMLNode unbound;
    TXMLNode* unboundPointer = &unbound;
    // An unbound handle is tried as child, as parent, as inserted node and as replaced node; the
    // same code comes back and the document does not change.
    EXPECT_EQ(parser.RemoveChild(&root, unboundPointer), XML_NOT_ATTACHED);
    EXPECT_EQ(parser.RemoveChild(&unbound, moved), XML_NOT_ATTACHED);
    EXPECT_EQ(parser.InsertBefore(&root, &unbound, &c), XML_NOT_ATTACHED);
    EXPECT_EQ(parser.ReplaceChild(&root, &b, &unbound), XML_NOT_ATTACHED);
    EXPECT_EQ(Dump(), u"<r><c><d/></c><b/></r>");
}

TEST_F(EditingTest, RenameCopiesAttributesAndDropsChildren) {
    TXMLParserXerces& parser = Start("<r><old x='1' y='2'>t<kid/></old></r>");
    TXMLNode node;
    Find(u"old", node);
    // This changes the handle only. RenameElement then takes the new element's text from the
    // handle, so "t" gives way to "handle value".
    node.SetValue(u"handle value");
    ASSERT_EQ(parser.RenameElement(&node, u"new"), XML_OK);
    EXPECT_EQ(Show(node.GetName()), u"new");
    EXPECT_EQ(node.GetType(), 1);
    EXPECT_EQ(Dump(), u"<r><new x=\"1\" y=\"2\">handle value</new></r>");
    TXMLNode found;
    Find(u"new", found);
    // Renaming makes a new element and binds the handle to it; a DOM pointer taken before the call
    // would not lead to the renamed element.
    EXPECT_EQ(found.GetDOMNode(), node.GetDOMNode());
}

TEST_F(EditingTest, RenameRootReplacesTheDocumentElement) {
    TXMLParserXerces& parser = Start("<r a='1'>v<c/></r>");
    TXMLNode root;
    Root(root);
    ASSERT_EQ(parser.RenameElement(&root, u"top"), XML_OK);
    // No value was set on the handle here, so the text it got from the root, "v", is kept, while
    // the child c is dropped.
    EXPECT_EQ(Dump(), u"<top a=\"1\">v</top>");
    TXMLNode renamed;
    Root(renamed);
    EXPECT_EQ(renamed.GetDOMNode(), root.GetDOMNode());
}

TEST_F(EditingTest, RenameRefusals) {
    TXMLParserXerces& parser = Start("<r a='1'>text<c/></r>");
    TXMLNode root;
    Root(root);
    TXMLNode attribute;
    ASSERT_TRUE(parser.GetAttribute(0, &root, &attribute));
    TXMLParserXerces allNodes(false);
    TXMLNode text;
    ASSERT_TRUE(allNodes.GetFirstChild(&root, &text));
    TXMLNode unbound;
    TXMLNode detached;
    Find(u"c", detached);
    // A removed element has no parent in which a new element could take its place, so renaming it
    // is refused below with XML_NOT_ELEMENT, although it is an element.
    TXMLNode* removed = &detached;
    ASSERT_EQ(parser.RemoveChild(&root, removed), XML_OK);

    EXPECT_EQ(parser.RenameElement(&unbound, u"x"), XML_NOT_ATTACHED);
    EXPECT_EQ(parser.RenameElement(&attribute, u"x"), XML_NOT_ELEMENT);
    EXPECT_EQ(parser.RenameElement(&text, u"x"), XML_NOT_ELEMENT);
    EXPECT_EQ(parser.RenameElement(&detached, u"x"), XML_NOT_ELEMENT);
    EXPECT_EQ(parser.RenameElement(&root, u"x y"), XML_INVALID_NAME);
    EXPECT_EQ(parser.RenameElement(&root, u"1x"), XML_CANNOT_CREATE_ELEMENT);
    // Only c is gone, removed by the test itself; the refused renames changed nothing.
    EXPECT_EQ(Dump(), u"<r a='1'>text</r>");
}

TEST_F(EditingTest, SetNodeValueReplacesChildren) {
    struct Case {
        const char16_t* value;
        std::u16string dump;
    };
    const Case cases[] = {
        {u"new", u"<r><e>new</e></r>"},
        {u"", u"<r><e/></r>"},
        {nullptr, u"<r><e/></r>"},
        {u"a<b&c", u"<r><e>a&lt;b&amp;c</e></r>"},
    };
    for (const Case& c : cases) {
        // The element starts with text, a child element and a comment, so each case shows that
        // children of different kinds are replaced.
        TXMLParserXerces& parser = Start("<r><e>old<k/><!--c--></e></r>");
        TXMLNode element;
        Find(u"e", element);
        ASSERT_EQ(parser.SetNodeValue(&element, c.value), XML_OK);
        EXPECT_EQ(Show(element.GetValue()), Show(c.value));
        EXPECT_EQ(Dump(), c.dump);
        // This parser counts elements only, so the new text does not show up and the count is 0
        // even for "new".
        EXPECT_EQ(parser.GetChildCount(&element), 0u);
    }
    TXMLNode unbound;
    // Uses the parser left by the last case; an unbound handle is refused before any document node
    // is needed.
    EXPECT_EQ(m_parser->SetNodeValue(&unbound, u"x"), XML_NOT_ATTACHED);
    EXPECT_FALSE(m_parser->ApplyNodeValue(&unbound));
    EXPECT_FALSE(m_parser->ApplyNodeValue(nullptr));
}

TEST_F(EditingTest, SetNodeValueOnAttributeAndText) {
    TXMLParserXerces& parser = Start("<r a='1'>t</r>");
    TXMLNode root;
    Root(root);
    TXMLNode attribute;
    ASSERT_TRUE(parser.GetAttribute(0, &root, &attribute));
    // Attributes and text nodes change in place: the attribute keeps its single quotes in the text
    // below, and the element keeps its other content.
    ASSERT_EQ(parser.SetNodeValue(&attribute, u"2"), XML_OK);
    TXMLParserXerces allNodes(false);
    TXMLNode text;
    ASSERT_TRUE(allNodes.GetFirstChild(&root, &text));
    ASSERT_EQ(parser.SetNodeValue(&text, u"u"), XML_OK);
    EXPECT_EQ(Dump(), u"<r a='2'>u</r>");
    EXPECT_EQ(Show(parser.GetTextContent(&root)), u"u");
    TXMLNode unbound;
    EXPECT_EQ(parser.GetTextContent(&unbound), nullptr);
}

TEST_F(EditingTest, SetAttributeAddsOrReplaces) {
    TXMLParserXerces& parser = Start("<r/>");
    TXMLNode root;
    Root(root);
    TXMLNode first;
    TXMLNode second;
    TXMLNode empty;
    Prepare(first, u"k", u"1");
    Prepare(second, u"k", u"2");
    Prepare(empty, u"e");
    ASSERT_EQ(parser.SetAttribute(&root, &first), XML_OK);
    ASSERT_EQ(parser.SetAttribute(&root, &second), XML_OK);
    ASSERT_EQ(parser.SetAttribute(&root, &empty), XML_OK);
    EXPECT_EQ(first.GetType(), 2);
    // The second call changed the value of the existing attribute, so both handles share one node
    // and the count below is 2, not 3.
    EXPECT_EQ(first.GetDOMNode(), second.GetDOMNode());
    EXPECT_EQ(parser.GetAttributeCount(&root), 2u);
    EXPECT_EQ(Dump(), u"<r e=\"\" k=\"2\"/>");
}

TEST_F(EditingTest, SetAttributeRefusals) {
    TXMLParserXerces& parser = Start("<r a='1'/>");
    TXMLNode root;
    Root(root);
    TXMLNode attribute;
    ASSERT_TRUE(parser.GetAttribute(0, &root, &attribute));
    TXMLNode unbound;
    TXMLNode named;
    Prepare(named, u"n", u"v");
    EXPECT_EQ(parser.SetAttribute(&unbound, &named), XML_NOT_ATTACHED);
    EXPECT_EQ(parser.SetAttribute(&attribute, &named), XML_NOT_ELEMENT);
    Prepare(named, u"n m", u"v");
    EXPECT_EQ(parser.SetAttribute(&root, &named), XML_INVALID_NAME);
    // Without an attribute handle there is no name, which is reported as an invalid name.
    EXPECT_EQ(parser.SetAttribute(&root, nullptr), XML_INVALID_NAME);
    Prepare(named, u"2n", u"v");
    // "2n" passes the name check and is refused by the DOM, as "1a" is for elements, but with the
    // code for attributes.
    EXPECT_EQ(parser.SetAttribute(&root, &named), XML_CANNOT_SET_ATTRIBUTE);
    EXPECT_EQ(Dump(), u"<r a='1'/>");
}

TEST_F(EditingTest, RemoveAttributeCases) {
    TXMLParserXerces& parser = Start("<r a='1' b='2'>t</r>");
    TXMLNode root;
    Root(root);
    TXMLParserXerces allNodes(false);
    TXMLNode text;
    ASSERT_TRUE(allNodes.GetFirstChild(&root, &text));
    TXMLNode unbound;
    EXPECT_EQ(parser.RemoveAttribute(&root, u"a"), XML_OK);
    // Removing an attribute that is not there counts as success.
    EXPECT_EQ(parser.RemoveAttribute(&root, u"missing"), XML_OK);
    EXPECT_EQ(parser.RemoveAttribute(&text, u"b"), XML_NOT_ELEMENT);
    EXPECT_EQ(parser.RemoveAttribute(&unbound, u"b"), XML_NOT_ELEMENT);
    EXPECT_EQ(parser.RemoveAttribute(&root, u"a b"), XML_INVALID_ATTRIBUTE_NAME);
    // The name is checked before the node: a text node with a bad name gives the name error, with
    // a good name the error for the node.
    EXPECT_EQ(parser.RemoveAttribute(&text, u"a b"), XML_INVALID_ATTRIBUTE_NAME);
    EXPECT_EQ(Dump(), u"<r b='2'>t</r>");
}

// The order matters: a node must be attached before children or attributes can be added to it.
// Setting the value last replaces the children of item but leaves its attribute.
TEST_F(EditingTest, RebuildLikeTheViewBeforeASave) {
    TXMLParserXerces& parser = Start("<!--keep--><old><x/></old>");
    ASSERT_EQ(parser.RemoveRoot(), XML_OK);
    TXMLNode* root = parser.NewRootNode();
    Prepare(*root, u"doc");
    ASSERT_EQ(parser.AddRoot(root), XML_OK);
    TXMLNode* item = parser.NewNode();
    Prepare(*item, u"item");
    ASSERT_EQ(parser.AppendChild(root, item), XML_OK);
    TXMLNode* attribute = parser.NewAttributeNode();
    Prepare(*attribute, u"id", u"7");
    ASSERT_EQ(parser.SetAttribute(item, attribute), XML_OK);
    ASSERT_EQ(parser.SetNodeValue(item, u"body"), XML_OK);
    EXPECT_EQ(Dump(), u"<doc><item id=\"7\">body</item></doc>");
}

}  // namespace
