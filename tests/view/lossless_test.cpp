// Saving keeps everything the user did not change: a table of small documents and edits, each
// saved through the Save command and compared byte for byte with the file expected.
#include "tests/view/viewtest_fixture.h"

#include "platform/core/cmdids.h"

#include <functional>
#include <vector>

namespace {

using Messages = std::vector<std::string>;

// A document with what the labels do not show: content around the root, comments, a processing
// instruction, CDATA, mixed content, text starting with a line break, indentation.
const std::string kRich =
    "<?xml version=\"1.0\" standalone=\"yes\"?>\n"
    "<!-- before -->\n"
    "<doc a=\"1\">\n"
    "  <!-- c1 -->\n"
    "  <?pi x?>\n"
    "  <code><![CDATA[a<b]]></code>\n"
    "  <p>a<b>x</b>c</p>\n"
    "  <t>\nhello</t>\n"
    "</doc>\n"
    "<!-- after -->\n";

// The text with the first occurrence of from replaced.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // Only the first occurrence counts, so from has to be long enough to be unique up to the place
    // meant. kRich holds "<doc a=\"1\">" once, but a bare "a" would hit the XML declaration.
    const std::size_t at = text.find(from);
    // A text that is not found fails the test but does not stop it. The text then comes back
    // unchanged, so the comparison that follows fails as well and shows both strings.
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Expectations are written as a difference from kRich, so a change to kRich reaches every case
// built on it. Two changes are made by passing the result to Replaced again.
std::string RichWith(const std::string& from, const std::string& to) { return Replaced(kRich, from, to); }

// An edit of an opened file and the bytes its save should write.
struct TEditCase {
    // Shown by SCOPED_TRACE when a check fails, as all cases of a table run from the same lines.
    const char* name;
    // Runs after the file is opened and the tree expanded. Items must be looked up inside it,
    // since no tree items of this file exist while the table is being built.
    std::function<void()> edit;
    // The whole file, not just the changed part, so a stray byte anywhere fails the case.
    std::string expected;
};

// An element item holds its attribute group first and its child group second, so the child group
// is the sibling after the first child. The tests reach the attribute group the other way, as the
// parent of a known attribute item.
HTREEITEM ChildGroup(const CTreeCtrl& tree, HTREEITEM hElement) {
    return tree.GetNextSiblingItem(tree.GetChildItem(hElement));
}

}  // namespace

// Helpers that edit the tree control directly, below the level of keys, menus and undo. Tests that
// need an undo history drive the tree through Select, Key and Command instead.
class LosslessTest : public ViewTest {
protected:
    // Opens xml as doc.xml, edits the tree, saves with Ctrl+S's command and answers the file's bytes.
    std::string OpenEditSave(const std::string& xml, const std::function<void()>& edit) {
        // An EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that answers a string.
        EXPECT_NE(Open(xml), nullptr);
        ExpandAll(Tree());
        edit();
        // Set by hand because a case may make no edit at all. It also gives meaning to the check
        // in ExpectEdits that the flag is clear afterwards: the save must have cleared it.
        Doc()->SetModifiedFlag(TRUE);
        Command(ID_FILE_SAVE);
        return FileBytes(PathIn("doc.xml"));
    }
    // The label is replaced as a whole, name and value together. "p=ac" to "para=ac" therefore
    // changes the name alone, and "b=x" to "b=y" the value alone. Labels are looked up in UTF-8
    // and set in UTF-16.
    void Rename(const std::string& from, const std::u16string& to) { Tree().SetItemText(Item(from), to); }
    // Inserts a new element item labelled label at the end of the child group of parentLabel.
    void AddElement(const std::string& parentLabel, const std::u16string& label) {
        const HTREEITEM hNew = Tree().InsertItem(label, ChildGroup(Tree(), Item(parentLabel)), TVI_LAST);
        // A bare item has no groups under it; this gives the new element the same shape as the
        // opened ones, which ChildGroup relies on.
        InsertElementGroups(Tree(), hNew);
    }
    // Opens file for each case, makes its edit, saves and compares; nothing is said, and the
    // document is not modified any more.
    void ExpectEdits(const std::string& file, const std::vector<TEditCase>& cases) {
        for (const TEditCase& c : cases) {
            SCOPED_TRACE(c.name);
            // The edit runs inside OpenEditSave, between opening and saving. The cases share the
            // name doc.xml but not their edits, since each one opens the file text again.
            EXPECT_EQ(OpenEditSave(file, [&] { c.edit(); }), c.expected);
            EXPECT_FALSE(Doc()->IsModified());
            EXPECT_TRUE(TakeMessages().empty());
            // Leaves no document open, so that Doc() and Tree() in the next case mean the newly
            // opened one.
            Command(ID_FILE_CLOSE);
        }
    }
    // Copies (or moves) the item labelled from to after the item labelled after.
    void CopyAfter(const std::string& from, const std::string& after, bool bMove) {
        // Both items are looked up before the copy is made. Afterwards two items carry the label
        // from, and a lookup could answer the copy, which a move would then delete.
        const HTREEITEM hFrom = Item(from);
        const HTREEITEM hAfter = Item(after);
        // The copy becomes a sibling of hAfter, right behind it. With from and after the same, as
        // in the attribute test, the copy follows its own original.
        ASSERT_NE(Tree().CopySubtree(hFrom, Tree().GetParentItem(hAfter), hAfter), nullptr);
        // A move is a copy followed by deleting the original, so the save has to carry the source
        // layout over to an item that is new to the tree.
        if (bMove) Tree().DeleteItem(hFrom);
    }
};

