// Edits that would otherwise be lost or never written: the save offered before closing writes the
// tree back first, every kind of change marks the document, a delete after Ctrl+A keeps the
// document element and the group items, and no edit can make an item the save would not write.
#include "tests/view/viewtest_fixture.h"

#include "platform/core/cmdids.h"

#include <functional>

using Messages = std::vector<std::string>;

// Runs the same delete and save through two ways of closing. Nothing here calls the write-back, so
// b can vanish from the file only if the save offered on closing copies the tree into the model
// first.
TEST_F(ViewTest, TheSaveBeforeClosingWritesTheTreeBackFirst) {
    // Exit comes last because it closes the main frame, after which no further document can be
    // opened in it.
    for (bool bByExit : {false, true}) {
        SCOPED_TRACE(bByExit ? "exit" : "close");
        ASSERT_NE(Open("<a><b/><c/></a>"), nullptr);
        ExpandAll(Tree());
        Select(Item("b"));
        // Answers are queued before the action that shows the box. This one confirms the delete;
        // the one below is for the save question.
        m_platform.messageBox.Answer(IDYES);
        Key(VK_DELETE);
        ASSERT_TRUE(Doc()->IsModified());
        m_platform.messageBox.Answer(IDYES);  // "Save changes to doc.xml?"
        if (bByExit) {
            m_pApp->CloseMainFrame();
        } else {
            Command(ID_FILE_CLOSE);
        }
        EXPECT_TRUE(Documents().empty());
        EXPECT_EQ(FileXml(PathIn("doc.xml")), "<a><c/></a>");
        if (bByExit) break;
    }
}

// A name the write-back refuses must make the save fail, and a failed save must stop the close;
// otherwise the edits would go with the window.
TEST_F(ViewTest, ARefusedDocumentElementKeepsTheDocumentOpenWhenClosing) {
    ASSERT_NE(Open("<a/>"), nullptr);
    // Setting the label directly goes round the check made when a label edit ends, so the bad name
    // "x y" reaches the write-back.
    Tree().SetItemText(Tree().GetRootItem(), u"x y");
    Doc()->SetModifiedFlag(TRUE);
    // Drops whatever was reported so far, so that the comparison below sees just the boxes that
    // closing shows.
    TakeMessages();
    // One answer for each box, in the order they appear: yes to saving, then OK to the refused
    // root and to the failed save.
    for (int nAnswer : {IDYES, IDOK, IDOK}) m_platform.messageBox.Answer(nAnswer);
    Command(ID_FILE_CLOSE);
    EXPECT_EQ(TakeMessages(),
              (Messages{"Save changes to doc.xml?", "Root x y not Added", "Sorry, unable to save file"}));
    EXPECT_EQ(Documents().size(), 1u);
    EXPECT_EQ(FileXml(PathIn("doc.xml")), "<a/>");
}

