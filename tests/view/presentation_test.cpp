// How an opened document appears in the XML view's tree: element items, their "Attributes" and
// "Child Nodes ..." groups, attribute items, and the rules for showing an element's text.
#include "tests/view/viewtest_fixture.h"

#include "platform/core/cmdids.h"
#include "platform/docview/mdichild.h"
#include "platform/docview/mdiframe.h"
#include "view/treefillwalk.h"

TEST_F(ViewTest, OpenedDocumentsShowAsLabelledItems) {
    struct Case {
        const char* name;
        std::string xml;
        std::string dump;
    };
    // A label is the element's name, then '=' and its text if any is shown. "E", " and " and "
    // tail" join to "E and  tail", with two spaces where b stood between them. The doubled
    // backslash in a=\\n means the label shows a line feed as a backslash and an n. The carriage
    // return is written as &#13; because a parser turns a raw one into a line feed.
    const Case cases[] = {
        {"empty element", "<a/>", "a\n  Attributes\n  Child Nodes ...\n"},
        {"attributes and text", "<a x='1' y=''>t</a>", "a=t\n  Attributes\n    x=1\n    y=\n  Child Nodes ...\n"},
        {"indented children hide the whitespace", "<a>\n  <b/>\n</a>",
         "a\n  Attributes\n  Child Nodes ...\n    b\n      Attributes\n      Child Nodes ...\n"},
        {"a lone line feed is shown", "<a>\n</a>", "a=\\n\n  Attributes\n  Child Nodes ...\n"},
        {"carriage return second", "<a>x&#13;y</a>", "a\n  Attributes\n  Child Nodes ...\n"},
        {"mixed content joins the text", "<a>x<b/>y</a>",
         "a=xy\n  Attributes\n  Child Nodes ...\n    b\n      Attributes\n      Child Nodes ...\n"},
        {"separator inside the text", "<a>p=q</a>", "a=p=q\n  Attributes\n  Child Nodes ...\n"},
        {"text after an entity's text", "<!DOCTYPE a [<!ENTITY e 'E'>]><a>&e; and <b/> tail</a>",
         "a=E and  tail\n  Attributes\n  Child Nodes ...\n    b\n      Attributes\n      Child Nodes ...\n"},
        {"comments and instructions give nothing, CDATA its text", "<a><!--c--><?pi x?><![CDATA[z]]></a>",
         "a=z\n  Attributes\n  Child Nodes ...\n"},
        {"children in document order", "<r><c/><a/><b k='v'/></r>",
         "r\n  Attributes\n  Child Nodes ...\n    c\n      Attributes\n      Child Nodes ...\n"
         "    a\n      Attributes\n      Child Nodes ...\n    b\n      Attributes\n        k=v\n      Child Nodes "
         "...\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Open(c.xml), nullptr);
        EXPECT_EQ(Dump(), c.dump);
        const HTREEITEM hRoot = Tree().GetRootItem();
        EXPECT_EQ(Tree().GetItemState(hRoot, TVIS_EXPANDED), 0u) << "nothing is expanded";
        // Filling the tree goes through the same control as the user's edits, but must not count
        // as one. It also lets the close below pass without a question.
        EXPECT_FALSE(Doc()->IsModified());
        Command(ID_FILE_CLOSE);
    }
}

TEST_F(ViewTest, TheTreeCoversTheViewWithItsStyleColoursAndRows) {
    ASSERT_NE(Open("<a/>"), nullptr);
    CXMLTreeCtrl& tree = Tree();
    EXPECT_EQ(tree.GetDlgCtrlID(), 1234u);
    const DWORD dwTreeStyle =
        TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS | TVS_DISABLEDRAGDROP | TVS_FULLROWSELECT;
    // Masking first allows further style bits but demands each of those listed.
    EXPECT_EQ(tree.GetStyle() & dwTreeStyle, dwTreeStyle);
    EXPECT_EQ(tree.GetStyle() & WS_CHILD, WS_CHILD) << "the view's own style is kept";
    EXPECT_FALSE(tree.IsMultiSelect());
    EXPECT_EQ(tree.GetBkColor(), 0xFFFFFFu);
    // Colours hold blue in the high byte and red in the low one: 0xF03C50 is red 80, green 60,
    // blue 240, and the line colour below is red 200, green 100, blue 100.
    EXPECT_EQ(tree.GetTextColor(), 0xF03C50u);
    EXPECT_EQ(tree.GetLineColor(), 0x6464C8u);
    EXPECT_EQ(tree.GetItemHeight(), 16);
    // The cast selects the view's owner base, the type of pointer the tree hands back.
    EXPECT_EQ(&tree.GetOwner(), static_cast<const IXMLTreeOwner*>(&View()));

    // Resizing the view must resize the tree with it, to the full 321 by 123.
    View().MoveWindow(0, 0, 321, 123);
    CRect rcTree;
    tree.GetClientRect(&rcTree);
    EXPECT_EQ(rcTree, CRect(0, 0, 321, 123));
    // A result of 1 tells the caller that the background needs no erasing; the tree covers the
    // whole view.
    EXPECT_EQ(View().SendMessage(WM_ERASEBKGND), 1);

    CREATESTRUCT cs;
    EXPECT_TRUE(View().PreCreateWindow(cs));
    EXPECT_EQ(cs.cx, 500);
    EXPECT_EQ(cs.cy, 400);
}

TEST_F(ViewTest, ANewDocumentShowsAnEmptyTree) {
    ASSERT_NE(New(), nullptr);
    EXPECT_EQ(Dump(), "");
    // An empty tree still has a loaded model behind it, unlike a document that failed to load.
    EXPECT_TRUE(Doc()->GetParser()->IsLoaded());
}

// Both windows start with equal labels, but a delete in one leaves the other's items alone.
TEST_F(ViewTest, TwoWindowsOnOneDocumentAreIndependentCopies) {
    ASSERT_NE(Open("<a><b/></a>"), nullptr);
    CXMLTreeCtrl& first = Tree();
    Command(ID_WINDOW_NEW);
    // The new window is now the active one, so the same call gives a different tree than above.
    CXMLTreeCtrl& second = Tree();
    ASSERT_NE(&first, &second);
    EXPECT_EQ(DumpLabels(second), DumpLabels(first));

    second.SelectItem(FindItem(second, "b"));
    m_platform.messageBox.Answer(IDYES);
    Key(VK_DELETE);
    EXPECT_EQ(FindItem(second, "b"), nullptr);
    EXPECT_NE(FindItem(first, "b"), nullptr);
}

TEST_F(ViewTest, TheFillIsOnceOnly) {
    ASSERT_NE(Open("<a/>"), nullptr);
    const std::string before = Dump();
    // Repeats the update a view gets when it is first shown; a second fill would add the items
    // again.
    View().OnUpdate(nullptr, 0, nullptr);
    EXPECT_EQ(Dump(), before);
}

// An element of very many attributes fills over several steps, so that the window answers (and
// Cancel stops the fill) between them; in the end the tree is the one the fill made at once.
TEST_F(ViewTest, AnElementOfManyAttributesFillsOverSeveralSteps) {
    // Two full portions and a rest of 10: with 64 attributes to a portion, 138 in all.
    constexpr unsigned kAttributes = 2 * TTreeFillWalk::kAttributesPerElement + 10;
    std::string xml = "<r";
    for (unsigned i = kAttributes; i > 0; --i) xml += " a" + std::to_string(i) + "='" + std::to_string(i) + "'";
    ASSERT_NE(Open(xml + "><c/></r>"), nullptr);
    // A second tree, filled by hand from the same model with its own bindings, so the view's tree
    // stays as the reference for the last check.
    CXMLTreeCtrl tree;
    ASSERT_TRUE(tree.Create(CTVelquinView::kTreeStyle, CRect(0, 0, 200, 200), &View(), 77));
    TElementBindings bindings;
    TTreeFillWalk walk(*Doc()->GetParser(), tree, bindings);
    ASSERT_TRUE(walk.Start());
    // Goes from the root to its first child, the "Attributes" group, and counts the items in it.
    const auto attributeItems = [&tree] {
        std::size_t count = 0;
        for (HTREEITEM h = tree.GetChildItem(tree.GetChildItem(tree.GetRootItem())); h;
             h = tree.GetNextSiblingItem(h)) {
            ++count;
        }
        return count;
    };
    std::vector<std::size_t> vecAfterEachStep;
    while (walk.Step(1)) vecAfterEachStep.push_back(attributeItems());
    // The attribute count after each step that reports more to do: 64, 128, then 138. The final
    // step, which returns false, is not recorded.
    EXPECT_EQ(vecAfterEachStep, (std::vector<std::size_t>{64, 128, kAttributes}));
    // The root counts once although it took several steps; the other element is c.
    EXPECT_EQ(walk.ElementsFilled(), 2u);
    EXPECT_EQ(DumpLabels(tree), Dump());
}