// Labels join the direct text of an element: <p>a<b>x</b>c</p> shows as "p=ac". Text that starts
// with a line break is not shown, so <t> is just "t", and renaming it to "t=bye" replaces the
// hidden text, while leaving it alone must keep it.
TEST_F(LosslessTest, AnEditChangesOnlyWhatItChanges) {
    // A new value for mixed content goes where the first text stood and the later texts go: "p=z"
    // gives z<b>x</b>. Comments and instructions before an element belong to it when it is
    // deleted, moved or copied. The sort case expects kRich itself, because code, p and t are
    // already in order.
    ExpectEdits(
        kRich,
        {
            {"no edit", [] {}, kRich},
            {"rename an element with mixed content", [this] { Rename("p=ac", u"para=ac"); },
             RichWith("<p>a<b>x</b>c</p>", "<para>a<b>x</b>c</para>")},
            {"rename the document element", [this] { Rename("doc", u"root"); },
             Replaced(RichWith("<doc a=\"1\">", "<root a=\"1\">"), "</doc>", "</root>")},
            {"edit a value", [this] { Rename("b=x", u"b=y"); }, RichWith("<b>x</b>", "<b>y</b>")},
            {"edit the value of mixed content", [this] { Rename("p=ac", u"p=z"); },
             RichWith("<p>a<b>x</b>c</p>", "<p>z<b>x</b></p>")},
            {"give a value to text the label does not show", [this] { Rename("t", u"t=bye"); },
             RichWith("<t>\nhello</t>", "<t>bye</t>")},
            {"change an attribute", [this] { Rename("a=1", u"a=2&<\""); },
             RichWith("a=\"1\"", "a=\"2&amp;&lt;&quot;\"")},
            {"add an attribute", [this] { Tree().InsertItem(u"z=9", Tree().GetParentItem(Item("a=1")), TVI_LAST); },
             RichWith("a=\"1\"", "a=\"1\" z=\"9\"")},
            {"remove an attribute", [this] { Tree().DeleteItem(Item("a=1")); }, RichWith("<doc a=\"1\">", "<doc>")},
            {"insert an element among indented ones", [this] { AddElement("doc", u"n=v"); },
             RichWith("  <t>\nhello</t>\n", "  <t>\nhello</t>\n  <n>v</n>\n")},
            {"delete an element with the comment and instruction before it",
             [this] { Tree().DeleteItem(Item("code=a<b")); },
             RichWith("  <!-- c1 -->\n  <?pi x?>\n  <code><![CDATA[a<b]]></code>\n", "")},
            {"delete an element inside mixed content keeps the text", [this] { Tree().DeleteItem(Item("b=x")); },
             RichWith("<p>a<b>x</b>c</p>", "<p>ac</p>")},
            {"move an element with the nodes before it", [this] { CopyAfter("code=a<b", "t", true); },
             "<?xml version=\"1.0\" standalone=\"yes\"?>\n<!-- before -->\n<doc a=\"1\">\n  <p>a<b>x</b>c</p>\n"
             "  <t>\nhello</t>\n  <!-- c1 -->\n  <?pi x?>\n  <code><![CDATA[a<b]]></code>\n</doc>\n<!-- after -->\n"},
            {"copy an element", [this] { CopyAfter("code=a<b", "t", false); },
             RichWith("  <t>\nhello</t>\n",
                      "  <t>\nhello</t>\n  <!-- c1 -->\n  <?pi x?>\n  <code><![CDATA[a<b]]></code>\n")},
            {"sort the children", [this] { Tree().SortChildren(ChildGroup(Tree(), Item("doc"))); },
             "<?xml version=\"1.0\" standalone=\"yes\"?>\n<!-- before -->\n<doc a=\"1\">\n"
             "  <!-- c1 -->\n  <?pi x?>\n  <code><![CDATA[a<b]]></code>\n  <p>a<b>x</b>c</p>\n  <t>\nhello</t>\n"
             "</doc>\n<!-- after -->\n"},
        });
}

