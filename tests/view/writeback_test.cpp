// The write-back: the model's document brought in line with the tree's labels before a save, with
// its messages, and the refusals that leave the model as it was.
#include "tests/view/viewtest_fixture.h"

#include "platform/core/cmdids.h"
#include "view/treewriteback.h"

#include <functional>

using Messages = std::vector<std::string>;

// Two writers run over the same cases, so the reading in steps is held to the same model, messages
// and result as the view's own path.
TEST_F(ViewTest, TheTreeIsWrittenBackAsTheLabelsSay) {
    // In tree each two spaces of indentation are one level down. An empty messages list also means
    // that the write must succeed, since the loop derives the expected result from it.
    struct Case {
        const char* name;
        std::string tree;
        std::string xml;
        Messages messages;
    };
    // A label is split at its first '=': "a=p=q" gives the element a with the text "p=q". Below an
    // element the position decides, not the label: the first child is taken as the attribute group
    // and the second as the child group, which is why "other" in first place does no harm and
    // "extra" in third place gives nothing.
    const Case cases[] = {
        {"element text, empty and valueless attributes",
         "a=b\n  Attributes\n    k=\n    flag\n  Child Nodes ...\n",
         "<a k=\"\" flag=\"\">b</a>",
         {}},
        {"values keep further separators",
         "a=p=q\n  Attributes\n    x=1=2\n  Child Nodes ...\n",
         "<a x=\"1=2\">p=q</a>",
         {}},
        {"children in order",
         "r\n  Attributes\n  Child Nodes ...\n    c\n      Attributes\n      Child Nodes ...\n"
         "    b=t\n      Attributes\n        k=v\n      Child Nodes ...\n",
         "<r><c/><b k=\"v\">t</b></r>",
         {}},
        {"nesting and siblings at several depths",
         "r\n  Attributes\n  Child Nodes ...\n    a\n      Attributes\n      Child Nodes ...\n"
         "        b\n          Attributes\n          Child Nodes ...\n            c\n        d\n"
         "    e\n      Attributes\n        k=v\n      Child Nodes ...\n",
         "<r><a><b><c/></b><d/></a><e k=\"v\"/></r>",
         {}},
        {"a text item gives its trimmed value",
         "a\n  Attributes\n  Child Nodes ...\n    #text=  hello there \n",
         "<a>hello there</a>",
         {}},
        {"a blank text item gives nothing", "a=x\n  Attributes\n  Child Nodes ...\n    #text=   \n", "<a>x</a>", {}},
        // Any refusal leaves the model as it was: here without a document element.
        {"a text item without separator is refused",
         "a\n  Attributes\n  Child Nodes ...\n    #text\n",
         "(no root)",
         {"Node #text not Added"}},
        {"an invalid name is refused without its subtree",
         "a\n  Attributes\n  Child Nodes ...\n    b c\n      Attributes\n      Child Nodes ...\n        d\n"
         "    e\n      Attributes\n      Child Nodes ...\n",
         "(no root)",
         {"Node b c not Added"}},
        {"an attribute the model refuses",
         "a\n  Attributes\n    1x=2\n    y=3\n  Child Nodes ...\n",
         "(no root)",
         {"Attribute 1x=2 not Set"}},
        // A text item after child elements no longer removes them.
        {"text after child elements",
         "a\n  Attributes\n  Child Nodes ...\n    b\n      Attributes\n      Child Nodes ...\n    #text=t\n",
         "<a>t<b/></a>",
         {}},
        {"only the two group positions are read",
         "a\n  Attributes\n    x=1\n      hidden=2\n  Child Nodes ...\n  extra\n",
         "<a x=\"1\"/>",
         {}},
        {"the second child is read without an attribute group",
         "a\n  other\n  Child Nodes ...\n    b\n",
         "<a><b/></a>",
         {}},
        {"further top-level items are not read", "a\n  Attributes\n  Child Nodes ...\nz\n", "<a/>", {}},
    };
    // As the view writes it, and read one element item per step, so that every element item is
    // read in a step of its own and the reading goes on from where the last step stopped.
    const auto writeOneItemPerStep = [this] {
        // Read(1) is repeated until it answers false, and not before then is the model written.
        // Finish gets the result of WriteInto, and its answer is the one compared with that of
        // WriteTreeToDocument.
        TTreeWriteBack writeBack(Tree(), View().GetBindings());
        while (writeBack.Read(1)) {}
        return writeBack.Finish(writeBack.WriteInto(*Doc()->GetParser()));
    };
    const auto writeAsTheViewDoes = [this] { return View().WriteTreeToDocument(); };
    // The two lambdas have different types, so both are wrapped in std::function to stand in one
    // initializer list.
    for (const auto& write : {std::function<bool()>(writeAsTheViewDoes), std::function<bool()>(writeOneItemPerStep)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Each case gets a new document without a root. That is the state a refused write must
            // leave, hence "(no root)" in the refusal cases.
            ASSERT_NE(New(), nullptr);
            BuildTree(Tree(), c.tree);
            // Messages from before the write are taken off here, so that the comparison below sees
            // those of the write alone.
            TakeMessages();
            // One answer is laid ready for each message box the case expects, before the write
            // that raises them.
            for (std::size_t i = 0; i < c.messages.size(); ++i) m_platform.messageBox.Answer(IDOK);
            // The write succeeds exactly when no message is expected: "b c" has one message, so
            // false is expected there.
            EXPECT_EQ(write(), c.messages.empty());
            EXPECT_EQ(ModelXml(*Doc()->GetParser()), c.xml);
            EXPECT_EQ(TakeMessages(), c.messages);
            EXPECT_FALSE(Doc()->IsModified()) << "the write-back does not mark the document";
            Command(ID_FILE_CLOSE);
        }
    }
}

