// A save leaves every byte nobody changed as the file had it: a table of small files, each with a
// form the file writes its own way, times a table of edits, each saved through the Save command and
// compared byte for byte with the file expected; then edits of text that holds CDATA and comments,
// and saves that must write the same bytes.
#include "tests/view/viewtest_fixture.h"

#include "base/utfconversion.h"
#include "platform/core/cmdids.h"

#include <fstream>
#include <functional>
#include <vector>

namespace {

// The text with the first occurrence of from replaced.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// A file's form: how its UTF-8 text becomes its bytes.
enum class EForm { Utf8, Utf16Le, Utf16Be, Utf16LeNoMark, Latin1 };

std::string Encoded(const std::string& utf8, EForm form) {
    if (form == EForm::Utf8) return utf8;
    std::string bytes;
    const std::u16string text = Utf16ReplacingInvalid(utf8);
    if (form == EForm::Latin1) {
        for (const char16_t unit : text) bytes += static_cast<char>(unit);
        return bytes;
    }
    const bool bigEndian = form == EForm::Utf16Be;
    if (form != EForm::Utf16LeNoMark) bytes += bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : text) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// A file with a form the DOM writer would not keep. Each has a root element r with an attribute
// k="1" (k='1' where the tag uses single quotes) and an element e.
struct TFile {
    const char* name;
    std::string text;  // UTF-8
    EForm form = EForm::Utf8;
};

const TFile kFiles[] = {
    {"an emptied element written with its end tag", "<r k=\"1\"><e></e><f>x</f></r>"},
    {"white space before the end of tags without attributes", "<r k=\"1\">\n  <e />\n  <f >t</f>\n  <g\n></g>\n</r>\n"},
    {"character references in text", "<r k=\"1\"><e>&#x20AC; &#169; &#65;</e></r>"},
    {"quote references and a greater-than in text", "<r k=\"1\"><e>it&apos;s &quot;so&quot; &gt; a > b</e></r>"},
    {"references in an untouched attribute", "<r k=\"1\" g=\"a&gt;b\" q='say \"hi\"' t=\"x&#9;y&#10;\"><e/></r>"},
    {"CR LF inside and between elements",
     "<?xml version=\"1.0\"?>\r\n<!-- top\r\n -->\r\n<r k=\"1\">\r\n  <e>a\r\nb</e>\r\n  <!-- c\r\nd -->\r\n</r>\r\n"},
    {"white space after an instruction's target", "<r k=\"1\"><?pi    spaced   data ?><e/></r>"},
    {"a value the document type would normalise",
     "<!DOCTYPE r [<!ATTLIST r id ID #IMPLIED>]>\n<r id=\" BSSID \" k=\"1\"><e/></r>"},
    {"CDATA, comments and entity references among text",
     "<!DOCTYPE r [<!ENTITY co \"ACME\">]>\n<r k=\"1\"><e>a <![CDATA[<raw>]]> &co; b<!--n--></e></r>"},
    {"an empty CDATA section and an instruction without data", "<r k=\"1\"><e><![CDATA[]]><?x?></e></r>"},
    {"single quotes and attributes on lines of their own", "<r\n  k='1'\n  z='2'>\n  <e a='&lt;'/>\n</r>"},
    {"UTF-16 little-endian with a declaration",
     "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<r k=\"1\"><e>caf\xC3\xA9 &#x20AC;</e></r>\n", EForm::Utf16Le},
    {"UTF-16 big-endian with a declaration",
     "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<r k=\"1\"><e>caf\xC3\xA9 &#x20AC;</e></r>\n", EForm::Utf16Be},
    {"UTF-16 big-endian without a declaration", "<r k=\"1\"><e>\xE2\x82\xAC</e></r>", EForm::Utf16Be},
    {"UTF-16 little-endian without a mark", "<?xml version=\"1.0\" encoding=\"UTF-16LE\"?><r k=\"1\"><e/></r>",
     EForm::Utf16LeNoMark},
    {"ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<r k=\"1\"><e>caf\xC3\xA9</e></r>\n",
     EForm::Latin1},
};

// An edit, the label it changes and the bytes it changes in the file's UTF-8 text.
struct TEdit {
    const char* name;
    std::function<void(CXMLTreeCtrl&, HTREEITEM hAttributes)> edit;
    std::function<std::string(const std::string&)> expected;
};

// "k='1'" or "k=\"1\"", as the file writes it.
std::string QuotedK(const std::string& text, const std::string& value) {
    return text.find("k='1'") != std::string::npos ? "k='" + value + "'" : "k=\"" + value + "\"";
}

HTREEITEM FindChild(const CTreeCtrl& tree, HTREEITEM hParent, std::u16string_view label) {
    for (HTREEITEM h = tree.GetChildItem(hParent); h; h = tree.GetNextSiblingItem(h)) {
        if (tree.GetItemText(h) == label) return h;
    }
    return nullptr;
}

const TEdit kEdits[] = {
    {"no edit", [](CXMLTreeCtrl&, HTREEITEM) {}, [](const std::string& text) { return text; }},
    {"one attribute value",
     [](CXMLTreeCtrl& tree, HTREEITEM hAttributes) { tree.SetItemText(FindChild(tree, hAttributes, u"k=1"), u"k=2"); },
     [](const std::string& text) { return Replaced(text, QuotedK(text, "1"), QuotedK(text, "2")); }},
    {"a new attribute",
     [](CXMLTreeCtrl& tree, HTREEITEM hAttributes) { tree.InsertItem(u"n=v&", hAttributes, TVI_LAST); },
     [](const std::string& text) {
         // After the tag's last attribute, with its white space and quote.
         const std::size_t open = text.find("<r");
         const std::size_t close = text.find('>', open);
         std::size_t last = text.rfind('=', close);
         const char quote = text[last + 1];
         const std::size_t valueEnd = text.find(quote, last + 2);
         const std::size_t nameBegin = text.find_last_of(" \r\n", last) + 1;
         const std::size_t spaceBegin = text.find_last_not_of(" \r\n", nameBegin - 1) + 1;
         const std::string before = text.substr(spaceBegin, nameBegin - spaceBegin);
         return text.substr(0, valueEnd + 1) + before + "n=" + quote + "v&amp;" + quote + text.substr(valueEnd + 1);
     }},
    {"the root renamed", [](CXMLTreeCtrl& tree, HTREEITEM) { tree.SetItemText(tree.GetRootItem(), u"s"); },
     [](const std::string& text) { return Replaced(Replaced(text, "<r", "<s"), "</r>", "</s>"); }},
};

}  // namespace