TEST_F(ViewTest, RenameSortAndDragCopyMarkTheDocument) {
    struct Case {
        const char* name;
        const char* pszCaret;
        std::function<void()> edit;
        bool bModified;
    };
    // With children b, a, c, sorting the level of b gives a, b, c and marks the document. The
    // level of a=1 holds that one attribute, so its order cannot change and the document must stay
    // unmarked. The sort from r has a single item at its own level; what it reorders lies below.
    const Case cases[] = {
        {"rename", "b",
         [this] {
             Key(VK_F2);
             TypeAndConfirm(u"z");
         },
         true},
        {"rename to the same label", "b",
         [this] {
             Key(VK_F2);
             TypeAndConfirm(u"b");
         },
         false},
        {"cancelled rename", "b",
         [this] {
             Key(VK_F2);
             Key(VK_ESCAPE);
         },
         false},
        {"sort that reorders", "b", [this] { Tree().SendMessage(WM_COMMAND, CEditTreeCtrl::ID_SORT_LEVEL); }, true},
        {"sort of a sorted level", "a=1", [this] { Tree().SendMessage(WM_COMMAND, CEditTreeCtrl::ID_SORT_LEVEL); },
         false},
        {"sort of a level and below", "r", [this] { Key('S', true, true); }, true},
        {"drag copy", "c",
         [this] {
             // The choice must be waiting before the drag, because the drop menu appears while
             // RightDrag runs.
             m_platform.menus.Choose(CEditTreeCtrl::ID_DROP_COPY);
             RightDrag(Item("c"), UpperHalf(Item("b")));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Open("<r a='1'><b/><a/><c/></r>"), nullptr);
        ExpandAll(Tree());
        Select(Item(c.pszCaret));
        c.edit();
        EXPECT_EQ(Doc()->IsModified() != FALSE, c.bModified);
        // Clears the mark so that closing does not ask about saving; no answer is queued for that
        // question.
        Doc()->SetModifiedFlag(FALSE);
        Command(ID_FILE_CLOSE);
    }
}

// Two selections with different outcomes: when the document element is among the selected items
// nothing is deleted, not even b, while a refused group item does not keep a selected element from
// going.
TEST_F(ViewTest, DeleteAfterSelectAllKeepsTheDocumentElementAndGroups) {
    ASSERT_NE(Open("<r><b/></r>"), nullptr);
    ExpandAll(Tree());
    const std::string before = Dump();
    Key('A', true);
    // Makes sure Ctrl+A took more than the root, without which the unchanged dump would prove
    // little.
    ASSERT_GT(Tree().GetSelectedCount(), 1);
    // Yes to the one question for the whole selection, then OK to the refusal.
    for (int nAnswer : {IDYES, IDOK}) m_platform.messageBox.Answer(nAnswer);
    Key(VK_DELETE);
    EXPECT_EQ(TakeMessages(), (Messages{"Are you sure you want to delete?", "Can't Delete Root Item"}));
    EXPECT_EQ(Dump(), before);

    // A selection of a group item and an element: the group stays, the element goes.
    Tree().DeselectAll(nullptr);
    // The state is set item by item because selecting through SelectItem could not be relied on
    // here to leave both selected.
    Tree().SetItemState(Item("Attributes"), TVIS_SELECTED, TVIS_SELECTED);
    Tree().SetItemState(Item("b"), TVIS_SELECTED, TVIS_SELECTED);
    for (int nAnswer : {IDYES, IDOK}) m_platform.messageBox.Answer(nAnswer);
    Key(VK_DELETE);
    EXPECT_EQ(TakeMessages(), (Messages{"Are you sure you want to delete?", "Can't Delete this Item"}));
    EXPECT_EQ(Dump(), "r\n  Attributes\n  Child Nodes ...\n");
}

// Each case opens a fresh document, makes one right-button drag and checks two things: whether the
// drop menu came up, and what the tree looks like afterwards.
TEST_F(ViewTest, DropsLandOnlyWhereTheItemsKeepTheirMeaning) {
    struct Case {
        const char* name;
        const char* pszDragged;
        const char* pszTarget;
        bool bAsChild;  // right of the target's label; else its upper half
        bool bDropped;
        std::string dump;
    };
    // The tree as opened, which is also the expected result of each refused drop.
    const std::string kTree =
        "r\n  Attributes\n    a=1\n  Child Nodes ...\n    b\n      Attributes\n        x=2\n      Child Nodes ...\n"
        "    c\n      Attributes\n      Child Nodes ...\n";
    // In the first case x=2 lands above a=1, since the upper half of a target means the place
    // before it. In the second, c is already the last child of r, so moving it into that group
    // gives the opened tree again; there the menu count alone tells an accepted drop from a
    // refused one.
    const Case cases[] = {
        {"attribute among attributes", "x=2", "a=1", false, true,
         "r\n  Attributes\n    x=2\n    a=1\n  Child Nodes ...\n    b\n      Attributes\n      Child Nodes ...\n"
         "    c\n      Attributes\n      Child Nodes ...\n"},
        {"element into a child group", "c", "Child Nodes ...", true, true,
         "r\n  Attributes\n    a=1\n  Child Nodes ...\n    b\n      Attributes\n        x=2\n      Child Nodes ...\n"
         "    c\n      Attributes\n      Child Nodes ...\n"},
        {"attribute among elements", "a=1", "c", false, false, kTree},
        {"element into an attribute group", "c", "Attributes", true, false, kTree},
        {"element under an attribute", "c", "a=1", true, false, kTree},
        {"element under an element item", "c", "b", true, false, kTree},
        {"element beside the document element", "c", "r", false, false, kTree},
        {"element beside a group", "c", "Attributes", false, false, kTree},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Open("<r a='1'><b x='2'/><c/></r>"), nullptr);
        ExpandAll(Tree());
        // Several items are labelled "Attributes" and "Child Nodes ...". The expected dumps take
        // the lookup to give those of r.
        const HTREEITEM hTarget = Item(c.pszTarget);
        // The list of shown menus grows from case to case, so the check below uses the difference.
        const std::size_t nMenusBefore = m_platform.menus.Shown().size();
        // Queued just for accepted drops; a choice nobody used would be left for a later case's
        // menu.
        if (c.bDropped) m_platform.menus.Choose(CEditTreeCtrl::ID_DROP_MOVE);
        RightDrag(Item(c.pszDragged), c.bAsChild ? RightOfLabel(hTarget) : UpperHalf(hTarget));
        if (!c.bDropped) Key(VK_ESCAPE);
        EXPECT_EQ(m_platform.menus.Shown().size() - nMenusBefore, c.bDropped ? 1u : 0u);
        EXPECT_EQ(Dump(), c.dump);
        Doc()->SetModifiedFlag(FALSE);
        Command(ID_FILE_CLOSE);
        m_platform.menus.TakeUnexpected();
    }
}

