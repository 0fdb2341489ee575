// View > All Nodes: comments, processing instructions, CDATA sections and text as items of their
// own, switched at any time without losing an edit, edited with their own refusals, and undone.
#include "tests/view/viewtest_fixture.h"

#include "platform/core/cmdids.h"
#include "view/viewcommands.h"

#include <functional>

namespace {

using Messages = std::vector<std::string>;

// The file that the tests open, apart from the one on real files. It has comments and processing
// instructions both inside and beside the document element, and a p that mixes text, an element, a
// CDATA section and an instruction. Results are compared with it byte for byte, so changing a
// space or line break here changes the expected strings built from it by search and replace.
const std::string kMixed =
    "<?xml version=\"1.0\"?>\n"
    "<?xml-stylesheet href=\"s.css\"?>\n"
    "<!DOCTYPE doc>\n"
    "<doc>\n"
    "  <!--c-->\n"
    "  <p>a&amp;<b>x</b><![CDATA[<y>]]><?go now?></p>\n"
    "  <e/>\n"
    "</doc>\n"
    "<!--end-->\n";

}  // namespace

class AllNodesTest : public ViewTest {
protected:
    // Writes the stored option instead of sending ID_VIEW_ALL_NODES, so it is called before Open,
    // and the document then comes up with its node items. The command is for switching a document
    // that is already open.
    void ShowAllNodes() { m_platform.settings.WriteProfileInt(u"View", u"AllNodes", 1); }
    // Saves over the opened file and gives back its bytes. It can be called repeatedly in one
    // test, for instance after an edit, after its undo and after its redo, because each call saves
    // again before reading.
    std::string SaveAndRead() {
        Command(ID_FILE_SAVE);
        return FileBytes(PathIn("doc.xml"));
    }
};

TEST_F(AllNodesTest, EveryKindOfNodeStandsInItsPlace) {
    ShowAllNodes();
    ASSERT_NE(Open(kMixed), nullptr);
    // The XML declaration and the DOCTYPE have no item, and neither has the white space that only
    // indents. An element's label joins its own text and CDATA but not the text of its children: p
    // holds a&amp; and <y> directly, and the x belongs to b, so the label is p=a&<y>. The label
    // shows the character & where the file has the entity.
    EXPECT_EQ(Dump(),
              "?xml-stylesheet=href=\"s.css\"\n"
              "doc\n"
              "  Attributes\n"
              "  Child Nodes ...\n"
              "    #comment=c\n"
              "    p=a&<y>\n"
              "      Attributes\n"
              "      Child Nodes ...\n"
              "        #text=a&\n"
              "        b=x\n"
              "          Attributes\n"
              "          Child Nodes ...\n"
              "            #text=x\n"
              "        #cdata=<y>\n"
              "        ?go=now\n"
              "    e\n"
              "      Attributes\n"
              "      Child Nodes ...\n"
              "#comment=end\n");
}

// The option switched with unsaved edits, either way, keeps them unsaved and saves them with
// nothing else changed; switched without edits, it leaves the file as it is.
TEST_F(AllNodesTest, SwitchingKeepsTheEditsAndTheFile) {
    // Expands the tree first, because the callers use it on a freshly opened document as well as
    // after a switch.
    const auto rename = [this](const std::string& label, const std::u16string& typed) {
        ExpandAll(Tree());
        Select(Item(label));
        Key(VK_F2);
        TypeAndConfirm(typed);
    };
    // The option is not set beforehand, so the document opens without node items. The first edit
    // is made in that view, the first command turns the option on, the second edit is made on a
    // comment that only now has an item, and the second command turns it off again.
    ASSERT_NE(Open(kMixed), nullptr);
    rename("b=x", u"b=y");
    Command(ID_VIEW_ALL_NODES);
    EXPECT_TRUE(Doc()->IsModified()) << "the edit stays unsaved";
    ExpandAll(Tree());
    ASSERT_NE(Item("b=y"), nullptr);
    rename("#comment=c", u"#comment=d");
    Command(ID_VIEW_ALL_NODES);
    EXPECT_TRUE(Doc()->IsModified());
    ExpandAll(Tree());
    // No comment has an item any more, yet the save below must still write the changed one: the
    // edit has to outlive the item it was made on.
    EXPECT_EQ(Dump().find("#comment"), std::string::npos) << Dump();
    EXPECT_EQ(SaveAndRead(),
              "<?xml version=\"1.0\"?>\n<?xml-stylesheet href=\"s.css\"?>\n<!DOCTYPE doc>\n<doc>\n"
              "  <!--d-->\n  <p>a&amp;<b>y</b><![CDATA[<y>]]><?go now?></p>\n  <e/>\n</doc>\n<!--end-->\n");
    EXPECT_TRUE(TakeMessages().empty());
    // The saved document is closed so that the second half starts from a new file with no edits.
    Command(ID_FILE_CLOSE);

    ASSERT_NE(Open(kMixed), nullptr);
    Command(ID_VIEW_ALL_NODES);
    Command(ID_VIEW_ALL_NODES);
    EXPECT_FALSE(Doc()->IsModified());
    // The file on disk equals kMixed already, so a save that skipped an unmodified document would
    // make the next comparison pass without testing anything. Setting the flag makes the document
    // count as changed, and the bytes compared are then those it writes after two switches.
    Doc()->SetModifiedFlag(TRUE);
    EXPECT_EQ(SaveAndRead(), kMixed);
}