class FaithfulSaveTest : public ViewTest {
protected:
    // Opens bytes as doc.xml, runs edit, saves with the Save command and answers the file's bytes.
    std::string OpenEditSave(const std::string& bytes, const std::function<void()>& edit) {
        EXPECT_NE(Open(bytes), nullptr);
        ExpandAll(Tree());
        edit();
        Doc()->SetModifiedFlag(TRUE);
        Command(ID_FILE_SAVE);
        EXPECT_TRUE(TakeMessages().empty());
        EXPECT_FALSE(Doc()->IsModified());
        return FileBytes(PathIn("doc.xml"));
    }
    HTREEITEM RootAttributes() const { return Tree().GetChildItem(Tree().GetRootItem()); }
    void Close() {
        Doc()->SetModifiedFlag(FALSE);
        Command(ID_FILE_CLOSE);
    }
};

TEST_F(FaithfulSaveTest, EachFormKeepsItsBytesUnderEachEdit) {
    for (const TFile& file : kFiles) {
        for (const TEdit& edit : kEdits) {
            SCOPED_TRACE(std::string(file.name) + ": " + edit.name);
            const std::string saved =
                OpenEditSave(Encoded(file.text, file.form), [&] { edit.edit(Tree(), RootAttributes()); });
            EXPECT_EQ(saved, Encoded(edit.expected(file.text), file.form));
            Close();
        }
    }
}