// Each case edits one attribute value, so all other bytes, including the byte-order mark, the
// quotes and the line ends, have to come back as they were.
TEST_F(LosslessTest, FilesKeepTheirEncodingEntitiesAndDocumentType) {
    struct Case {
        const char* name;
        std::string file;
        // In UTF-8 whatever the encoding of the file: the byte E9 of the ISO-8859-1 case is looked
        // up as C3 A9.
        std::string label;
        std::u16string newLabel;
        // In the encoding of the file, like file itself.
        std::string expected;
    };
    // The length is given because the string is full of zero bytes, at the first of which a plain
    // literal would end. It is 2 bytes of mark and 11 characters of 2 bytes, 24 in all. The bytes
    // 01 01 are U+0101, which the label shows as C4 81.
    const std::string utf16 = std::string("\xFF\xFE<\0a\0 \0k\0=\0'\0\x01\x01'\0/\0>\0\n\0", 24);
    // In the ISO-8859-1 case the new value has one character the encoding can hold and one it
    // cannot: U+00FF is written as the byte FF, U+0101 as the reference &#x101;. In the internal
    // subset case the default of dflt must not appear in the saved start tag, nor &co; be replaced
    // by its text.
    const Case cases[] = {
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF<a k='\xC3\xA9'/>\n", "k=\xC3\xA9", u"k=\u00e8",
         "\xEF\xBB\xBF<a k='\xC3\xA8'/>\n"},
        {"UTF-16 with its mark", utf16, "k=\xC4\x81", u"k=b",
         std::string("\xFF\xFE<\0a\0 \0k\0=\0'\0b\0'\0/\0>\0\n\0", 24)},
        {"a one-byte encoding", "<?xml version='1.0' encoding='ISO-8859-1'?>\r\n<a k='\xE9'>caf\xE9</a>", "k=\xC3\xA9",
         u"k=\u00ff\u0101", "<?xml version='1.0' encoding='ISO-8859-1'?>\r\n<a k='\xFF&#x101;'>caf\xE9</a>"},
        {"entities and defaults of the internal subset",
         "<!DOCTYPE d [<!ENTITY co \"ACME\"><!ATTLIST d dflt CDATA \"x\">]>\n<d k='1'>Made by &co;.</d>\n", "k=1",
         u"k=2", "<!DOCTYPE d [<!ENTITY co \"ACME\"><!ATTLIST d dflt CDATA \"x\">]>\n<d k='2'>Made by &co;.</d>\n"},
        // The writer would rebuild the subset: content models, spacing, comments and character
        // references in entity values (one level of which it would lose) come back as written.
        {"a document type as written",
         "<!--before--><!DOCTYPE d SYSTEM \"missing[1].dtd\" [\n\t<!ELEMENT d (e+)>\n"
         "\t<!ATTLIST d\tk\t\tCDATA\t#IMPLIED>\n<!-- it's ] here -->\n<?pi ]> ?>\n"
         "\t<!ENTITY amp2 \"&#38;#38;\">\n]>\n<d k='1'>&amp2;</d>",
         "k=1", u"k=2",
         "<!--before--><!DOCTYPE d SYSTEM \"missing[1].dtd\" [\n\t<!ELEMENT d (e+)>\n"
         "\t<!ATTLIST d\tk\t\tCDATA\t#IMPLIED>\n<!-- it's ] here -->\n<?pi ]> ?>\n"
         "\t<!ENTITY amp2 \"&#38;#38;\">\n]>\n<d k='2'>&amp2;</d>"},
        {"a document type in UTF-16", Utf16Le("<!DOCTYPE d [<!ELEMENT d (#PCDATA)>\n]><d k='1'/>"), "k=1", u"k=2",
         Utf16Le("<!DOCTYPE d [<!ELEMENT d (#PCDATA)>\n]><d k='2'/>")},
        {"namespaces", "<r xmlns='urn:x' xmlns:p='urn:p'><p:e p:a='1'/></r>", "p:a=1", u"p:a=2",
         "<r xmlns='urn:x' xmlns:p='urn:p'><p:e p:a='2'/></r>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OpenEditSave(c.file, [&] { Rename(c.label, c.newLabel); }), c.expected);
        // Holds for the document type naming missing[1].dtd too: neither opening nor saving it may
        // put up a message.
        EXPECT_TRUE(TakeMessages().empty());
        Command(ID_FILE_CLOSE);
    }
}

// A save is all or nothing: one refused label keeps the file, the parsed document and the modified
// flag as they were. Two labels are made bad to show the order in which they are reported.
TEST_F(LosslessTest, ARefusedNameSavesNothing) {
    const std::string file = "<a><b k='1'/><c/></a>";
    ASSERT_NE(Open(file), nullptr);
    // Neither is an XML name: one holds a space, the other starts with a digit.
    Rename("b", u"bad book");
    Rename("k=1", u"1k=1");
    // The answers are queued before the command, as the boxes come up while it runs: one for the
    // refused item, one for the save that failed.
    m_platform.messageBox.Answer(IDOK);
    m_platform.messageBox.Answer(IDOK);
    Doc()->SetModifiedFlag(TRUE);
    Command(ID_FILE_SAVE);
    EXPECT_EQ(TakeMessages(), (Messages{"Node bad book not Added", "Sorry, unable to save file"}))
        << "a refused element hides the attributes under it";
    EXPECT_EQ(FileBytes(PathIn("doc.xml")), file);
    EXPECT_TRUE(Doc()->IsModified());
    // The refusal must not leave a half-applied edit in the parsed document, or a later save could
    // write it.
    EXPECT_EQ(ModelXml(*Doc()->GetParser()), "<a><b k='1'/><c/></a>");

    // With the element name accepted, the save gets as far as the attribute under it and refuses
    // that one. The flag needs no setting here, since the failed save left it on.
    Rename("bad book", u"book");
    m_platform.messageBox.Answer(IDOK);
    m_platform.messageBox.Answer(IDOK);
    Command(ID_FILE_SAVE);
    EXPECT_EQ(TakeMessages(), (Messages{"Attribute 1k=1 not Set", "Sorry, unable to save file"}));
    EXPECT_EQ(FileBytes(PathIn("doc.xml")), file);
}