// Here the model has content to lose: an attribute, a child with text and a comment. All three
// labels are tried on the same document, which works because each refusal has to leave the model
// equal to before.
TEST_F(ViewTest, ARefusedDocumentElementLeavesTheModelAsItWas) {
    ASSERT_NE(Open("<a x='1'><b>t</b><!--note--></a>"), nullptr);
    // The comparison is with the model's own output and not with the literal above, as ModelXml
    // writes attributes in double quotes.
    const std::string before = ModelXml(*Doc()->GetParser());
    // "x y" holds a space and "1a" starts with a digit, so neither is an XML name. "#text=v" is
    // the label of a text item, which cannot be a document element.
    for (const std::u16string& label : {std::u16string(u"x y"), std::u16string(u"1a"), std::u16string(u"#text=v")}) {
        SCOPED_TRACE(Utf8ReplacingInvalid(label));
        Tree().SetItemText(Tree().GetRootItem(), label);
        m_platform.messageBox.Answer(IDOK);
        EXPECT_FALSE(View().WriteTreeToDocument());
        // The message quotes the whole label with its value, as in "Root #text=v not Added".
        EXPECT_EQ(TakeMessages(), Messages{"Root " + Utf8ReplacingInvalid(label) + " not Added"});
        EXPECT_EQ(ModelXml(*Doc()->GetParser()), before);
    }
}

TEST_F(ViewTest, AnEmptyTreeIsRefusedAndTheSaveAbandoned) {
    ASSERT_NE(New(), nullptr);
    // Two boxes come up one after the other, the refusal of the root and then the failed save, and
    // each needs its answer.
    m_platform.messageBox.Answer(IDOK);
    m_platform.messageBox.Answer(IDOK);
    // The flag is set first, so that the check below can tell that an abandoned save does not
    // clear it.
    Doc()->SetModifiedFlag(TRUE);
    Command(ID_FILE_SAVE_AS);
    // The two spaces in "Root  not Added" stand around an empty label. The parentheses around
    // Messages keep the comma in the braces from splitting the macro's arguments.
    EXPECT_EQ(TakeMessages(), (Messages{"Root  not Added", "Sorry, unable to save file"}));
    EXPECT_TRUE(m_platform.fileDialog.Requests().empty()) << "no file is asked for";
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(ModelXml(*Doc()->GetParser()), "(no root)");
}

TEST_F(ViewTest, SaveRebuildsTheModelOnlyForTheExecutionOfTheTwoSaveCommands) {
    ASSERT_NE(Open("<a/>"), nullptr);
    // This changes the label alone. The model still holds <a/>, so a write-back at the wrong
    // moment would show as <b/>.
    Tree().SetItemText(Tree().GetRootItem(), u"b");
    CCmdUI state(ID_FILE_SAVE);
    // Asking for the state of the command and, below, asking with a handler info who handles it
    // both pass through OnCmdMsg with the id of Save, yet neither carries the command out.
    View().OnCmdMsg(ID_FILE_SAVE, CN_UPDATE_COMMAND_UI, &state, nullptr);
    AFX_CMDHANDLERINFO info;
    View().OnCmdMsg(ID_FILE_SAVE, CN_COMMAND, nullptr, &info);
    EXPECT_EQ(ModelXml(*Doc()->GetParser()), "<a/>");

    // The rebuild comes before the file dialog, so after Cancel the model is <b/> while the file
    // on disk is still <a/>.
    m_platform.fileDialog.Cancel();
    Command(ID_FILE_SAVE_AS);
    EXPECT_EQ(ModelXml(*Doc()->GetParser()), "<b/>") << "the rebuilt model stays when the dialog is cancelled";
    EXPECT_EQ(FileXml(PathIn("doc.xml")), "<a/>");
}