// An element's label shows all of its character content; an edit of it replaces that content,
// escaped, and keeps the comments and instructions among it.
TEST_F(FaithfulSaveTest, AValueEditReplacesTheContentTheLabelShows) {
    struct Case {
        const char* name;
        std::string file;
        std::string label;
        std::u16string newLabel;
        std::string expected;
    };
    const Case cases[] = {
        {"CDATA shows and is replaced", "<r><t>a <![CDATA[<raw>]]> b</t></r>", "t=a <raw> b", u"t=x<y>&z",
         "<r><t>x&lt;y>&amp;z</t></r>"},
        {"a comment and an instruction stay", "<r><t>a<!--c-->b<?p d?><![CDATA[z]]></t></r>", "t=abz", u"t=new",
         "<r><t>new<!--c--><?p d?></t></r>"},
        {"CDATA of a value never shown", "<r><e>t<![CDATA[c]]></e></r>", "e=tc", u"e=x", "<r><e>x</e></r>"},
        {"a value given to an element indented inside", "<r>\n  <a/>\n</r>", "r", u"r=hello",
         "<r><![CDATA[hello]]>\n  <a/>\n</r>"},
        {"CR LF in a new value", "<r>\r\n  <t>a</t>\r\n</r>\r\n", "t=a", u"t=1\n2",
         "<r>\r\n  <t>1\r\n2</t>\r\n</r>\r\n"},
        {"a character the encoding lacks, as a reference",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r><t>a</t></r>", "t=a", u"t=\u00e9\u4e2d",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r><t>\xE9&#x4E2D;</t></r>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OpenEditSave(c.file, [&] { Tree().SetItemText(Item(c.label), c.newLabel); }), c.expected);
        Close();
    }
}

// A value written anew in a single-quoted tag escapes what a reader would turn into spaces.
TEST_F(FaithfulSaveTest, NewValuesKeepTabsAndLineBreaks) {
    const std::string file = "<r a='\xC3\xA9&#9;x&#10;y' k='1'/>";
    EXPECT_EQ(OpenEditSave(file, [&] { Tree().SetItemText(Item("k=1"), u"k=\t\r\n'"); }),
              "<r a='\xC3\xA9&#9;x&#10;y' k='&#9;&#13;&#10;&apos;'/>");
    Close();
    EXPECT_EQ(OpenEditSave(file, [&] { Tree().SetItemText(Item("k=1"), u"k=2"); }),
              "<r a='\xC3\xA9&#9;x&#10;y' k='2'/>")
        << "the untouched value stays as written";
    Close();
}

// A comment that opens with "<!-->" does not end there: the tags inside it lend nothing to the
// element after it.
TEST_F(FaithfulSaveTest, ACommentOpeningWithItsOwnEndHidesItsTags) {
    const std::string file = "<r><!--><e a=\"&#65;\"/>--><e a=\"x\"/></r>";
    EXPECT_EQ(OpenEditSave(file, [&] { Tree().SetItemText(Tree().GetRootItem(), u"s"); }),
              "<s><!--><e a=\"&#65;\"/>--><e a=\"x\"/></s>");
    Close();
}

// A name or comment the file's encoding cannot carry refuses the save, naming what holds it.
TEST_F(FaithfulSaveTest, ANameTheEncodingLacksRefusesTheSave) {
    const std::string file = "<?xml version=\"1.0\" encoding=\"US-ASCII\"?><r><e/></r>";
    ASSERT_NE(Open(file), nullptr);
    ExpandAll(Tree());
    Tree().SetItemText(Item("e"), u"\u4e2d");
    Doc()->SetModifiedFlag(TRUE);
    m_platform.messageBox.Answer(IDOK);
    Command(ID_FILE_SAVE);
    const std::vector<std::string> messages = TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("U+4E2D cannot be written in US-ASCII, in the name of element '\xE4\xB8\xAD'"),
              std::string::npos)
        << messages[0];
    EXPECT_EQ(FileBytes(PathIn("doc.xml")), file);
    EXPECT_TRUE(Doc()->IsModified());
}