// F2 on a node item refuses what its kind cannot hold, says why and opens the edit again.
TEST_F(AllNodesTest, ANodeItemRefusesWhatItsKindCannotHold) {
    // One label typed over an existing item. The typed label also names the kind, so a case can
    // turn one kind of node into another.
    struct Case {
        const char* name;
        const char* pszItem;
        std::u16string typed;
        std::string refusal;  // empty: the label is taken
    };
    // A label is read as kind or target, then = and the content: ?1go=now has the target 1go and
    // the data now. A label with neither # nor ? in front, such as second, stands for an element.
    // The last two cases are accepted: a comment may become an instruction, and text may hold the
    // very sequences that the other kinds refuse.
    const Case cases[] = {
        {"two hyphens in a comment", "#comment=c", u"#comment=a--b", "A comment cannot hold '--'"},
        {"a comment ending with a hyphen", "#comment=c", u"#comment=a-", "A comment cannot end with '-'"},
        {"a target that is no name", "?go=now", u"?1go=now",
         "'1go' cannot be a processing instruction target: it cannot begin with '1'"},
        {"the reserved target", "?go=now", u"?XML=now",
         "'XML' is reserved: it cannot be a processing instruction target"},
        {"the end of an instruction in its data", "?go=now", u"?go=a?>b", "A processing instruction cannot hold '?>'"},
        {"the end of a CDATA section in it", "#cdata=<y>", u"#cdata=]]>", "A CDATA section cannot hold ']]>'"},
        {"text beside the document element", "#comment=end", u"#text=x",
         "Only comments and processing instructions can stand beside the document element"},
        {"an element beside the document element", "?xml-stylesheet=href=\"s.css\"", u"second",
         "Only comments and processing instructions can stand beside the document element"},
        {"a comment made a processing instruction", "#comment=c", u"?pi=c", ""},
        {"any text", "#text=a&", u"#text=]]> -- ?>", ""},
    };
    ShowAllNodes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Open(kMixed), nullptr);
        ExpandAll(Tree());
        // The handle is kept across the edit and used to read the label afterwards, so an accepted
        // change of kind has to relabel this item and not replace it with another.
        const HTREEITEM hItem = Item(c.pszItem);
        const std::u16string before = Tree().GetItemText(hItem);
        Select(hItem);
        Key(VK_F2);
        // The answer must be waiting before the label is confirmed, since the message box comes up
        // while TypeAndConfirm runs. Accepted cases queue none and check that no message was
        // shown.
        if (!c.refusal.empty()) m_platform.messageBox.Answer(IDOK);
        TypeAndConfirm(c.typed);
        if (c.refusal.empty()) {
            EXPECT_TRUE(TakeMessages().empty());
            EXPECT_EQ(Tree().GetItemText(hItem), c.typed);
        } else {
            EXPECT_EQ(TakeMessages(), Messages{c.refusal});
            EXPECT_EQ(Tree().GetItemText(hItem), before);
            CEdit* pEdit = Tree().GetEditControl();
            ASSERT_NE(pEdit, nullptr) << "the edit opens again";
            // The edit that opens again holds the rejected text, not the old label, so the user
            // can correct it. The item itself keeps its old label meanwhile.
            EXPECT_EQ(pEdit->GetWindowText(), c.typed);
            // Escape gives up the second edit, after which the refused attempt must have left the
            // document unmodified.
            Key(VK_ESCAPE);
            EXPECT_FALSE(Doc()->IsModified());
        }
        // An accepted case leaves the document modified. Clearing the flag lets it be closed
        // without a question about saving, and the next case opens a new copy.
        Doc()->SetModifiedFlag(FALSE);
        Command(ID_FILE_CLOSE);
    }
}