// The expected bytes are those of the first save, not a literal, so what is tested is that saving
// again adds nothing, such as a second indentation for the copied and the new element.
TEST_F(LosslessTest, SavesOfAnUnchangedTreeAreAFixedPoint) {
    const std::string edited = OpenEditSave(kRich, [&] {
        // After this two items are labelled "b=x", the original and the one inside the copy. It
        // does not matter which of them the rename below finds, because later saves are compared
        // with this one.
        CopyAfter("p=ac", "t", false);
        AddElement("doc", u"n");
        Rename("b=x", u"b=y");
    });
    Command(ID_FILE_SAVE);
    EXPECT_EQ(FileBytes(PathIn("doc.xml")), edited) << "a second save of the same tree";
    Command(ID_FILE_CLOSE);
    // Opened straight from the disk, because Open would take the text to open as an argument and
    // the point is to read what the save wrote.
    ASSERT_NE(m_pApp->OpenDocumentFile(PathIn("doc.xml")), nullptr);
    m_pApp->OnIdle(0);
    // A document just opened has no changes, so the flag is set by hand as in OpenEditSave.
    Doc()->SetModifiedFlag(TRUE);
    Command(ID_FILE_SAVE);
    EXPECT_EQ(FileBytes(PathIn("doc.xml")), edited) << "reopened and saved";
}

// The undo history has to outlive a save, and undoing must bring back the comment, the instruction
// and the CDATA section, none of which the label "code=a<b" shows.
TEST_F(LosslessTest, UndoAfterASaveBringsBackWhatTheSaveTookOut) {
    ASSERT_NE(Open(kRich), nullptr);
    ExpandAll(Tree());
    Select(Item("code=a<b"));
    // Answers the question that the delete key puts up; it has to be queued before the key is
    // sent.
    m_platform.messageBox.Answer(IDYES);
    Key(VK_DELETE);
    Command(ID_FILE_SAVE);
    EXPECT_EQ(FileBytes(PathIn("doc.xml")),
              RichWith("  <!-- c1 -->\n  <?pi x?>\n  <code><![CDATA[a<b]]></code>\n", ""));
    ASSERT_TRUE(Command(ID_EDIT_UNDO));
    Command(ID_FILE_SAVE);
    EXPECT_EQ(FileBytes(PathIn("doc.xml")), kRich);
}

