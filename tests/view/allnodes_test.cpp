// View > All Nodes: comments, processing instructions, CDATA sections and text as items of their
// own, switched at any time without losing an edit, edited with their own refusals, and undone.
#include "tests/view/viewtest_fixture.h"

#include "platform/core/cmdids.h"
#include "view/viewcommands.h"

#include <functional>

namespace {

using Messages = std::vector<std::string>;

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
    void ShowAllNodes() { m_platform.settings.WriteProfileInt(u"View", u"AllNodes", 1); }
    std::string SaveAndRead() {
        Command(ID_FILE_SAVE);
        return FileBytes(PathIn("doc.xml"));
    }
};

TEST_F(AllNodesTest, EveryKindOfNodeStandsInItsPlace) {
    ShowAllNodes();
    ASSERT_NE(Open(kMixed), nullptr);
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
    const auto rename = [this](const std::string& label, const std::u16string& typed) {
        ExpandAll(Tree());
        Select(Item(label));
        Key(VK_F2);
        TypeAndConfirm(typed);
    };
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
    EXPECT_EQ(Dump().find("#comment"), std::string::npos) << Dump();
    EXPECT_EQ(SaveAndRead(),
              "<?xml version=\"1.0\"?>\n<?xml-stylesheet href=\"s.css\"?>\n<!DOCTYPE doc>\n<doc>\n"
              "  <!--d-->\n  <p>a&amp;<b>y</b><![CDATA[<y>]]><?go now?></p>\n  <e/>\n</doc>\n<!--end-->\n");
    EXPECT_TRUE(TakeMessages().empty());
    Command(ID_FILE_CLOSE);

    ASSERT_NE(Open(kMixed), nullptr);
    Command(ID_VIEW_ALL_NODES);
    Command(ID_VIEW_ALL_NODES);
    EXPECT_FALSE(Doc()->IsModified());
    Doc()->SetModifiedFlag(TRUE);
    EXPECT_EQ(SaveAndRead(), kMixed);
}

// F2 on a node item refuses what its kind cannot hold, says why and opens the edit again.
TEST_F(AllNodesTest, ANodeItemRefusesWhatItsKindCannotHold) {
    struct Case {
        const char* name;
        const char* pszItem;
        std::u16string typed;
        std::string refusal;  // empty: the label is taken
    };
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
        const HTREEITEM hItem = Item(c.pszItem);
        const std::u16string before = Tree().GetItemText(hItem);
        Select(hItem);
        Key(VK_F2);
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
            EXPECT_EQ(pEdit->GetWindowText(), c.typed);
            Key(VK_ESCAPE);
            EXPECT_FALSE(Doc()->IsModified());
        }
        Doc()->SetModifiedFlag(FALSE);
        Command(ID_FILE_CLOSE);
    }
}

// Each kind of edit of a node item is undone back to the file's bytes, and redone to the edit.
TEST_F(AllNodesTest, EveryNodeEditIsUndoneToTheFile) {
    struct Case {
        const char* name;
        std::function<void()> edit;
        std::string edited;
    };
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
             Select(Item("e"));
             Command(ID_EDIT_INSERT_COMMENT);
             TypeAndConfirm(u"#comment=new");
         },
         replaced(kMixed, "  <e/>\n", "  <e/>\n  <!--new-->\n")},
        {"Insert Processing Instruction at the top level",
         [this] {
             Select(Item("doc"));
             Command(ID_EDIT_INSERT_INSTRUCTION);
             TypeAndConfirm(u"?go");
         },
         replaced(kMixed, "</doc>\n", "</doc>\n<?go?>\n")},
        {"Insert Text into the document element",
         [this] {
             Select(Item("doc"));
             Command(ID_EDIT_INSERT_TEXT);
             TypeAndConfirm(u"#text=t");
         },
         replaced(kMixed, "  <e/>\n", "  <e/>\n  t\n")},
        {"Insert CDATA after text",
         [this] {
             Select(Item("#text=a&"));
             Command(ID_EDIT_INSERT_CDATA);
             TypeAndConfirm(u"#cdata=]]");
         },
         replaced(kMixed, "a&amp;<b>", "a&amp;<![CDATA[]]]]><b>")},
        {"Delete a processing instruction",
         [this] {
             Select(Item("?go=now"));
             m_platform.messageBox.Answer(IDYES);
             Key(VK_DELETE);
             EXPECT_EQ(TakeMessages(), Messages{"Are you sure you want to delete?"});
         },
         replaced(kMixed, "<?go now?>", "")},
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
        Command(ID_EDIT_UNDO);
        EXPECT_EQ(SaveAndRead(), kMixed) << "undone";
        Command(ID_EDIT_REDO);
        EXPECT_EQ(SaveAndRead(), c.edited) << "redone";
        Command(ID_FILE_CLOSE);
    }
}