// Each kind of edit of a node item is undone back to the file's bytes, and redone to the edit.
TEST_F(AllNodesTest, EveryNodeEditIsUndoneToTheFile) {
    // The edit runs on a freshly opened and expanded document, and edited is the whole file
    // expected after it. An edit that brings up a message must take it itself, because the loop
    // then expects none to be left.
    struct Case {
        const char* name;
        std::function<void()> edit;
        std::string edited;
    };
    // Changes the first occurrence only, in a copy of the text. If from does not occur,
    // std::string::replace throws for the position npos, so a misspelt snippet stops the test
    // while the table is being built.
    const auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    };
    const Case cases[] = {
        {"F2 on a comment",
         [this] {
             Select(Item("#comment=c"));
             Key(VK_F2);
             TypeAndConfirm(u"#comment=k");
         },
         replaced(kMixed, "<!--c-->", "<!--k-->")},
        {"Insert Comment",
         [this] {
             // The new comment becomes the next sibling of the selected e, on a line of its own
             // with the same indent.
             Select(Item("e"));
             Command(ID_EDIT_INSERT_COMMENT);
             TypeAndConfirm(u"#comment=new");
         },
         replaced(kMixed, "  <e/>\n", "  <e/>\n  <!--new-->\n")},
        {"Insert Processing Instruction at the top level",
         [this] {
             // With the document element selected, the instruction goes after it at the top level.
             // A label without = gives an instruction without data, written <?go?>.
             Select(Item("doc"));
             Command(ID_EDIT_INSERT_INSTRUCTION);
             TypeAndConfirm(u"?go");
         },
         replaced(kMixed, "</doc>\n", "</doc>\n<?go?>\n")},
        {"Insert Text into the document element",
         [this] {
             // The selection is the same as in the case before, but text cannot stand beside the
             // document element, so it goes inside as the last child.
             Select(Item("doc"));
             Command(ID_EDIT_INSERT_TEXT);
             TypeAndConfirm(u"#text=t");
         },
         replaced(kMixed, "  <e/>\n", "  <e/>\n  t\n")},
        {"Insert CDATA after text",
         [this] {
             Select(Item("#text=a&"));
             Command(ID_EDIT_INSERT_CDATA);
             // Two closing brackets are allowed, as only ]]> ends a section. Written out, the
             // opening <![CDATA[ is followed by ]] and then by the closing ]]>, which gives the
             // four brackets in a row expected below.
             TypeAndConfirm(u"#cdata=]]");
             EXPECT_NE(Item("p=a&]]<y>"), nullptr) << "the first edit of a new item relabels its element" << Dump();
         },
         replaced(kMixed, "a&amp;<b>", "a&amp;<![CDATA[]]]]><b>")},
        {"Insert Text changes its element's label in the step that made it",
         [this] {
             // The text lands after the instruction, at the end of p, so its t is added at the end
             // of the element's label, after the <y> of the CDATA section.
             Select(Item("?go=now"));
             Command(ID_EDIT_INSERT_TEXT);
             TypeAndConfirm(u"#text=t");
             EXPECT_NE(Item("p=a&<y>t"), nullptr) << Dump();
         },
         replaced(kMixed, "<?go now?></p>", "<?go now?>t</p>")},
        {"Delete a processing instruction",
         [this] {
             Select(Item("?go=now"));
             m_platform.messageBox.Answer(IDYES);
             Key(VK_DELETE);
             // Taking the question here checks its wording and also empties the list, which the
             // loop expects to be empty after the edit.
             EXPECT_EQ(TakeMessages(), Messages{"Are you sure you want to delete?"});
         },
         replaced(kMixed, "<?go now?>", "")},
        {"Delete a text changes its element's label in the same step",
         [this] {
             Select(Item("#text=a&"));
             m_platform.messageBox.Answer(IDYES);
             Key(VK_DELETE);
             EXPECT_EQ(TakeMessages(), Messages{"Are you sure you want to delete?"});
             EXPECT_NE(Item("p=<y>"), nullptr) << Dump();
         },
         replaced(kMixed, "a&amp;<b>", "<b>")},
        {"F2 on text changes its element's label in the same step",
         [this] {
             Select(Item("#text=a&"));
             Key(VK_F2);
             TypeAndConfirm(u"#text=z");
             EXPECT_NE(Item("p=z<y>"), nullptr) << Dump();
         },
         replaced(kMixed, "a&amp;<b>", "z<b>")},
        {"F2 on an element's text replaces its text items",
         [this] {
             // The new text takes the place of the first text, and the CDATA section goes, since
             // both were part of the old label. The child b and the instruction are not text and
             // stay where they are.
             Select(Item("p=a&<y>"));
             Key(VK_F2);
             TypeAndConfirm(u"p=new");
             EXPECT_EQ(Item("#cdata=<y>"), nullptr);
         },
         replaced(kMixed, "a&amp;<b>x</b><![CDATA[<y>]]>", "new<b>x</b>")},
    };
    ShowAllNodes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Open(kMixed), nullptr);
        ExpandAll(Tree());
        c.edit();
        EXPECT_TRUE(TakeMessages().empty());
        EXPECT_EQ(SaveAndRead(), c.edited);
        // A single undo must bring back both the node and the label of the element around it. If
        // the label were a step of its own, either the bytes or the label checked below would
        // still be those of the edit. The undo also has to work after a save.
        Command(ID_EDIT_UNDO);
        EXPECT_EQ(SaveAndRead(), kMixed) << "undone";
        EXPECT_NE(Item("p=a&<y>"), nullptr) << "the element's label is back too";
        Command(ID_EDIT_REDO);
        EXPECT_EQ(SaveAndRead(), c.edited) << "redone";
        Command(ID_FILE_CLOSE);
    }
}