TEST_F(ViewTest, GroupItemsAndTheDocumentElementAreNotDragged) {
    ASSERT_NE(Open("<r a='1'/>"), nullptr);
    ExpandAll(Tree());
    for (const char* pszLabel : {"r", "Attributes", "Child Nodes ..."}) {
        SCOPED_TRACE(pszLabel);
        const CPoint pt = LabelCentre(Item(pszLabel));
        Mouse(WM_RBUTTONDOWN, pt, MK_RBUTTON);
        // A move with the button held is what would begin a drag, so the drag data is checked
        // before the button is released.
        Mouse(WM_MOUSEMOVE, {pt.x + 8, pt.y}, MK_RBUTTON);
        EXPECT_EQ(Tree().GetDragData(), nullptr);
        Mouse(WM_RBUTTONUP, {pt.x + 8, pt.y});
        // A press and release without a drag can bring up the context menu, for which no choice
        // was queued. Taking it here keeps it out of the next round.
        m_platform.menus.TakeUnexpected();
    }
}

// Text has no place for attributes or children, so b with x='1' must stay an element, while c,
// whose two groups are empty, can turn into text.
TEST_F(ViewTest, AnElementWithContentDoesNotBecomeText) {
    ASSERT_NE(Open("<r><b x='1'/><c/></r>"), nullptr);
    ExpandAll(Tree());
    Select(Item("b"));
    Key(VK_F2);
    m_platform.messageBox.Answer(IDOK);
    TypeAndConfirm(u"#text=v");
    EXPECT_EQ(TakeMessages(), Messages{"Can't Make Text of an Item with Attributes or Child Nodes"});
    // The lookup goes by label, so finding b shows that the refused text did not replace it.
    EXPECT_NE(Item("b"), nullptr);

    Select(Item("c"));
    Key(VK_F2);
    TypeAndConfirm(u"#text=v");
    EXPECT_TRUE(TakeMessages().empty()) << "an element with empty groups may";
    EXPECT_TRUE(View().WriteTreeToDocument());
    // The item made from c stands after b in the tree, yet its text is written ahead of b.
    EXPECT_EQ(ModelXml(*Doc()->GetParser()), "<r>v<b x='1'/></r>");
}

// Builds a chain of exactly kMaxElementDepth elements, the deepest the model allows, and takes it
// through opening, the tree and saving.
TEST_F(ViewTest, ADocumentNestedToTheModelsLimitOpensAndSaves) {
    std::string xml;
    for (unsigned i = 0; i < kMaxElementDepth; ++i) xml += "<e>";
    for (unsigned i = 0; i < kMaxElementDepth; ++i) xml += "</e>";
    ASSERT_NE(Open(xml), nullptr);
    // Each element gives three items: itself and its two groups. A chain of 2 would give 6.
    EXPECT_EQ(Tree().GetCount(), 3u * kMaxElementDepth);
    Doc()->SetModifiedFlag(TRUE);
    Command(ID_FILE_SAVE);
    // The mark was set by hand above; that it is gone shows that the save went through.
    EXPECT_FALSE(Doc()->IsModified());
    std::string saved;
    // The innermost element is empty and is written as one tag, so the loops start at 1. A depth
    // of 3 gives <e><e><e/></e></e>.
    for (unsigned i = 1; i < kMaxElementDepth; ++i) saved += "<e>";
    saved += "<e/>";
    for (unsigned i = 1; i < kMaxElementDepth; ++i) saved += "</e>";
    EXPECT_EQ(FileXml(PathIn("doc.xml")), saved);
}