// Edits made through the tree's commands, saved, then all undone and saved again: the second
// save gives back the file as it was opened, with the text around child elements, the entity
// references and the copies' originals where they stood.
TEST_F(LosslessTest, EditsUndoneAfterASaveSaveTheOpenedFile) {
    const std::string mixed = "<r>\n  <!-- about f -->\n  <f>a<s/>b</f>\n</r>\n";
    const std::string entity = "<!DOCTYPE r [<!ENTITY e \"E\">]>\n<r>\n  <a>&e; and <b>bold</b> tail</a>\n</r>\n";
    const std::string nested = "<r>\n  <a>x</a>\n  <c>\n    <d/>\n    <e/>\n  </c>\n</r>\n";
    const std::string mixedNested = "<r>\n  <a>x<b/>y</a>\n  <c>\n    <d/>\n  </c>\n</r>\n";
    const std::string quoted = "<r>\n  <p id='1'>one</p>\n  <p id='2'><![CDATA[two]]></p>\n</r>\n";
    const std::string defaulted =
        "<!DOCTYPE r [<!ATTLIST r d CDATA \"x\" h CDATA \"1\">]>\n<r a=\"2\">\n  <e/>\n</r>\n";
    // Without its one written attribute the element has nothing but the defaults d and h, so its
    // start tag is a plain <r>.
    const std::string onlyDefaulted = Replaced(defaulted, " a=\"2\"", "");
    // Line ends of two characters, and an instruction between the two p elements that has to stay
    // with the second one when the level is sorted.
    const std::string quotedWithPI =
        "<doc>\r\n  <p id='1'>one</p>\r\n  <?pi?>\r\n  <p id='2'><![CDATA[two]]></p>\r\n  <q/>\r\n</doc>\r\n";
    struct TCase {
        const char* name;
        // A reference, so it must name one of the strings above, which live as long as the table.
        // A temporary built inside the table would be gone by the time the loop reads it.
        const std::string& file;
        std::function<void()> edit;
        // The bytes after the edit. The bytes after undoing it are not listed, as they must equal
        // file.
        std::string firstSave;
        // Whether the view shows comments, instructions and texts as items of their own, which
        // changes the labels the edit can look up.
        bool bAllNodes = false;
    };
    // Unlike Rename, this goes through the label editor, so the change enters the undo history
    // that the loop below unwinds.
    const auto rename = [this](const std::string& from, const std::u16string& to) {
        Select(Item(from));
        Key(VK_F2);
        TypeAndConfirm(to);
    };
    // The menu choice is queued first, since the menu opens at the end of the drag. A drop on the
    // upper half of an item puts the copy before it.
    const auto copyAbove = [this](const std::string& from, const std::string& above) {
        m_platform.menus.Choose(CEditTreeCtrl::ID_DROP_COPY);
        RightDrag(Item(from), UpperHalf(Item(above)));
    };
    // A drop to the right of the child group's label puts the item last in that group: e lands
    // behind the text x, and b behind d.
    const auto moveInto = [this](const std::string& from, const std::string& into) {
        m_platform.menus.Choose(CEditTreeCtrl::ID_DROP_MOVE);
        RightDrag(Item(from), RightOfLabel(ChildGroup(Tree(), Item(into))));
    };
    const std::vector<TCase> cases = {
        {"a value edit among child elements", mixed, [&] { rename("f=ab", u"m=v"); },
         Replaced(mixed, "<f>a<s/>b</f>", "<m>v<s/></m>")},
        {"a value edit of text with an entity reference", entity, [&] { rename("a=E and  tail", u"a=x"); },
         Replaced(entity, "&e; and <b>bold</b> tail", "x<b>bold</b>")},
        {"a drag copy placed before its original", mixed, [&] { copyAbove("s", "f=ab"); },
         Replaced(mixed, "<r>", "<r>\n  <s/>")},
        {"a renamed drag copy placed before its original among its siblings", quoted,
         [&] {
             // The copy now stands before its original, so the next lookup of "p=two" finds the
             // copy. Its new label has no value, which drops the CDATA section, and its attribute
             // is written with double quotes, while the original keeps id='2'.
             copyAbove("p=two", "p=one");
             rename("p=two", u"n");
         },
         Replaced(quoted, "<r>", "<r>\n  <n id=\"2\"/>")},
        {"a drag copy placed where its original stood, ahead of another copy", quoted,
         [&] {
             // Starting from one, two, the first drag gives two, one, two. The second drops a copy
             // of one above the first two, giving one, two, one, two, with the copies in front and
             // the originals untouched behind them.
             copyAbove("p=two", "p=one");
             copyAbove("p=one", "p=two");
         },
         Replaced(quoted, "<r>", "<r>\n  <p id=\"1\">one</p>\n  <p id=\"2\"><![CDATA[two]]></p>")},
        // Its indentation would join the text it comes after, and stay behind as a line of its own.
        {"a drag move into an earlier element holding text", nested, [&] { moveInto("e", "a=x"); },
         "<r>\n  <a>x<e/></a>\n  <c>\n    <d/>\n  </c>\n</r>\n"},
        {"a cut pasted into the parent, one level up", nested,
         [&] {
             // The paste goes to the end of the selected group, so d follows c and takes the
             // indentation of its new level, two spaces instead of four.
             Select(Item("d"));
             Command(ID_EDIT_CUT);
             Select(ChildGroup(Tree(), Item("r")));
             Command(ID_EDIT_PASTE);
         },
         "<r>\n  <a>x</a>\n  <c>\n    <e/>\n  </c>\n  <d/>\n</r>\n"},
        {"a drag move out of mixed content among indented children, then the parent deleted", mixedNested,
         [&] {
             // The label stays "a=xy" after b has left, because it never included b. In the mixed
             // content b had no indentation, but behind d it gets a line of its own.
             moveInto("b", "c");
             Select(Item("a=xy"));
             m_platform.messageBox.Answer(IDYES);
             Key(VK_DELETE);
             // The message is taken here, so that the check at the end of the loop, which allows
             // none, still holds.
             EXPECT_EQ(TakeMessages().size(), 1u) << "the question before the delete";
         },
         "<r>\n  <c>\n    <d/>\n    <b/>\n  </c>\n</r>\n"},
        {"a cut undone, then pasted back before its original", quoted,
         [&] {
             // The undo puts the element back but leaves the clipboard filled, so the paste adds a
             // second one after p=one, ahead of the original.
             Select(Item("p=two"));
             Command(ID_EDIT_CUT);
             Command(ID_EDIT_UNDO);
             Select(Item("p=one"));
             Command(ID_EDIT_PASTE);
         },
         Replaced(quoted, "</p>\n", "</p>\n  <p id=\"2\"><![CDATA[two]]></p>\n")},
        // The document type's defaults of the old name are not the new name's: they stay unwritten.
        {"a rename of an element whose attributes the document type defaults", defaulted, [&] { rename("r", u"n"); },
         Replaced(Replaced(defaulted, "<r a", "<n a"), "</r>\n", "</n>\n")},
        {"a rename of an element that holds only defaults, then an edit below it", onlyDefaulted,
         [&] {
             // The defaults belong to r, so n must not have d="x" or h="1" written into it. The
             // second rename then edits below an element that has already changed its name.
             rename("r", u"n");
             rename("e", u"f");
         },
         "<!DOCTYPE r [<!ATTLIST r d CDATA \"x\" h CDATA \"1\">]>\n<n>\n  <f/>\n</n>\n"},
        {"a defaulted attribute removed, then its element renamed twice", defaulted,
         [&] {
             // This attribute shows in the tree but is not in the file. Removing it leaves nothing
             // to take out of the text, yet the undo has to bring it back still unwritten.
             Select(Item("d=x"));
             m_platform.messageBox.Answer(IDYES);
             Key(VK_DELETE);
             EXPECT_EQ(TakeMessages().size(), 1u) << "the question before the delete";
             rename("r", u"m=v");
             rename("m=v", u"s");
         },
         Replaced(Replaced(defaulted, "<r a", "<s a"), "</r>\n", "</s>\n")},
        {"with all nodes shown, a drag copy before its original, then sorted behind it", quotedWithPI,
         [&] {
             // The copy and its original have equal labels and keep their order in the sort: one,
             // copy, original. The instruction moves with the original, so the copy ends up
             // between p=one and <?pi?>.
             copyAbove("p=two", "p=one");
             Select(Item("p=two"));
             Key('S', true, true);
         },
         Replaced(quotedWithPI, "</p>\r\n", "</p>\r\n  <p id=\"2\"><![CDATA[two]]></p>\r\n"), true},
        {"with all nodes shown, text led by an entity reference copied before a new element", entity,
         [&] {
             // The new element goes behind a, and the text is then copied between the two. The
             // copy brings the reference &e; along, and as the parent now holds text, s gets no
             // line of its own.
             Select(Item("r"));
             Key(VK_INSERT, true);
             TypeAndConfirm(u"s=new");
             copyAbove("#text= and ", "s=new");
         },
         Replaced(entity, "</a>\n", "</a>&e; and <s>new</s>\n"), true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Written before the file is opened, and for both values, so that no case depends on what
        // an earlier one left behind.
        m_platform.settings.WriteProfileInt(u"View", u"AllNodes", c.bAllNodes ? 1 : 0);
        ASSERT_NE(Open(c.file), nullptr);
        ExpandAll(Tree());
        c.edit();
        Command(ID_FILE_SAVE);
        EXPECT_EQ(FileBytes(PathIn("doc.xml")), c.firstSave);
        while (Tree().CanUndo()) ASSERT_TRUE(Command(ID_EDIT_UNDO));
        // Set by hand for the second save, whatever state the undos have left the flag in.
        Doc()->SetModifiedFlag(TRUE);
        Command(ID_FILE_SAVE);
        EXPECT_EQ(FileBytes(PathIn("doc.xml")), c.file);
        // Covers the edit, both saves and the undos at once.
        EXPECT_TRUE(TakeMessages().empty());
        Command(ID_FILE_CLOSE);
    }
}

// An XML 1.1 file carries control characters, and the line ends U+0085 and U+2028, as character
// references: it saves byte for byte as it was, after an edit elsewhere with only that edit, and
// reads back with the same characters in its labels.
// The DOM keeps attributes sorted by name; the file keeps them as written, and as the tree puts
// them. A default from the document type shows in the tree and stays unwritten.
TEST_F(LosslessTest, AttributesKeepTheirOrder) {
    // Neither z, b, m nor q, a is in alphabetical order, so an order taken from the DOM would show
    // at once. The default d is in the tree as well, but in none of the expected files.
    const std::string file =
        "<!DOCTYPE doc [<!ATTLIST e d CDATA 'default'>]>\n<doc>\n  <e z=\"1\" b=\"2\" m=\"3\"/>\n"
        "  <f q=\"x\" a=\"y\">t</f>\n</doc>\n";
    // A function, not a handle, because each case opens the file anew and has tree items of its
    // own.
    const auto attributes = [this] { return Tree().GetParentItem(Item("z=1")); };
    ExpectEdits(file,
                {
                    {"no edit", [] {}, file},
                    {"change a value", [this] { Rename("b=2", u"b=5&"); }, Replaced(file, "b=\"2\"", "b=\"5&amp;\"")},
                    {"add an attribute", [&] { Tree().InsertItem(u"c=4", attributes(), TVI_LAST); },
                     Replaced(file, "m=\"3\"", "m=\"3\" c=\"4\"")},
                    {"remove an attribute", [this] { Tree().DeleteItem(Item("b=2")); }, Replaced(file, " b=\"2\"", "")},
                    {"sort the attributes", [&] { Tree().SortChildren(attributes()); },
                     Replaced(file, "z=\"1\" b=\"2\" m=\"3\"", "b=\"2\" m=\"3\" z=\"1\"")},
                    {"move an attribute to the front",
                     [&] {
                         // Found before the copy is made, as in CopyAfter, so that the original is
                         // deleted and not the copy at the front.
                         const HTREEITEM hFrom = Item("m=3");
                         ASSERT_NE(Tree().CopySubtree(hFrom, attributes(), TVI_FIRST), nullptr);
                         Tree().DeleteItem(hFrom);
                     },
                     Replaced(file, "z=\"1\" b=\"2\" m=\"3\"", "m=\"3\" z=\"1\" b=\"2\"")},
                    {"rename an element", [this] { Rename("f=t", u"g=t"); },
                     Replaced(Replaced(file, "<f q", "<g q"), "</f>", "</g>")},
                    {"copy an element", [this] { CopyAfter("f=t", "f=t", false); },
                     Replaced(file, "</f>\n", "</f>\n  <f q=\"x\" a=\"y\">t</f>\n")},
                });

    // The tree shows them as the file has them.
    ASSERT_NE(Open(file), nullptr);
    ExpandAll(Tree());
    // The first attribute of f is looked up by position, not by label: q comes first as in the
    // file, where sorting by name would put a first.
    const HTREEITEM hFirst = Tree().GetChildItem(Tree().GetParentItem(Item("q=x")));
    EXPECT_EQ(Tree().GetItemText(hFirst), u"q=x");
    EXPECT_EQ(Tree().GetItemText(Tree().GetNextSiblingItem(hFirst)), u"a=y");

    // A character the version cannot carry is still refused, with its reason.
    Rename("b=2", u"b=\u0001");
    Doc()->SetModifiedFlag(TRUE);
    // One answer for the box that refuses the save. The file is XML 1.0, in which U+0001 cannot be
    // written even as a reference, while XML 1.1 allows that.
    m_platform.messageBox.Answer(IDOK);
    Command(ID_FILE_SAVE);
    const Messages messages = TakeMessages();
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.back().find("attribute 'b' of element 'e': U+0001 cannot stand in an XML 1.0 name or text"),
              std::string::npos);
    EXPECT_EQ(FileBytes(PathIn("doc.xml")), file);
}