// Real files: a fontconfig file (Debian's fontconfig-config, 50-user.conf) and an SVG with a
// document type and entities in ISO-8859-1 (docbook-xsl's images/note.svg), their comments
// edited, removed and added, a stylesheet instruction added before the document element.
TEST_F(AllNodesTest, RealFilesKeepEveryByteTheEditsDoNotTouch) {
    // The indentation is mixed, with spaces before description and tabs before the other children,
    // and one comment runs over several lines. All of it has to come back unchanged wherever no
    // edit was made.
    const std::string fontconfig = R"XML(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <description>Load per-user customization files</description>
	<!--
	    Load per-user customization files where stored on XDG Base Directory
	    standard places. it should be usually:
	      $HOME/.config/fontconfig/conf.d
	      $HOME/.config/fontconfig/fonts.conf
	-->
	<include ignore_missing="yes" prefix="xdg">fontconfig/conf.d</include>
	<include ignore_missing="yes" prefix="xdg">fontconfig/fonts.conf</include>
	<!-- the following elements will be removed in the future -->
	<include ignore_missing="yes" deprecated="yes">~/.fonts.conf.d</include>
	<include ignore_missing="yes" deprecated="yes">~/.fonts.conf</include>
</fontconfig>
)XML";
    // The entity references in the style attributes, the declarations in the document type and the
    // double space after svg must be saved as they are written here. Expanding or tidying any of
    // them would fail the comparison of the whole file.
    const std::string svg = R"XML(<?xml version="1.0" encoding="iso-8859-1"?>