// A label holding a character the document's XML version cannot carry is refused, naming the
// character and the version: the item keeps its label and the edit opens again on the refused
// text. XML 1.1 takes control characters (a save writes them as references); neither takes U+FFFE.
TEST_F(ViewTest, ALabelTheVersionCannotCarryIsRefusedAndTheEditOpensAgain) {
    struct Case {
        const char* name;
        std::string file;
        std::u16string typed;
        std::string refusal;  // empty: the label is taken
        std::string saved;
    };
    const std::string xml10 = "<r><b/></r>";
    const std::string xml11 = "<?xml version=\"1.1\"?><r><b/></r>";
    // The typed label is the name, '=' and the text, so b=x followed by U+0001 leaves the name
    // valid and puts the character into the text. Where the label is refused, the saved file
    // equals the opened one.
    const Case cases[] = {
        {"U+0001 in XML 1.0", xml10, u"b=x\u0001", "U+0001 cannot stand in an XML 1.0 name or text", xml10},
        {"U+0001 in XML 1.1", xml11, u"b=x\u0001", "", "<?xml version=\"1.1\"?><r><b>x&#x1;</b></r>"},
        {"U+FFFE in XML 1.0", xml10, u"b=\uFFFE", "U+FFFE cannot stand in an XML 1.0 name or text", xml10},
        {"U+FFFE in XML 1.1", xml11, u"b=\uFFFE", "U+FFFE cannot stand in an XML 1.1 name or text", xml11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Open(c.file), nullptr);
        ExpandAll(Tree());
        const HTREEITEM hItem = Item("b");
        Select(hItem);
        Key(VK_F2);
        if (!c.refusal.empty()) m_platform.messageBox.Answer(IDOK);
        TypeAndConfirm(c.typed);
        if (c.refusal.empty()) {
            EXPECT_TRUE(TakeMessages().empty());
            EXPECT_EQ(Tree().GetEditControl(), nullptr);
            EXPECT_EQ(Tree().GetItemText(hItem), c.typed);
        } else {
            EXPECT_EQ(TakeMessages(), Messages{c.refusal});
            EXPECT_EQ(Tree().GetItemText(hItem), u"b");
            CEdit* pEdit = Tree().GetEditControl();
            ASSERT_NE(pEdit, nullptr) << "the edit opens again";
            EXPECT_EQ(pEdit->GetWindowText(), c.typed);
            // Ends the reopened edit without taking its text, so that the save below sees the old
            // label.
            Key(VK_ESCAPE);
        }
        // A refused edit leaves the document unmarked, so the mark is set by hand for both
        // outcomes before saving.
        Doc()->SetModifiedFlag(TRUE);
        Command(ID_FILE_SAVE);
        // Compares the raw bytes, so the XML declaration and the reference &#x1; count as well.
        EXPECT_EQ(FileBytes(PathIn("doc.xml")), c.saved);
        EXPECT_TRUE(TakeMessages().empty());
        Command(ID_FILE_CLOSE);
    }
}

// A label whose name XML cannot take as an element or attribute name (by the document's version)
// is refused when the edit ends, naming the name and why, and the edit opens again; the document
// stays as it was. Text items and names with a prefix are taken.
TEST_F(ViewTest, ANameXmlCannotTakeIsRefusedWhenTheEditEnds) {
    struct Case {
        const char* name;
        const char* pszItem;
        std::u16string typed;
        std::string refusal;  // empty: the label is taken
    };
    // Only the part before '=' is judged as a name: "=abc" has an empty one, "1b=x" has 1b, and
    // "a<b=1" has a<b. A label without '=' is all name, which is why "r x" fails and "k" passes.
    const Case cases[] = {
        {"a space in an element name", "b", u"bad name", "'bad name' cannot be an element name: it holds a space"},
        {"an empty element name", "b", u"=abc", "'' cannot be an element name: it is empty"},
        {"a digit first", "b", u"1b=x", "'1b' cannot be an element name: it cannot begin with '1'"},
        {"a space in the document element's name", "r", u"r x", "'r x' cannot be an element name: it holds a space"},
        {"a tab in an attribute name", "k=v", u"k\tj=v", "'k\tj' cannot be an attribute name: it holds a tab"},
        {"a '<' in an attribute name", "k=v", u"a<b=1", "'a<b' cannot be an attribute name: it holds '<'"},
        {"a text item", "b", u"#text=hello", ""},
        {"a prefixed name", "b", u"ns:b=v", ""},
        {"an attribute without a value", "k=v", u"k", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Open("<r k='v'><b/></r>"), nullptr);
        ExpandAll(Tree());
        const HTREEITEM hItem = Item(c.pszItem);
        // Read before the edit begins, to compare with the label after a refusal.
        const std::u16string before = Tree().GetItemText(hItem);
        Select(hItem);
        Key(VK_F2);
        if (!c.refusal.empty()) m_platform.messageBox.Answer(IDOK);
        TypeAndConfirm(c.typed);
        if (c.refusal.empty()) {
            EXPECT_TRUE(TakeMessages().empty());
            EXPECT_EQ(Tree().GetItemText(hItem), c.typed);
            EXPECT_TRUE(Doc()->IsModified());
        } else {
            EXPECT_EQ(TakeMessages(), Messages{c.refusal});
            EXPECT_EQ(Tree().GetItemText(hItem), before);
            CEdit* pEdit = Tree().GetEditControl();
            ASSERT_NE(pEdit, nullptr) << "the edit opens again";
            EXPECT_EQ(pEdit->GetWindowText(), c.typed);
            Key(VK_ESCAPE);
            // Neither the refusal nor the reopened edit, cancelled just above, may mark the
            // document.
            EXPECT_FALSE(Doc()->IsModified());
        }
        // Accepted labels have marked the document, and closing it marked would ask about saving.
        Doc()->SetModifiedFlag(FALSE);
        Command(ID_FILE_CLOSE);
    }
}