// Start tags keep their layout: attributes on lines of their own, single quotes, white space
// around "=" and before the end of the tag; in UTF-16 too.
TEST_F(LosslessTest, StartTagsKeepTheirLayout) {
    const std::string file =
        "<svg\n   width=\"10\"\n   height=\"10\" >\n  <rect y='1' x = \"2\"\n     fill=\"red\" />\n"
        "  <g a=\"1\" b=\"2\"/>\n</svg>\n";
    // An edited value keeps its own quote character, so an apostrophe inside single quotes becomes
    // &apos;. An added attribute copies the white space before its neighbour, here a line break
    // and five spaces, and the space before "/>" stays last. A removed one takes the white space
    // before it along.
    ExpectEdits(
        file, {
                  {"no edit", [] {}, file},
                  {"change a single-quoted value", [this] { Rename("y=1", u"y=it's"); },
                   Replaced(file, "y='1'", "y='it&apos;s'")},
                  {"add an attribute among attributes on lines of their own",
                   [this] { Tree().InsertItem(u"stroke=blue", Tree().GetParentItem(Item("fill=red")), TVI_LAST); },
                   Replaced(file, "fill=\"red\" />", "fill=\"red\"\n     stroke=\"blue\" />")},
                  {"remove an attribute", [this] { Tree().DeleteItem(Item("x=2")); }, Replaced(file, " x = \"2\"", "")},
                  {"rename an element", [this] { Rename("rect", u"box"); }, Replaced(file, "<rect", "<box")},
              });
    // Values keep the references and line breaks they were written with, unless they are edited.
    const std::string references = "<a k=\"x&gt;y\" t='a&#10;b\tc' e=\"&#x41;\" n=\"1\"/>";
    EXPECT_EQ(OpenEditSave(references, [this] { Rename("n=1", u"n=2"); }), Replaced(references, "n=\"1\"", "n=\"2\""));
    Command(ID_FILE_CLOSE);
    // The edited value is written afresh, so its > comes out plain, which XML allows in a value.
    // The references in t and e stay because those attributes were not touched.
    EXPECT_EQ(OpenEditSave(references, [this] { Rename("k=x>y", u"k=x>z"); }),
              Replaced(references, "k=\"x&gt;y\"", "k=\"x>z\""));
    Command(ID_FILE_CLOSE);
    const std::string entity = "<!DOCTYPE a [<!ENTITY e 'E'>]>\n<a k=\"x&e;\" n=\"1\"/>";
    EXPECT_EQ(OpenEditSave(entity, [this] { Rename("n=1", u"n=2"); }), Replaced(entity, "n=\"1\"", "n=\"2\""))
        << "an entity reference in a value stays";
    Command(ID_FILE_CLOSE);
    // The same layout in units of two bytes, where positions counted in characters and in bytes
    // differ.
    const std::string utf16 = Utf16Le("<a\n  k='1'\n  m='2'/>");
    EXPECT_EQ(OpenEditSave(utf16, [this] { Rename("m=2", u"m=3"); }), Utf16Le("<a\n  k='1'\n  m='3'/>"));
}