<!-- Generator: Adobe Illustrator 9.0, SVG Export Plug-In  -->
<!DOCTYPE svg [
	<!ENTITY st0 "fill:none;stroke:#FFFFFF;stroke-width:12.1438;stroke-linejoin:round;">
	<!ENTITY st1 "fill:none;stroke-width:1.2429;">
	<!ENTITY st2 "fill:#FFFFFF;stroke:none;">
	<!ENTITY st3 "fill:none;stroke:#FFFFFF;stroke-width:12.7649;stroke-linejoin:round;">
	<!ENTITY st4 "fill:#FFFFFF;stroke-width:6.3824;stroke-linejoin:round;">
	<!ENTITY st5 "fill:none;stroke:none;">
	<!ENTITY st6 "fill-rule:nonzero;clip-rule:nonzero;stroke:#000000;stroke-miterlimit:4;">
	<!ENTITY st7 "fill:#FFFFFF;stroke:#FFFFFF;stroke-width:12.7649;stroke-linejoin:round;">
	<!ENTITY st8 "stroke:none;">
	<!ENTITY st9 "fill:none;stroke-width:4.9715;stroke-linejoin:round;">
]>
<svg  xmlns="http://www.w3.org/2000/svg" width="48pt" height="48pt" viewBox="0 0 48 48" xml:space="preserve">
	<g id="Layer_x0020_1" style="&st6;">
		<path style="&st0;" d="M35.7,19.8v18.9H11V8.8h13.9l10.8,11z"/>
		<path style="&st3;" d="M38.7,30.4L25,16.7l-7.7-3l2.7,8.7l13.3,13.4l5.4-5.4z"/>
		<path style="&st7;" d="M35.7,8.8H11v29.9h24.7V8.8z"/>
		<path style="&st4;" d="M35.7,8.8H11v29.9h24.7V8.8z"/>
		<path style="&st2;" d="M35.7,8.8H11v29.9h24.7V8.8z"/>
	</g>
	<g id="Layer_x0020_4" style="&st6;">
		<path style="&st9;" d="M38.7,30.4L25,16.7l-7.7-3l2.7,8.7l13.3,13.4l5.4-5.4z"/>
		<path style="&st8;" d="M38.7,30.4L25,16.7l-7.7-3l2.7,8.7l13.3,13.4l5.4-5.4z"/>
		<path style="&st8;" d="M20.6,14.7l-2.5,2.5L17,13.4l3.6,1.3z"/>
		<path style="&st1;" d="M19.6,22.2l3-0.3l2.4-2.4l0.4-2.8"/>
		<path style="&st2;" d="M20.4,14.9L18.3,17l1.6,5.2l2.7-0.3l2.4-2.4l0.3-2.4l-5-2.2z"/>
	</g>
	<g id="crop" style="&st6;">
		<path style="&st5;" d="M48,48H0V0h48v48z"/>
	</g>
</svg>
)XML";
    // Reports a missing snippet as a failure that names it and returns the text unchanged, so the
    // test goes on to the comparisons instead of ending in an exception.
    const auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    const auto rename = [this](HTREEITEM hItem, const std::u16string& typed) {
        Select(hItem);
        Key(VK_F2);
        TypeAndConfirm(typed);
    };
    ShowAllNodes();

    ASSERT_NE(Open(fontconfig), nullptr);
    ExpandAll(Tree());
    // The spaces just inside the comment marks belong to the label, so they are part of both the
    // search and the typed text.
    rename(Item("#comment= the following elements will be removed in the future "), u"#comment= going ");
    // The long comment is reached by its place after description, which avoids spelling out a
    // label of several lines.
    const HTREEITEM hLong = Tree().GetNextSiblingItem(Item("description=Load per-user customization files"));
    Select(hLong);
    m_platform.messageBox.Answer(IDYES);
    Key(VK_DELETE);
    Select(Item("description=Load per-user customization files"));
    ASSERT_TRUE(Command(ID_EDIT_INSERT_COMMENT));
    TypeAndConfirm(u"#comment= added ");
    // Of the three edits only the deletion asks anything, so exactly one message has gathered by
    // now.
    EXPECT_EQ(TakeMessages(), Messages{"Are you sure you want to delete?"});
    std::string expected =
        replaced(fontconfig, "<!-- the following elements will be removed in the future -->", "<!-- going -->");
    // Only the long comment has a line break right after its opening mark, so this finds the tab
    // in front of it. The erase runs from there through the next "-->\n", whose 4 characters are
    // added to its position: the indent and the line break go with the comment, and no blank line
    // stays behind.
    const std::size_t longStart = expected.find("\t<!--\n");
    expected.erase(longStart, expected.find("-->\n", longStart) + 4 - longStart);
    // The new comment is indented like the items before it that are (with a tab here).
    expected = replaced(expected, "files</description>\n", "files</description>\n\t<!-- added -->\n");
    EXPECT_EQ(SaveAndRead(), expected);
    Command(ID_FILE_CLOSE);

    ASSERT_NE(Open(svg), nullptr);
    ExpandAll(Tree());
    rename(Item("#comment= Generator: Adobe Illustrator 9.0, SVG Export Plug-In  "), u"#comment= Drawn by hand ");
    Select(Item("#comment= Drawn by hand "));
    ASSERT_TRUE(Command(ID_EDIT_INSERT_INSTRUCTION));
    TypeAndConfirm(u"?xml-stylesheet=href=\"note.css\" type=\"text/css\"");
    EXPECT_TRUE(TakeMessages().empty());
    expected =
        replaced(svg, "<!-- Generator: Adobe Illustrator 9.0, SVG Export Plug-In  -->", "<!-- Drawn by hand -->");
    // The selected comment stands before the document type, but the new instruction is expected
    // after it. The first "]>\n" in the file is the end of that document type.
    expected = replaced(expected, "]>\n", "]>\n<?xml-stylesheet href=\"note.css\" type=\"text/css\"?>\n");
    EXPECT_EQ(SaveAndRead(), expected);
    // Cuts the dump after the line of the document element: 4 is the length of "svg\n". What is
    // left are the items at the top level before it.
    EXPECT_EQ(Dump().substr(0, Dump().find("svg\n") + 4),
              "#comment= Drawn by hand \n?xml-stylesheet=href=\"note.css\" type=\"text/css\"\nsvg\n")
        << "the instruction stands before the document element";
}