// Pasted markup that the file cannot carry where no reference can stand refuses the save with the
// place named, and the file stays as it was.
TEST_F(FaithfulSaveTest, PastedMarkupTheFileCannotCarryRefusesTheSave) {
    struct Case {
        const char* name;
        std::string file;
        std::u16string pasted;
        std::string pastedLabel;
        std::string message;
    };
    const Case cases[] = {
        {"a comment in a one-byte encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r><e/></r>",
         u"<x><!--\u4e2d--></x>", "x", "U+4E2D cannot be written in ISO-8859-1, in a comment of element 'x'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Open(c.file), nullptr);
        ExpandAll(Tree());
        Select(Item("e"));
        m_platform.clipboard.Hold(c.pasted);
        Command(ID_EDIT_PASTE);
        ASSERT_NE(Item(c.pastedLabel), nullptr) << "pasted";
        m_platform.messageBox.Answer(IDOK);
        Command(ID_FILE_SAVE);
        const std::vector<std::string> messages = TakeMessages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(c.message), std::string::npos) << messages[0];
        EXPECT_EQ(FileBytes(PathIn("doc.xml")), c.file);
        Close();
    }
}

// Saves without a change write the bytes of the last save: after the open, after an edit, and
// after undoing back to the saved tree.
TEST_F(FaithfulSaveTest, SavesWithoutAChangeWriteTheSameBytes) {
    const std::string file = "<r k='1'>\r\n  <e>&#x20AC;<![CDATA[c]]></e>\r\n  <f/>\r\n</r>\r\n";
    EXPECT_EQ(OpenEditSave(file, [] {}), file);
    Tree().SetItemText(Item("k=1"), u"k=2");
    Command(ID_FILE_SAVE);
    const std::string edited = Replaced(file, "k='1'", "k='2'");
    EXPECT_EQ(FileBytes(PathIn("doc.xml")), edited);
    Doc()->SetModifiedFlag(TRUE);
    Command(ID_FILE_SAVE);
    EXPECT_EQ(FileBytes(PathIn("doc.xml")), edited) << "a second save of the same tree";

    // A delete saved, undone and saved again: the bytes before it.
    Select(Item("f"));
    m_platform.messageBox.Answer(IDYES);
    Key(VK_DELETE);
    Command(ID_FILE_SAVE);
    EXPECT_EQ(FileBytes(PathIn("doc.xml")), Replaced(edited, "\r\n  <f/>", ""));
    ASSERT_TRUE(Command(ID_EDIT_UNDO));
    Command(ID_FILE_SAVE);
    EXPECT_EQ(FileBytes(PathIn("doc.xml")), edited);
}

// A reference to an entity only an unread DTD declares stays in the value as its text: the file
// opens, and the value is written as the file had it until it is edited.
TEST_F(FaithfulSaveTest, ReferencesToUnreadEntitiesInValuesStayAsWritten) {
    const std::string file = "<!DOCTYPE a SYSTEM 'urn:x:skipped.dtd'>\n<a v='x &only; y' k=\"1\">&only;<b/></a>";
    EXPECT_EQ(OpenEditSave(file, [&] { Tree().SetItemText(Item("k=1"), u"k=2"); }),
              Replaced(file, "k=\"1\"", "k=\"2\""));
    EXPECT_NE(Item("v=x &only; y"), nullptr) << "the label shows the reference";
    Close();
    EXPECT_EQ(OpenEditSave(file, [&] { Tree().SetItemText(Item("v=x &only; y"), u"v=&only;z"); }),
              Replaced(file, "'x &only; y'", "'&amp;only;z'"))
        << "an edited value is what the user typed";
    Close();
}

// A file another program changed since the open is not copied from: the document is written
// from the model.
TEST_F(FaithfulSaveTest, AFileChangedSinceTheOpenIsNotCopiedFrom) {
    ASSERT_NE(Open("<r k=\"1\"><e>&#65;</e></r>"), nullptr);
    ExpandAll(Tree());
    { std::ofstream(m_folder / "doc.xml", std::ios::binary | std::ios::trunc) << "<x>other program</x>"; }
    Tree().SetItemText(Item("k=1"), u"k=2");
    m_platform.messageBox.Answer(IDYES);  // overwrite what the other program wrote
    Command(ID_FILE_SAVE);
    EXPECT_EQ(FileBytes(PathIn("doc.xml")), "<r k=\"2\"><e>A</e></r>");
}

