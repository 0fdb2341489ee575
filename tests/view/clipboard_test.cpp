// Cut, Copy and Paste of the XML tree's items as XML text through the platform's clipboard: what
// each selection puts on the clipboard, where pasted text goes or why it does not, round trips
// that keep what the items do not show, and the refusal of bad texts.
#include "tests/view/viewtest_fixture.h"

#include "platform/core/cmdids.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNodeList.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/HandlerBase.hpp>

#include <functional>

namespace {

using Messages = std::vector<std::string>;

class ClipboardTest : public ViewTest {
protected:
    // The child group of the element item labelled pszElement.
    HTREEITEM ChildGroupOf(const char* pszElement) const {
        // An element's item has exactly two children in a fixed order, "Attributes" and then
        // "Child Nodes ...", so the child group is reached as the sibling after the first child.
        // The label of the group is not checked.
        return Tree().GetNextSiblingItem(Tree().GetChildItem(Item(pszElement)));
    }
    HTREEITEM AttributesOf(const char* pszElement) const { return Tree().GetChildItem(Item(pszElement)); }
    std::string Clipboard() const {
        // An empty optional means the clipboard holds no text at all. It is turned into
        // "(nothing)", so that it cannot be mistaken for an empty text that was put there.
        const std::optional<std::u16string> text = m_platform.clipboard.GetText();
        return text ? Utf8ReplacingInvalid(*text) : "(nothing)";
    }
    // Clearing the flag first keeps the close from asking about unsaved edits, a question no test
    // has queued an answer for. The closing check shows that no document is left to leak into the
    // next case. ASSERT_TRUE leaves only this helper, so a failure here is recorded but the
    // calling test runs on.
    void CloseDocument() {
        Doc()->SetModifiedFlag(FALSE);
        Command(ID_FILE_CLOSE);
        ASSERT_TRUE(Documents().empty());
    }
};

// The label of x joins the pieces of its own text: "t", "ent" for the entity, "<d>" from the CDATA
// section and "tail" give "x=tent<d>tail". The comment and the CDATA boundaries appear in no
// label. In the byte escapes, the letter that follows must not be a hex digit, or the compiler
// would take it as part of the escape; "l" and "m" are none.
constexpr char kRich[] =
    "<!DOCTYPE r [<!ENTITY e \"ent\">]>\n"
    "<r a=\"1\">\n"
    "  <!-- before x -->\n"
    "  <x k=\"&lt;v&quot;\">t&e;<![CDATA[<d>]]><y/>tail</x>\n"
    "  <z/>\n"
    "  <\xC3\xA9l\xC3\xA9ment \xC3\xA4=\"\xC3\xB6\"/>\n"
    "</r>";

TEST_F(ClipboardTest, CopyPutsTheSelectionOnTheClipboardAsXmlText) {
    struct Case {
        const char* name;
        // The selection is a function because its items exist only once the loop has opened the
        // document. A handle looked up while the table is built would belong to no tree of this
        // case.
        std::function<void()> select;
        std::string clipboard;
    };
    // The copied text has to stand without the document type of its source, so "t&e;" arrives as
    // "tent", while the CDATA section and the escapes in the attribute stay as markup. Several
    // elements are joined by one line break, without the indentation they have in the file.
    const Case cases[] = {
        {"an element with everything under it, entity text replaced", [this] { Select(Item("x=tent<d>tail")); },
         "<x k=\"&lt;v&quot;\">tent<![CDATA[<d>]]><y/>tail</x>"},
        {"an attribute as an escaped pair", [this] { Select(Item("k=<v\"")); }, "k=\"&lt;v&quot;\""},
        {"non-ASCII names", [this] { Select(Item("\xC3\xA9l\xC3\xA9ment")); },
         "<\xC3\xA9l\xC3\xA9ment \xC3\xA4=\"\xC3\xB6\"/>"},
        {"several elements one after the other",
         [this] {
             Select(Item("z"));
             // Both items are marked through their state, so the selection holds the two of them
             // whatever Select and the next call leave marked.
             Tree().SetItemState(Item("z"), TVIS_SELECTED, TVIS_SELECTED);
             Tree().SetItemState(Item("\xC3\xA9l\xC3\xA9ment"), TVIS_SELECTED, TVIS_SELECTED);
         },
         "<z/>\n<\xC3\xA9l\xC3\xA9ment \xC3\xA4=\"\xC3\xB6\"/>"},
        {"a renamed element as the next save writes it",
         [this] {
             // The label is split at the equals sign: "w=new" is an element w with the text "new",
             // so the empty z is copied as <w>new</w>. The label is set on the control and not
             // typed as an edit, and the loop expects an unmodified document for this case as
             // well.
             Tree().SetItemText(Item("z"), u"w=new");
             Select(Item("w=new"));
         },
         "<w>new</w>"},
        {"after Ctrl+A the document element",
         [this] {
             Select(Item("z"));
             // The second argument of Key is Ctrl and the third is Shift. With every item
             // selected, the document element already contains the others, so it is written once
             // and no descendant is repeated after it.
             Key('A', true);
         },
         "<r a=\"1\">\n  <!-- before x -->\n  <x k=\"&lt;v&quot;\">tent<![CDATA[<d>]]><y/>tail</x>\n  <z/>\n"
         "  <\xC3\xA9l\xC3\xA9ment \xC3\xA4=\"\xC3\xB6\"/>\n</r>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Open(kRich), nullptr);
        // The clipboard outlives the document. Without this, a copy that did nothing could pass on
        // the text an earlier case had left.
        m_platform.clipboard.Hold(std::nullopt);
        c.select();
        EXPECT_TRUE(Command(ID_EDIT_COPY));
        EXPECT_EQ(Clipboard(), c.clipboard);
        EXPECT_FALSE(Doc()->IsModified()) << "a copy changes nothing";
        CloseDocument();
    }
}

// The control characters of an XML 1.1 document, and its line ends U+0085 and U+2028, are copied
// as the references a save writes.
TEST_F(ClipboardTest, CopyOfAnXml11DocumentWritesReferenceOnlyCharactersAsReferences) {
    // XML 1.1 allows U+0001 only as a reference. U+0085 and U+2028 written as plain characters
    // would be read back as line feeds, since a parser normalizes them as line ends. The labels
    // hold the characters themselves in UTF-8: C2 85 is U+0085 and E2 80 A8 is U+2028.
    const std::pair<const char*, const char*> cases[] = {
        {"x=\x01\xC2\x85", "<x k=\"&#x1;&#x2028;\">&#x1;&#x85;</x>"},
        {"k=\x01\xE2\x80\xA8", "k=\"&#x1;&#x2028;\""},
    };
    for (const auto& [label, clipboard] : cases) {
        SCOPED_TRACE(label);
        ASSERT_NE(Open("<?xml version=\"1.1\"?><r><x k=\"&#x1;&#x2028;\">&#x1;&#x85;</x></r>"), nullptr);
        ExpandAll(Tree());
        m_platform.clipboard.Hold(std::nullopt);
        Select(Item(label));
        EXPECT_TRUE(Command(ID_EDIT_COPY));
        EXPECT_EQ(Clipboard(), clipboard);
        CloseDocument();
    }
}

TEST_F(ClipboardTest, GroupItemsMixedSelectionsAndNoSelectionAreNotCopied) {
    ASSERT_NE(Open("<r a=\"1\"><b/></r>"), nullptr);
    // The four selections are nothing, an attribute group, a child group, and an element together
    // with an attribute. Elements are copied as markup and attributes as name="value" pairs, and a
    // mixture of the two is not copied at all.
    const std::function<void()> selections[] = {
        [this] { Select(nullptr); },
        [this] { Select(AttributesOf("r")); },
        [this] { Select(ChildGroupOf("r")); },
        [this] {
            Select(Item("b"));
            Tree().Expand(AttributesOf("r"), TVE_EXPAND);
            Tree().SetItemState(Item("b"), TVIS_SELECTED, TVIS_SELECTED);
            Tree().SetItemState(Item("a=1"), TVIS_SELECTED, TVIS_SELECTED);
        },
    };
    // The results of the commands are not looked at. What counts is that neither Copy nor Cut,
    // tried on each selection in turn, reaches the clipboard or changes the tree.
    for (const auto& select : selections) {
        select();
        Command(ID_EDIT_COPY);
        Command(ID_EDIT_CUT);
    }
    EXPECT_EQ(m_platform.clipboard.GetSetCount(), 0);
    EXPECT_EQ(Dump(), "r\n  Attributes\n    a=1\n  Child Nodes ...\n    b\n      Attributes\n      Child Nodes ...\n");
}

TEST_F(ClipboardTest, CutCopiesThenRemovesWithoutAskingAsOneStep) {
    ASSERT_NE(Open("<r a=\"1\"><b><!--kept--><c/></b><d/></r>"), nullptr);
    const std::string opened = Dump();
    Select(Item("b"));
    ASSERT_TRUE(Key('X', true));
    // The comment has no item in the tree, as the dumps show, yet it goes onto the clipboard with
    // the element that holds it.
    EXPECT_EQ(Clipboard(), "<b><!--kept--><c/></b>");
    EXPECT_EQ(Dump(), "r\n  Attributes\n    a=1\n  Child Nodes ...\n    d\n      Attributes\n      Child Nodes ...\n");
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_TRUE(TakeMessages().empty()) << "no question";

    Select(Item("a=1"));
    ASSERT_TRUE(Key(VK_DELETE, false, true)) << "Shift+Delete cuts";
    EXPECT_EQ(Clipboard(), "a=\"1\"");

    // The clipboard still holds the attribute from the cut before, which shows that the refused
    // cut neither removed the element nor put anything on the clipboard.
    Select(Tree().GetRootItem());
    Command(ID_EDIT_CUT);
    EXPECT_EQ(Clipboard(), "a=\"1\"") << "the document element is never cut";

    // Two undos are enough because each of the two cuts is one step and the refused cut of the
    // document element added none. Back at the state the file was opened in, the document no
    // longer counts as modified.
    View().OnEditUndo();
    View().OnEditUndo();
    EXPECT_EQ(Dump(), opened);
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(ClipboardTest, PasteGoesWhereTheCaretSaysOrSaysWhy) {
    struct Case {
        const char* name;
        // Called after the open, for the same reason as a selection: the item has to come from the
        // tree of this case. A null handle stands for no current item.
        std::function<HTREEITEM()> caret;
        std::u16string clipboard;
        std::string dump;  // of the tree afterwards; empty: as opened
        Messages messages;
    };
    // The kind of text and the caret together choose the place. Elements go after an element or to
    // the end of a child group; pairs go to the end of an element's attributes, after an
    // attribute, or into an attribute group. References in a pair are resolved, so y='&amp;&#10;'
    // becomes an ampersand and a line feed, which the dump shows as a backslash and an n. A column
    // is the one just past the text read: "<a><b/>" has 7 characters, so the message says column
    // 8.
    const Case cases[] = {
        {"elements after the current element",
         [this] { return Item("a"); },
         u"<n x=\"2\" c=\"3\">v<!--c--></n>\n<m/>",
         "r\n  Attributes\n  Child Nodes ...\n    a\n      Attributes\n        k=1\n      Child Nodes ...\n"
         "    n=v\n      Attributes\n        x=2\n        c=3\n      Child Nodes ...\n    m\n      Attributes\n      "
         "Child Nodes "
         "...\n"
         "    b\n      Attributes\n      Child Nodes ...\n",
         {}},
        {"an element at the end of a child group",
         [this] { return ChildGroupOf("r"); },
         u"<?xml version=\"1.0\"?>\n<n><o/></n>",
         "r\n  Attributes\n  Child Nodes ...\n    a\n      Attributes\n        k=1\n      Child Nodes ...\n"
         "    b\n      Attributes\n      Child Nodes ...\n    n\n      Attributes\n      Child Nodes ...\n"
         "        o\n          Attributes\n          Child Nodes ...\n",
         {}},
        {"pairs at the end of the current element's attributes",
         [this] { return Item("a"); },
         u"y='&amp;&#10;' x=\"2\"",
         "r\n  Attributes\n  Child Nodes ...\n    a\n      Attributes\n        k=1\n"
         "        y=&\\n\n        x=2\n      Child Nodes ...\n    b\n      Attributes\n      Child Nodes ...\n",
         {}},
        {"a pair after the current attribute",
         [this] { return Item("k=1"); },
         u"x=\"2\"",
         "r\n  Attributes\n  Child Nodes ...\n    a\n      Attributes\n        k=1\n        x=2\n      Child Nodes "
         "...\n"
         "    b\n      Attributes\n      Child Nodes ...\n",
         {}},
        {"a pair into an attribute group",
         [this] { return AttributesOf("r"); },
         u"x=\"2\"",
         "r\n  Attributes\n    x=2\n  Child Nodes ...\n    a\n      Attributes\n        k=1\n      Child Nodes ...\n"
         "    b\n      Attributes\n      Child Nodes ...\n",
         {}},
        {"an attribute the element has",
         [this] { return Item("a"); },
         u"k=\"9\"",
         "",
         {"Cannot paste here: the element already has an attribute named k"}},
        {"attributes where elements are needed",
         [this] { return ChildGroupOf("r"); },
         u"x=\"1\"",
         "",
         {"Cannot paste here: name=\"value\" pairs go into an \"Attributes\" group or onto an element"}},
        {"elements where attributes are needed",
         [this] { return Item("k=1"); },
         u"<n/>",
         "",
         {"Cannot paste here: elements go after an element or into a \"Child Nodes ...\" group"}},
        {"a sibling of the document element",
         [this] { return Tree().GetRootItem(); },
         u"<n/>",
         "",
         {"Cannot paste here: the document element has no siblings; paste into its \"Child Nodes ...\" group"}},
        {"no current item",
         [] { return HTREEITEM(nullptr); },
         u"<n/>",
         "",
         {"Cannot paste here: there is no current item"}},
        {"text that is not XML",
         [this] { return Item("a"); },
         u"hello world",
         "",
         {"Cannot paste here: the clipboard holds no XML element or name=\"value\" pair"}},
        {"an element left open",
         [this] { return Item("a"); },
         u"<n>\n  <o>",
         "",
         {"Cannot paste here: line 2, column 6: unterminated start tag 'o'"}},
        {"text beside the elements",
         [this] { return Item("a"); },
         u"<n/> and more",
         "",
         {"Cannot paste here: there is text outside the elements"}},
        {"an element left open at the end",
         [this] { return Item("a"); },
         u"<a><b/>",
         "",
         {"Cannot paste here: line 1, column 8: unterminated start tag 'a'"}},
        // Nothing the text names outside itself is read, on the network or not.
        {"a DTD on the network",
         [this] { return Item("a"); },
         u"<!DOCTYPE n SYSTEM \"http://example.com/n.dtd\"><n/>",
         "",
         {"Cannot paste here: the text refers to an external document type definition 'n.dtd'; paste it without"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Open("<r><a k=\"1\"/><b/></r>"), nullptr);
        const std::string opened = Dump();
        Select(c.caret());
        m_platform.clipboard.Hold(c.clipboard);
        // Drops whatever the open may have said, so that the comparison below sees only the
        // messages of the paste.
        TakeMessages();
        // The box is shown while the key is being handled, so its answers have to be waiting
        // beforehand, one for each message expected.
        for (std::size_t i = 0; i < c.messages.size(); ++i) m_platform.messageBox.Answer(IDOK);
        // The key counts as handled even when the paste is refused; the refusal shows only in the
        // message.
        EXPECT_TRUE(Key('V', true));
        EXPECT_EQ(TakeMessages(), c.messages);
        EXPECT_EQ(Dump(), c.dump.empty() ? opened : c.dump);
        // An empty expected dump marks a refusal. Such a case must leave the tree as opened and
        // the document unmodified, while any other case must set the flag.
        EXPECT_EQ(Doc()->IsModified(), !c.dump.empty());
        if (!c.dump.empty()) {
            // One undo has to take back the whole paste, even where the text brought in two
            // elements or two attributes.
            View().OnEditUndo();
            EXPECT_EQ(Dump(), opened) << "a paste is one step";
        }
        CloseDocument();
    }
}

TEST_F(ClipboardTest, AnEmptyDocumentTakesOneElementAsItsDocumentElement) {
    ASSERT_NE(New(), nullptr);
    // A new document has no item to paste at, and here that is no reason to refuse. The text is
    // refused for its two top-level elements instead, and the document stays empty for the second
    // paste.
    m_platform.clipboard.Hold(u"<a/><b/>");
    m_platform.messageBox.Answer(IDOK);
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(TakeMessages(),
              Messages{"Cannot paste here: a document has one top-level element, and the text holds several"});
    m_platform.clipboard.Hold(u"<a x=\"1\"><!--note--><b/></a>");
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(Dump(), "a\n  Attributes\n    x=1\n  Child Nodes ...\n    b\n      Attributes\n      Child Nodes ...\n");
    // The comment has no item, so the dump cannot show whether it was kept. Writing the tree into
    // the model and comparing the XML does.
    ASSERT_TRUE(View().WriteTreeToDocument());
    EXPECT_EQ(ModelXml(*Doc()->GetParser()), "<a x=\"1\"><!--note--><b/></a>");
}

TEST_F(ClipboardTest, CopiedElementsPastedElsewhereKeepWhatTheItemsDoNotShowOnSave) {
    ASSERT_NE(Open(kRich), nullptr);
    Select(Item("x=tent<d>tail"));
    ASSERT_TRUE(Key('C', true)) << "Ctrl+C copies";
    Select(Item("\xC3\xA9l\xC3\xA9ment"));
    ASSERT_TRUE(Key('V', true)) << "Ctrl+V pastes";
    ASSERT_TRUE(Command(ID_FILE_SAVE));
    const std::string saved = FileBytes(PathIn("doc.xml"));
    // The source element is untouched by the copy, so the save still writes its entity reference.
    // Only the pasted element carries the replacement text "tent".
    EXPECT_NE(saved.find("<x k=\"&lt;v&quot;\">t&e;<![CDATA[<d>]]><y/>tail</x>"), std::string::npos) << saved;
    // The search text includes the line break and the two spaces, so it is found only if the paste
    // stands directly after the current element, on a line of its own with the indentation of its
    // siblings.
    const std::size_t pasted = saved.find(
        "<\xC3\xA9l\xC3\xA9ment \xC3\xA4=\"\xC3\xB6\"/>\n  <x k=\"&lt;v&quot;\">tent<![CDATA[<d>]]><y/>tail</x>");
    EXPECT_NE(pasted, std::string::npos) << saved;
    EXPECT_NE(saved.find("<!-- before x -->"), std::string::npos);
}

TEST_F(ClipboardTest, HostileTextsChangeNothing) {
    // Each entity from e1 to e9 refers ten times to the one before it, so e9 would expand to 10 to
    // the power of 9 characters from a text of a few hundred. The first declaration and its
    // surroundings take 29 characters, the nine levels 55 each, "]><n>" 5 and "&e9;" 4, together
    // 533. The expected column 534 is therefore the one just past the reference.
    std::u16string bomb = u"<!DOCTYPE n [<!ENTITY e0 \"x\">";
    for (char16_t level = u'1'; level <= u'9'; ++level) {
        bomb += u"<!ENTITY e" + std::u16string(1, level) + u" \"";
        for (int i = 0; i < 10; ++i) bomb += u"&e" + std::u16string(1, static_cast<char16_t>(level - 1)) + u";";
        bomb += u"\">";
    }
    bomb += u"]><n>&e9;</n>";
    std::u16string deep;
    // The 5000 start tags are matched by 5000 end tags, so the text is well-formed and its depth
    // alone is what it is refused for.
    for (int i = 0; i < 5000; ++i) deep += u"<d>";
    for (int i = 0; i < 5000; ++i) deep += u"</d>";
    const std::pair<std::u16string, std::string> cases[] = {
        {bomb, "Cannot paste here: line 1, column 534: the entities expand to too much text"},
        {deep, "Cannot paste here: the elements are nested too deeply"},
    };
    // One document serves both texts, so the second is tried on the tree the first refusal left,
    // and the unmodified check at the end covers both.
    ASSERT_NE(Open("<r><a/></r>"), nullptr);
    const std::string opened = Dump();
    for (const auto& [text, message] : cases) {
        Select(Item("a"));
        m_platform.clipboard.Hold(text);
        m_platform.messageBox.Answer(IDOK);
        Command(ID_EDIT_PASTE);
        EXPECT_EQ(TakeMessages(), Messages{message});
        EXPECT_EQ(Dump(), opened);
    }
    EXPECT_FALSE(Doc()->IsModified());
}

// A name XML cannot take elsewhere in the tree does not stop a copy; one inside what is copied
// does, saying which. The save still refuses it.
TEST_F(ClipboardTest, CopyWritesOnlyTheCopiedSubtree) {
    struct Case {
        const char* name;
        const char* item;
        std::string clipboard;
        Messages messages;
    };
    const Case cases[] = {
        {"a sibling renamed", "b", "<b k=\"1\"><c/></b>", {}},
        {"an element inside", "d", "(nothing)", {"Cannot copy: \"x y\" is not a name XML can take"}},
        {"an attribute inside", "e", "(nothing)", {"Cannot copy: \"p q\" is not a name XML can take"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Open("<r><a m=\"2\"/><b k=\"1\"><c/></b><d><f/></d><e/></r>"), nullptr);
        ExpandAll(Tree());
        // The labels are set on the control directly, which puts names with a space into the tree
        // for the copy to meet. The same four changes are made for each case; only the copied item
        // differs.
        Tree().SetItemText(Item("a"), u"a b");           // a renamed element outside
        Tree().SetItemText(Item("m=2"), u"n o=2");       // a renamed attribute outside
        Tree().SetItemText(Item("f"), u"x y");           // an element inside d
        Tree().InsertItem(u"p q=3", AttributesOf("e"));  // an attribute inside e
        // With the clipboard emptied, a refused copy has to leave it at "(nothing)", which shows
        // that no partly written text was put there before the bad name was met.
        m_platform.clipboard.Hold(std::nullopt);
        TakeMessages();
        for (std::size_t i = 0; i < c.messages.size(); ++i) m_platform.messageBox.Answer(IDOK);
        Select(Item(c.item));
        Command(ID_EDIT_COPY);
        EXPECT_EQ(TakeMessages(), c.messages);
        EXPECT_EQ(Clipboard(), c.clipboard);
        // The writing does not stop at the first bad name: it reports three in one run, and each
        // report is a box that needs its answer.
        for (int i = 0; i < 3; ++i) m_platform.messageBox.Answer(IDOK);
        EXPECT_FALSE(View().WriteTreeToDocument()) << "the save still refuses the names";
        // The attributes of a refused element are not looked at.
        EXPECT_EQ(TakeMessages(), (Messages{"Node a b not Added", "Node x y not Added", "Attribute p q=3 not Set"}));
        CloseDocument();
    }
}

// Reads a file with namespaces on; answers the namespace of the element named name (the first
// one), or "(refused)" when the file is not namespace-well-formed.
std::string NamespaceOf(const std::u16string& path, const char16_t* name) {
    xercesc::XercesDOMParser parser;
    xercesc::HandlerBase errors;  // throws at the first error
    parser.setErrorHandler(&errors);
    parser.setDoNamespaces(true);
    // The exceptions Xerces throws share no common base class, so every kind is caught here and
    // counts as a refused file.
    try {
        parser.parse(path.c_str());
    } catch (...) {
        return "(refused)";
    }
    xercesc::DOMElement* root = parser.getDocument()->getDocumentElement();
    // The search compares the whole name as written, prefix included, and looks only below the
    // document element. The element asked for must therefore not be the root itself, which holds
    // for elements pasted beside one of its children.
    const xercesc::DOMNodeList* found = root->getElementsByTagName(name);
    // An element that was not found and one without a namespace both give "(none)". A test that
    // expects a namespace fails in either case.
    const XMLCh* uri = found->getLength() ? found->item(0)->getNamespaceURI() : nullptr;
    return uri ? Utf8ReplacingInvalid(uri) : "(none)";
}

// Copied from a namespaced document, an element's text stands on its own: pasted into a document
// without namespaces and saved, it reads back with namespaces on in the namespace it had.
TEST_F(ClipboardTest, CopiedElementsCarryTheirNamespacesIntoAnotherDocument) {
    struct Case {
        const char* item;
        std::string clipboard;
        const char16_t* element;  // read back, with its namespace
        std::string uri;
    };
    // A copy adds the declarations that its names use and that it does not make itself. For p:a
    // these are p and, because of the unprefixed b inside it, the default namespace; u is used
    // nowhere and left out. The nearest declaration wins: p:c gets urn:q from s and not urn:p from
    // the root. The declaration p:e makes itself is written once.
    const Case cases[] = {
        {"p:a", "<p:a xmlns:p=\"urn:p\" xmlns=\"urn:d\" p:k=\"1\"><b/></p:a>", u"b", "urn:d"},
        {"p:c", "<p:c xmlns:p=\"urn:q\"/>", u"p:c", "urn:q"},
        {"p:e", "<p:e xmlns:p=\"urn:own\"/>", u"p:e", "urn:own"},
        {"s", "<s xmlns=\"urn:d\" xmlns:p=\"urn:q\"><p:c/></s>", u"s", "urn:d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ASSERT_NE(
            Open("<r xmlns=\"urn:d\" xmlns:p=\"urn:p\" xmlns:u=\"urn:unused\">\n"
                 "  <p:a p:k=\"1\"><b/></p:a>\n  <s xmlns:p=\"urn:q\"><p:c/></s>\n  <p:e xmlns:p=\"urn:own\"/>\n</r>"),
            nullptr);
        ExpandAll(Tree());
        Select(Item(c.item));
        ASSERT_TRUE(Command(ID_EDIT_COPY));
        EXPECT_EQ(Clipboard(), c.clipboard);
        // The source document stays open behind this one. From here on the tree and the commands
        // are those of other.xml, until it is closed again below.
        ASSERT_NE(Open("<t>\n  <old/>\n</t>", "other.xml"), nullptr);
        Select(Item("old"));
        ASSERT_TRUE(Command(ID_EDIT_PASTE));
        ASSERT_TRUE(Command(ID_FILE_SAVE));
        EXPECT_EQ(NamespaceOf(PathIn("other.xml"), c.element), c.uri) << FileBytes(PathIn("other.xml"));
        // This closes other.xml, which was just saved and so has nothing to ask about.
        // CloseDocument then closes the source document and checks that none is left.
        Command(ID_FILE_CLOSE);
        CloseDocument();
    }
}

// Pasted where the declarations its text makes are in scope, an element does not make them again.
TEST_F(ClipboardTest, PastedElementsDropDeclarationsTheirPlaceMakes) {
    ASSERT_NE(Open("<r xmlns:p=\"urn:p\">\n  <p:a/>\n</r>"), nullptr);
    Select(Item("p:a"));
    // Only q is new at this place. The root already binds p to the same namespace, and xmlns=""
    // says nothing new where no default namespace is in scope, so the saved start tag keeps
    // xmlns:q alone.
    m_platform.clipboard.Hold(u"<p:n xmlns:p=\"urn:p\" xmlns:q=\"urn:q\" xmlns=\"\"><q:m/></p:n>");
    ASSERT_TRUE(Command(ID_EDIT_PASTE));
    ASSERT_TRUE(Command(ID_FILE_SAVE));
    EXPECT_EQ(FileBytes(PathIn("doc.xml")),
              "<r xmlns:p=\"urn:p\">\n  <p:a/>\n  <p:n xmlns:q=\"urn:q\"><q:m/></p:n>\n</r>");
}

// Cut then Paste moves the elements themselves, as a drag does: their start tags, references and
// everything in them stay as the file had them, on a line of their own.
TEST_F(ClipboardTest, CutThenPasteKeepsWhatItMovesAsTheFileHadIt) {
    // The odd spacing, the single quotes and the line break inside the tag of b tell the two ways
    // of writing apart. A moved element keeps them byte for byte, while one written afresh has
    // single spaces and double quotes, as in <a k="1" m="2">.
    constexpr char kFile[] =
        "<!DOCTYPE r [<!ENTITY e \"ent\">]>\n<r>\n  <a k='1'  m = \"2\">x &e; <!--c--><b\n    z='3'/></a>\n"
        "  <c/>\n</r>";
    struct Case {
        const char* name;
        // Runs right after the cut. An ASSERT_TRUE in it leaves only the function, so the loop
        // still goes on to save and compare the file.
        std::function<void()> paste;
        std::string saved;
    };
    const Case cases[] = {
        {"after an element",
         [this] {
             Select(Item("c"));
             ASSERT_TRUE(Command(ID_EDIT_PASTE));
         },
         "<!DOCTYPE r [<!ENTITY e \"ent\">]>\n<r>\n  <c/>\n  <a k='1'  m = \"2\">x &e; <!--c--><b\n    z='3'/></a>\n"
         "</r>"},
        {"twice: the second is a copy, written as a drag's copy is",
         [this] {
             // Only one element can be the one that was cut. The file then holds one a with its
             // original start tag and one written afresh. Even the fresh one keeps "&e;", where an
             // element pasted after a plain Copy has the entity's text.
             Select(Item("c"));
             ASSERT_TRUE(Command(ID_EDIT_PASTE));
             Select(Item("c"));
             ASSERT_TRUE(Command(ID_EDIT_PASTE));
         },
         "<!DOCTYPE r [<!ENTITY e \"ent\">]>\n<r>\n  <c/>\n  <a k='1'  m = \"2\">x &e; <!--c--><b\n    z='3'/></a>\n"
         "  <a k=\"1\" m=\"2\">x &e; <!--c--><b z=\"3\"/></a>\n</r>"},
        {"undone and redone",
         [this] {
             Select(Item("c"));
             ASSERT_TRUE(Command(ID_EDIT_PASTE));
             // The first undo takes back the paste and the second the cut; the redos repeat both
             // in their old order. The element must still know its original text after going
             // through all four.
             View().OnEditUndo();
             View().OnEditUndo();
             View().OnEditRedo();
             View().OnEditRedo();
         },
         "<!DOCTYPE r [<!ENTITY e \"ent\">]>\n<r>\n  <c/>\n  <a k='1'  m = \"2\">x &e; <!--c--><b\n    z='3'/></a>\n"
         "</r>"},
        {"the cut undone first: the paste is a copy",
         [this] {
             // The undo brings the cut element back but leaves the clipboard as it was. The
             // original is in its place again, so the paste can only add a second one.
             View().OnEditUndo();
             Select(Item("c"));
             ASSERT_TRUE(Command(ID_EDIT_PASTE));
         },
         "<!DOCTYPE r [<!ENTITY e \"ent\">]>\n<r>\n  <a k='1'  m = \"2\">x &e; <!--c--><b\n    z='3'/></a>\n  <c/>\n"
         "  <a k=\"1\" m=\"2\">x &e; <!--c--><b z=\"3\"/></a>\n</r>"},
        {"into an element's children",
         [this] {
             // The empty tag of c has to open to take a child. The moved element brings its line
             // break and indentation along, and the end tag of c follows it directly.
             Select(ChildGroupOf("c"));
             ASSERT_TRUE(Command(ID_EDIT_PASTE));
         },
         "<!DOCTYPE r [<!ENTITY e \"ent\">]>\n<r>\n  <c>\n  <a k='1'  m = \"2\">x &e; <!--c--><b\n    z='3'/></a></c>\n"
         "</r>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Open(kFile), nullptr);
        // The element is found by its position, as the first in the child group, which spares the
        // test its label: that would hold the element's text as well as its name.
        Select(Tree().GetChildItem(ChildGroupOf("r")));
        ASSERT_TRUE(Command(ID_EDIT_CUT));
        c.paste();
        EXPECT_TRUE(TakeMessages().empty());
        ASSERT_TRUE(Command(ID_FILE_SAVE));
        EXPECT_EQ(FileBytes(PathIn("doc.xml")), c.saved);
        CloseDocument();
    }
}

}  // namespace

namespace {

// Adds nothing to the fixture; it only gives the tests below a suite name of their own.
class ClipboardRoundTripTest : public ClipboardTest {};

// A Cut and a Paste at the place the cut left are no edit at all: the element comes back with the
// comment and instruction before it, as a drag's move keeps them.
TEST_F(ClipboardRoundTripTest, CutAndPasteAtTheSamePlaceKeepTheNodesBeforeTheElement) {
    struct Case {
        const char* name;
        // Serves as both the input and the expected result: the saved file must equal it byte for
        // byte.
        std::string file;
        std::function<void()> placeCaret;  // after the cut
    };
    // Each caret makes the paste land where b stood: after the sibling before it, or in the child
    // group when b was the only child. What stood before b, such as the comment and the
    // instruction, must then be in front of it again and not behind it or left at the end.
    const Case cases[] = {
        {"between siblings", "<r>\n  <a/>\n  <!-- about b -->\n  <?pi b?>\n  <b k='1'/>\n  <c/>\n</r>",
         [this] { Select(Item("a")); }},
        {"the last child", "<r>\n  <a/>\n  <!-- about b -->\n  <b k='1'/>\n</r>", [this] { Select(Item("a")); }},
        {"the only child", "<r>\n  <!-- about b -->\n  <b k='1'/>\n</r>", [this] { Select(ChildGroupOf("r")); }},
        {"after a save", "<r>\n  <a/>\n  <!-- about b -->\n  <b k='1'/>\n  <c/>\n</r>",
         [this] {
             // At this save the file is written without b, and yet the paste afterwards must still
             // find the place and the comment that belonged to it.
             ASSERT_TRUE(Command(ID_FILE_SAVE));
             Select(Item("a"));
         }},
        {"in mixed content", "<r>t<a/>u<!--about b--><b/>v</r>", [this] { Select(Item("a")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Open(c.file), nullptr);
        ExpandAll(Tree());
        Select(Item("b"));
        ASSERT_TRUE(Command(ID_EDIT_CUT));
        c.placeCaret();
        ASSERT_TRUE(Command(ID_EDIT_PASTE));
        EXPECT_TRUE(TakeMessages().empty());
        ASSERT_TRUE(Command(ID_FILE_SAVE));
        EXPECT_EQ(FileBytes(PathIn("doc.xml")), c.file);
        CloseDocument();
    }
}

// A reference to an entity whose declaration the open did not read is copied as written, and
// its text pastes back into the document as the same reference.
TEST_F(ClipboardRoundTripTest, ACopiedReferenceToAnUnreadEntityPastesBack) {
    // The name missing.dtd refers to no file the test has made. XML lets a parser that skips the
    // external definition go on, so the document opens although nothing declares g.
    constexpr char kFile[] = "<!DOCTYPE r SYSTEM \"missing.dtd\">\n<r>\n  <e>x&g;y</e>\n  <f/>\n</r>";
    ASSERT_NE(Open(kFile), nullptr);
    ExpandAll(Tree());
    Select(Tree().GetChildItem(ChildGroupOf("r")));
    ASSERT_TRUE(Command(ID_EDIT_COPY));
    // There is no replacement text to copy, unlike for an entity declared in the document itself,
    // so the reference is written out as it stands.
    EXPECT_EQ(Clipboard(), "<e>x&g;y</e>");
    Select(Item("f"));
    ASSERT_TRUE(Command(ID_EDIT_PASTE));
    EXPECT_TRUE(TakeMessages().empty());
    ASSERT_TRUE(Command(ID_FILE_SAVE));
    EXPECT_EQ(FileBytes(PathIn("doc.xml")),
              "<!DOCTYPE r SYSTEM \"missing.dtd\">\n<r>\n  <e>x&g;y</e>\n  <f/>\n  <e>x&g;y</e>\n</r>");
    CloseDocument();

    // A document without a document type takes no such reference, as its open would not.
    ASSERT_NE(Open("<r><f/></r>"), nullptr);
    ExpandAll(Tree());
    Select(Item("f"));
    const std::string before = Dump();
    m_platform.messageBox.Answer(IDOK);
    // Nothing was copied again: the clipboard still holds the text from the document closed
    // before.
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(Dump(), before);
    // "<e>x&g;" has 7 characters, so column 8 is the one just past the reference that could not be
    // resolved.
    EXPECT_EQ(TakeMessages(), (Messages{"Cannot paste here: line 1, column 8: entity 'g' not found"}));
    CloseDocument();
}

}  // namespace