// Copied node items give their markup; pasted, the markup becomes node items again, and Cut and
// Paste move them, each saved in place.
TEST_F(AllNodesTest, NodeItemsAreCutCopiedAndPasted) {
    ShowAllNodes();
    ASSERT_NE(Open(kMixed), nullptr);
    ExpandAll(Tree());
    Select(Item("#comment=c"));
    ASSERT_TRUE(Command(ID_EDIT_COPY));
    EXPECT_EQ(m_platform.clipboard.GetText(), u"<!--c-->");
    Select(Item("?go=now"));
    ASSERT_TRUE(Command(ID_EDIT_COPY));
    EXPECT_EQ(m_platform.clipboard.GetText(), u"<?go now?>");
    Select(Item("#text=a&"));
    ASSERT_TRUE(Command(ID_EDIT_CUT));
    // The clipboard gets markup, not the label: the item reads a& but the copied text has the
    // entity.
    EXPECT_EQ(m_platform.clipboard.GetText(), u"a&amp;");
    Select(Item("e"));
    // Replaces what was cut, so the paste brings in two other nodes at once. They go after the
    // selected e in their order, each on an indented line of its own, while the cut text stays
    // gone from p.
    m_platform.clipboard.Hold(u"<!--pasted--><?pi d?>");
    ASSERT_TRUE(Command(ID_EDIT_PASTE));
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(SaveAndRead(),
              "<?xml version=\"1.0\"?>\n<?xml-stylesheet href=\"s.css\"?>\n<!DOCTYPE doc>\n<doc>\n"
              "  <!--c-->\n  <p><b>x</b><![CDATA[<y>]]><?go now?></p>\n  <e/>\n  <!--pasted-->\n"
              "  <?pi d?>\n</doc>\n<!--end-->\n");
}