// The characters have to go out as references: XML 1.1 allows U+0001 in no other form, and a plain
// U+0085 or U+2028 would be read back as a line feed.
TEST_F(LosslessTest, AnXml11FileKeepsItsCharacterReferences) {
    // n before k: the attributes hold an order of their own too.
    const std::string file =
        "<?xml version=\"1.1\"?>\n<a n=\"1\" k=\"x&#x1;&#x2028;\">\n  <b>t&#x1;&#x85;&#x9F;</b>\n  "
        "<c>&#x7F;</c>\n</a>\n";
    EXPECT_EQ(OpenEditSave(file, [] {}), file);
    EXPECT_TRUE(TakeMessages().empty());
    Command(ID_FILE_CLOSE);

    const std::string edited = Replaced(file, "n=\"1\"", "n=\"2\"");
    EXPECT_EQ(OpenEditSave(file, [this] { Rename("n=1", u"n=2"); }), edited);
    EXPECT_TRUE(TakeMessages().empty());
    Command(ID_FILE_CLOSE);

    ASSERT_NE(m_pApp->OpenDocumentFile(PathIn("doc.xml")), nullptr);
    m_pApp->OnIdle(0);
    ExpandAll(Tree());
    // The labels hold the characters themselves, in UTF-8: E2 80 A8 is U+2028, C2 85 is U+0085 and
    // C2 9F is U+009F.
    EXPECT_NE(Item("k=x\x01\xE2\x80\xA8"), nullptr);
    EXPECT_NE(Item("b=t\x01\xC2\x85\xC2\x9F"), nullptr);
    EXPECT_NE(Item("c=\x7F"), nullptr);
    Doc()->SetModifiedFlag(TRUE);
    Command(ID_FILE_SAVE);
    EXPECT_EQ(FileBytes(PathIn("doc.xml")), edited) << "reopened and saved";
}