// Undo past a save brings the file back: a cut saved, undone and saved again writes the bytes the
// file had, CDATA, white space and mixed text where they stood.
TEST_F(FaithfulSaveTest, UndoPastASaveBringsTheFileBack) {
    const std::string files[] = {
        "<r><e>t<![CDATA[c]]>\n  <u/>\n</e></r>",
        "<r><f>a<s/>b</f></r>",
        "<r>\n  <!-- about u -->\n  <u k=\"1\"/>\n  <v/>\n</r>",
    };
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        ASSERT_NE(Open(file), nullptr);
        ExpandAll(Tree());
        Select(Item(file.find("<s/>") != std::string::npos ? "s" : "u"));
        ASSERT_TRUE(Command(ID_EDIT_CUT));
        Command(ID_FILE_SAVE);
        EXPECT_NE(FileBytes(PathIn("doc.xml")), file);
        ASSERT_TRUE(Command(ID_EDIT_UNDO));
        Command(ID_FILE_SAVE);
        EXPECT_EQ(FileBytes(PathIn("doc.xml")), file);
        EXPECT_TRUE(TakeMessages().empty());
        Close();
    }
}

// A file whose declaration holds a NUL before its "?>" keeps its declaration whole.
TEST_F(FaithfulSaveTest, ADeclarationIsCopiedWhole) {
    const std::string file("<?xml version\0?>=\"1.1\"?><r></r>", 31);
    ASSERT_NE(Open(file), nullptr);
    Tree().SetItemText(Tree().GetRootItem(), u"s");
    Doc()->SetModifiedFlag(TRUE);
    Command(ID_FILE_SAVE);
    EXPECT_EQ(FileBytes(PathIn("doc.xml")), Replaced(Replaced(file, "<r>", "<s>"), "</r>", "</s>"));
}

// A copy placed before its original and given a text of its own leaves the original's as it was.
TEST_F(FaithfulSaveTest, ACopysNewTextLeavesTheOriginal) {
    ASSERT_NE(Open("<e0><s/></e0>"), nullptr);
    ExpandAll(Tree());
    const HTREEITEM hOriginal = Item("s");
    const HTREEITEM hCopy = Tree().CopySubtree(hOriginal, Tree().GetParentItem(hOriginal), TVI_FIRST);
    ASSERT_NE(hCopy, nullptr);
    Tree().SetItemText(hCopy, u"s=\nhidden");
    Doc()->SetModifiedFlag(TRUE);
    Command(ID_FILE_SAVE);
    EXPECT_EQ(FileBytes(PathIn("doc.xml")), "<e0><s>\nhidden</s><s/></e0>");
}

// A change at the bottom of the deepest nesting the model takes is written without trouble.
TEST_F(FaithfulSaveTest, AChangeDeepDownIsWritten) {
    const std::size_t depth = 4000;
    std::string file;
    for (std::size_t i = 0; i < depth; ++i) file += "<d>";
    file += "<e k=\"1\"/>";
    for (std::size_t i = 0; i < depth; ++i) file += "</d>";
    ASSERT_NE(Open(file), nullptr);
    TXMLParser& parser = *Doc()->GetParser();
    TXMLNode element;
    ASSERT_TRUE(parser.FindNodeFromRoot(u"e", &element));
    TXMLNode* attribute = parser.NewAttributeNode();
    attribute->SetName(u"k");
    attribute->SetValue(u"2");
    ASSERT_EQ(parser.SetAttribute(&element, attribute), XML_OK);
    ASSERT_EQ(parser.SaveFile(PathIn("deep.xml").c_str()), XML_OK);
    EXPECT_EQ(FileBytes(PathIn("deep.xml")), Replaced(file, "k=\"1\"", "k=\"2\""));
}