// A comment or processing instruction goes to the top level by drag and drop and back into an
// element; what cannot stand beside the document element stays where it is.
TEST_F(AllNodesTest, TopLevelCommentsAndInstructionsAreDragged) {
    // The drop position follows from the target and bIntoChildren, and an empty edited also means
    // that no menu choice is prepared.
    struct Case {
        const char* name;
        const char* dragged;
        const char* target;
        bool bIntoChildren;  // dropped on the target's "Child Nodes ..." group, else above it
        std::string edited;  // empty: the drop is refused
    };
    const auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    };
    // Takes away the line break before the comment and leaves the one after it, so
    // "</doc>\n<!--end-->\n" becomes "</doc>\n".
    const std::string withoutEnd = replaced(kMixed, "\n<!--end-->", "");
    const std::string withoutComment = replaced(kMixed, "  <!--c-->\n", "");
    // In the third case the empty <e/> has to open into a start and an end tag, and no white space
    // is put around the comment. The last refusal drops above the comment that follows the
    // document element, so both sides of that element are covered.
    const Case cases[] = {
        {"the comment after the document element moved before it", "#comment=end", "doc", false,
         replaced(withoutEnd, "<!DOCTYPE doc>\n", "<!DOCTYPE doc>\n<!--end-->\n")},
        {"a comment in the document element moved out before it", "#comment=c", "doc", false,
         replaced(withoutComment, "<!DOCTYPE doc>\n", "<!DOCTYPE doc>\n<!--c-->\n")},
        {"the comment after the document element moved into an element", "#comment=end", "e", true,
         replaced(withoutEnd, "<e/>", "<e><!--end--></e>")},
        {"an element refused beside the document element", "e", "doc", false, ""},
        {"text refused beside the document element", "#text=a&", "doc", false, ""},
        {"CDATA refused beside the document element", "#cdata=<y>", "#comment=end", false, ""},
    };
    ShowAllNodes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Open(kMixed), nullptr);
        ExpandAll(Tree());
        const HTREEITEM hTarget = Item(c.target);
        ASSERT_NE(Item(c.dragged), nullptr) << Dump();
        ASSERT_NE(hTarget, nullptr) << Dump();
        const std::string before = Dump();
        // A right drag asks in a menu what to do with the item, so Move is chosen in advance. For
        // a refused drop nothing is chosen.
        if (!c.edited.empty()) {
            m_platform.menus.Choose(CEditTreeCtrl::ID_DROP_MOVE);
        }
        // The first child of an element is its "Attributes" group and the next sibling of that is
        // "Child Nodes ...", so the drop goes beside that group's label. Otherwise the upper half
        // of the target's row means above it.
        RightDrag(Item(c.dragged), c.bIntoChildren
                                       ? RightOfLabel(Tree().GetNextSiblingItem(Tree().GetChildItem(hTarget)))
                                       : UpperHalf(hTarget));
        PumpPostedMessages();
        if (c.edited.empty()) {
            EXPECT_EQ(Dump(), before);
            // A refused drop must not leave an empty step to undo either.
            EXPECT_FALSE(Tree().CanUndo());
        } else {
            EXPECT_EQ(SaveAndRead(), c.edited);
            Command(ID_EDIT_UNDO);
            EXPECT_EQ(SaveAndRead(), kMixed) << "undone";
        }
        EXPECT_TRUE(TakeMessages().empty());
        Command(ID_FILE_CLOSE);
    }
}

// The context menu offers the new node items beside the tree's own entries.
TEST_F(AllNodesTest, TheContextMenuInsertsNodeItems) {
    ShowAllNodes();
    ASSERT_NE(Open(kMixed), nullptr);
    ExpandAll(Tree());
    // The choice is set before the click, because the menu is opened and answered while the mouse
    // messages are handled.
    m_platform.menus.Choose(ID_EDIT_INSERT_COMMENT);
    const CPoint pt = LabelCentre(Item("e"));
    Mouse(WM_RBUTTONDOWN, pt, MK_RBUTTON);
    Mouse(WM_RBUTTONUP, pt);
    PumpPostedMessages();
    TypeAndConfirm(u"#comment=from the menu");
    // The 7 is the length of "  <e/>\n", which is put back with the new comment's line after it:
    // the item under the pointer decides the place, as no item is selected beforehand.
    EXPECT_EQ(SaveAndRead(),
              std::string(kMixed).replace(kMixed.find("  <e/>\n"), 7, "  <e/>\n  <!--from the menu-->\n"));
}

// Every window of the document follows the option, each keeping its own unsaved edits.
TEST_F(AllNodesTest, EveryWindowFollowsTheOption) {
    ASSERT_NE(Open(kMixed), nullptr);
    // View() gives another view once the new window is open, so the reference to the first is
    // taken now. The edit is made before there is a second window.
    CTVelquinView& first = View();
    ExpandAll(Tree());
    Select(Item("b=x"));
    Key(VK_F2);
    TypeAndConfirm(u"b=y");
    Command(ID_WINDOW_NEW);
    CTVelquinView& second = View();
    ASSERT_NE(&second, &first);
    // Sent once, with the second window in front, yet both views must show the node items
    // afterwards.
    Command(ID_VIEW_ALL_NODES);
    for (CTVelquinView* pView : {&first, &second}) {
        ExpandAll(pView->GetTreeCtrl());
        EXPECT_TRUE(pView->ShowsAllNodes());
        EXPECT_NE(FindItem(pView->GetTreeCtrl(), "#comment=c"), nullptr);
    }
    EXPECT_TRUE(first.HasUnsavedEdits());
    EXPECT_NE(FindItem(first.GetTreeCtrl(), "b=y"), nullptr) << "the first window keeps its edit";
    EXPECT_TRUE(Doc()->IsModified());
}