// With every kind of node shown, each edit of a comment, processing instruction, CDATA section or
// text item, in an element or around the document element, changes only what it changes.
TEST_F(LosslessTest, EveryNodeKindIsEditedInPlace) {
    // Stays on for the whole test and must be set before the first file is opened.
    m_platform.settings.WriteProfileInt(u"View", u"AllNodes", 1);
    const auto insertAfter = [this](const std::string& after, const std::u16string& label) {
        const HTREEITEM hAfter = Item(after);
        // Items around the document element have no parent item, so an item inserted beside them
        // goes in at the root of the tree.
        Tree().InsertItem(label, Tree().GetParentItem(hAfter) ? Tree().GetParentItem(hAfter) : TVI_ROOT, hAfter);
    };
    // Each text is an item here, so "#text=c" can be edited without touching a, where "p=ac" would
    // merge both. Items going into mixed content get no white space, and those among indented ones
    // get a line of their own. Outside the document element the line break before a comment goes
    // with it.
    ExpectEdits(
        kRich,
        {
            {"no edit", [] {}, kRich},
            {"edit a comment", [this] { Rename("#comment= c1 ", u"#comment=c2"); },
             RichWith("<!-- c1 -->", "<!--c2-->")},
            {"edit a processing instruction's data", [this] { Rename("?pi=x", u"?pi=y z"); },
             RichWith("<?pi x?>", "<?pi y z?>")},
            {"give a processing instruction another target", [this] { Rename("?pi=x", u"?other=x"); },
             RichWith("<?pi x?>", "<?other x?>")},
            {"edit a CDATA section", [this] { Rename("#cdata=a<b", u"#cdata=b>a"); },
             RichWith("<![CDATA[a<b]]>", "<![CDATA[b>a]]>")},
            {"edit one text of mixed content", [this] { Rename("#text=c", u"#text=d&e"); },
             RichWith("</b>c</p>", "</b>d&amp;e</p>")},
            {"delete a comment with the white space before it", [this] { Tree().DeleteItem(Item("#comment= c1 ")); },
             RichWith("  <!-- c1 -->\n", "")},
            {"delete a text of mixed content", [this] { Tree().DeleteItem(Item("#text=a")); },
             RichWith("<p>a<b>", "<p><b>")},
            {"insert a comment among indented items", [this, insertAfter] { insertAfter("?pi=x", u"#comment=new"); },
             RichWith("  <?pi x?>\n", "  <?pi x?>\n  <!--new-->\n")},
            {"insert text into mixed content", [this, insertAfter] { insertAfter("b=x", u"#text=!"); },
             RichWith("</b>c</p>", "</b>!c</p>")},
            {"move a comment into another element", [this] { CopyAfter("#comment= c1 ", "#text=c", true); },
             Replaced(RichWith("  <!-- c1 -->\n", ""), "</b>c</p>", "</b>c<!-- c1 --></p>")},
            {"copy a processing instruction", [this] { CopyAfter("?pi=x", "#comment= c1 ", false); },
             RichWith("  <!-- c1 -->\n", "  <!-- c1 -->\n  <?pi x?>\n")},
            {"edit the comment before the document element", [this] { Rename("#comment= before ", u"#comment=b"); },
             RichWith("<!-- before -->", "<!--b-->")},
            {"delete the comment after the document element", [this] { Tree().DeleteItem(Item("#comment= after ")); },
             RichWith("\n<!-- after -->", "")},
            {"insert an instruction after the document element",
             [this, insertAfter] { insertAfter("doc", u"?xml-stylesheet=href=\"s.css\""); },
             RichWith("</doc>\n", "</doc>\n<?xml-stylesheet href=\"s.css\"?>\n")},
            {"move the first comment after the document element",
             [this] { CopyAfter("#comment= before ", "#comment= after ", true); },
             Replaced(RichWith("\n<!-- before -->", ""), "<!-- after -->", "<!-- after -->\n<!-- before -->")},
        });  // A sort moves the element items only, each with the node items before it.
    // The comment z stands before the element z and moves with it behind a. The comment end has no
    // element after it, so it stays last.
    const std::string unsorted = "<r>\n  <!--z-->\n  <z/>\n  <a/>\n  <!--end-->\n</r>";
    // DoSortLevel is given an item of the level to sort, not its parent as SortChildren is.
    ExpectEdits(unsorted, {{"sort the children", [this] { Tree().DoSortLevel(Item("z")); },
                            "<r>\n  <a/>\n  <!--z-->\n  <z/>\n  <!--end-->\n</r>"}});
}
