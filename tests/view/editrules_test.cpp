// The editing rules of the XML tree: which items may be renamed, deleted or given new items, the
// confirmation and refusal messages, the group items of a new element, and the modified flag (a
// refusal changes nothing and leaves it as it was).
#include "tests/view/viewtest_fixture.h"

#include "platform/core/cmdids.h"

#include <functional>

namespace {

// Two of the element names double as labels with rules of their own: Value, and Attributes, which
// is also the text of the group items. The cases therefore meet an element and a group that look
// alike in the dump.
constexpr char kDocument[] = "<r a='1'><b/><Value/><Attributes/></r>";

// The tree of kDocument.
constexpr char kTree[] =
    "r\n  Attributes\n    a=1\n  Child Nodes ...\n"
    "    b\n      Attributes\n      Child Nodes ...\n"
    "    Value\n      Attributes\n      Child Nodes ...\n"
    "    Attributes\n      Attributes\n      Child Nodes ...\n";

// Changes the first occurrence only and returns the text unchanged when there is none, so a
// misspelt pattern would make a case expect the untouched tree. The patterns used below each occur
// once in kTree.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace

TEST_F(ViewTest, EditingRulesByItem) {
    struct Case {
        const char* name;
        const char* pszItem;  // the caret; null for none
        UINT nKey;
        bool bCtrl;
        bool bShift;
        std::vector<int> vecAnswers;
        std::string dump;
        std::vector<std::string> messages;
        bool bModified;
        bool bEditing;  // a label edit is in progress afterwards
    };
    const std::string kNewElement = "    Edit\n      Attributes\n      Child Nodes ...\n";
    const Case cases[] = {
        {"F2 on a child group",
         "Child Nodes ...",
         VK_F2,
         false,
         false,
         {IDOK},
         kTree,
         {"Can't Edit this Item"},
         false,
         false},
        {"F2 on an attribute group",
         "Attributes",
         VK_F2,
         false,
         false,
         {IDOK},
         kTree,
         {"Can't Edit this Item"},
         false,
         false},
        {"F2 on a Value item", "Value", VK_F2, false, false, {IDOK}, kTree, {"Can't Edit this Item"}, false, false},
        {"F2 on an attribute", "a=1", VK_F2, false, false, {}, kTree, {}, false, true},
        {"F2 on the root", "r", VK_F2, false, false, {}, kTree, {}, false, true},
        {"delete answered No",
         "b",
         VK_DELETE,
         false,
         false,
         {IDNO},
         kTree,
         {"Are you sure you want to delete?"},
         false,
         false},
        {"delete the root",
         "r",
         VK_DELETE,
         false,
         false,
         {IDYES, IDOK},
         kTree,
         {"Are you sure you want to delete?", "Can't Delete Root Item"},
         false,
         false},
        {"delete a group",
         "Attributes",
         VK_DELETE,
         false,
         false,
         {IDYES, IDOK},
         kTree,
         {"Are you sure you want to delete?", "Can't Delete this Item"},
         false,
         false},
        {"delete a Value item",
         "Value",
         VK_DELETE,
         false,
         false,
         {IDYES, IDOK},
         kTree,
         {"Are you sure you want to delete?", "Can't Delete this Item"},
         false,
         false},
        {"delete an element",
         "b",
         VK_DELETE,
         false,
         false,
         {IDYES},
         Replace(kTree, "    b\n      Attributes\n      Child Nodes ...\n", ""),
         {"Are you sure you want to delete?"},
         true,
         false},
        {"delete an attribute",
         "a=1",
         VK_DELETE,
         false,
         false,
         {IDYES},
         Replace(kTree, "    a=1\n", ""),
         {"Are you sure you want to delete?"},
         true,
         false},
        {"new sibling of an attribute",
         "a=1",
         VK_INSERT,
         false,
         false,
         {},
         Replace(kTree, "a=1\n", "a=1\n    Edit\n"),
         {},
         true,
         true},
        {"new child of an attribute", "a=1", VK_INSERT, true, false, {}, kTree, {}, false, false},
        {"new sibling of the root", "r", VK_INSERT, false, false, {}, kTree, {}, false, false},
        // New Child Item on an element item adds the element to its "Child Nodes ..." group.
        {"new child of an element",
         "b",
         VK_INSERT,
         true,
         false,
         {},
         Replace(kTree, "    b\n      Attributes\n      Child Nodes ...\n",
                 "    b\n      Attributes\n      Child Nodes ...\n        Edit\n          Attributes\n"
                 "          Child Nodes ...\n"),
         {},
         true,
         true},
        {"new child of the attribute group",
         "Attributes",
         VK_INSERT,
         true,
         false,
         {},
         Replace(kTree, "a=1\n", "a=1\n    Edit\n"),
         {},
         true,
         true},
        {"new child of the child group",
         "Child Nodes ...",
         VK_INSERT,
         true,
         false,
         {},
         kTree + kNewElement,
         {},
         true,
         true},
        {"new root while the tree has one", "b", VK_INSERT, false, true, {}, kTree, {}, false, false},
        // An element whose name is a reserved label is an element all the same.
        {"new child of an element called Value",
         "Value",
         VK_INSERT,
         true,
         false,
         {},
         Replace(kTree, "    Value\n      Attributes\n      Child Nodes ...\n",
                 "    Value\n      Attributes\n      Child Nodes ...\n        Edit\n          Attributes\n"
                 "          Child Nodes ...\n"),
         {},
         true,
         true},
        {"new child of an element called Attributes",
         nullptr,
         VK_INSERT,
         true,
         false,
         {},
         std::string(kTree) + "        Edit\n          Attributes\n          Child Nodes ...\n",
         {},
         true,
         true},
        // Refused, the tree's new-item keys go no further: Ctrl+Insert does not copy, nor
        // Shift+Insert paste the words on the clipboard.
        {"new child of a group's member attribute", "a=1", VK_INSERT, true, false, {}, kTree, {}, false, false},
        {"new root on a group", "Attributes", VK_INSERT, false, true, {}, kTree, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Open(kDocument), nullptr);
        ExpandAll(Tree());
        // The last "Attributes" in the tree is the element of that name.
        HTREEITEM hCaret = c.pszItem ? Item(c.pszItem) : Tree().GetNextSiblingItem(Item("Value"));
        Select(hCaret);
        TakeMessages();
        // Were a refused Shift+Insert to reach Paste, these words would be refused with a message.
        m_platform.clipboard.Hold(u"plain words");
        const int nCopiesBefore = m_platform.clipboard.GetSetCount();
        for (int nAnswer : c.vecAnswers) m_platform.messageBox.Answer(nAnswer);
        Key(c.nKey, c.bCtrl, c.bShift);
        EXPECT_EQ(Dump(), c.dump);
        EXPECT_EQ(TakeMessages(), c.messages);
        EXPECT_EQ(Doc()->IsModified() != FALSE, c.bModified);
        EXPECT_EQ(Tree().GetEditControl() != nullptr, c.bEditing);
        EXPECT_EQ(m_platform.clipboard.GetSetCount(), nCopiesBefore);
        if (Tree().GetEditControl()) Key(VK_ESCAPE);
        Doc()->SetModifiedFlag(FALSE);
        Command(ID_FILE_CLOSE);
        ASSERT_TRUE(Documents().empty());
    }
}

// With no item at all the order stays the same as for a real root: the question comes first, and
// only a Yes leads to the refusal. Hence two queued answers.
TEST_F(ViewTest, DeleteOnAnEmptyTreeAsksThenRefusesTheRoot) {
    ASSERT_NE(New(), nullptr);
    m_platform.messageBox.Answer(IDYES);
    m_platform.messageBox.Answer(IDOK);
    Key(VK_DELETE);
    EXPECT_EQ(TakeMessages(), (std::vector<std::string>{"Are you sure you want to delete?", "Can't Delete Root Item"}));
}

// Shift+Insert is accepted here because there is no root yet. The new item opens in a label edit,
// and the typed name becomes the document element, with both groups already in place.
TEST_F(ViewTest, NewRootOnAnEmptyTreeMakesTheDocumentElement) {
    ASSERT_NE(New(), nullptr);
    Key(VK_INSERT, false, true);
    TypeAndConfirm(u"top");
    EXPECT_EQ(Dump(), "top\n  Attributes\n  Child Nodes ...\n");
    EXPECT_TRUE(Doc()->IsModified());
    Key(VK_INSERT, false, true);
    EXPECT_EQ(Dump(), "top\n  Attributes\n  Child Nodes ...\n") << "only while the tree is empty";
}

TEST_F(ViewTest, ARefusedInsertKeepsItsFlagUntilTheNextInsertedItem) {
    ASSERT_NE(Open("<r x='1'/>"), nullptr);
    ExpandAll(Tree());
    Tree().SelectAllVisible();
    Select(Item("Attributes"));
    Tree().SelectAllVisible();  // two or more selected: the base refuses every new item
    Key(VK_INSERT, true);
    EXPECT_EQ(Tree().GetEditControl(), nullptr);
    EXPECT_TRUE(Tree().IsInsertingAttribute());
    Tree().DeselectAll(nullptr);
    Select(Item("Child Nodes ..."));
    Key(VK_INSERT, true);
    // The attribute flag is looked at first, so this element gets no groups.
    EXPECT_EQ(DumpLabels(Tree()), "r\n  Attributes\n    x=1\n  Child Nodes ...\n    Edit\n");
    EXPECT_FALSE(Tree().IsInsertingAttribute());
    EXPECT_TRUE(Tree().IsInsertingElement());
    Key(VK_ESCAPE);
}

TEST_F(ViewTest, AnInsertWithoutARecordIsRefusedQuietly) {
    ASSERT_NE(New(), nullptr);
    EXPECT_FALSE(Tree().InsertNewItem(nullptr));
    EXPECT_EQ(Dump(), "");
    EXPECT_FALSE(Tree().IsInsertingElement());
    EXPECT_FALSE(Doc()->IsModified());
}

// Rename and Delete are offered where they can work; group items, which always refuse both, do
// not offer them.
TEST_F(ViewTest, TheContextMenuOffersRenameAndDeleteOnlyWhereTheyWork) {
    ASSERT_NE(Open("<r x='1'/>"), nullptr);
    ExpandAll(Tree());
    for (const auto& [pszItem, bOffered] :
         {std::pair{"Attributes", false}, std::pair{"Child Nodes ...", false}, std::pair{"x=1", true}}) {
        SCOPED_TRACE(pszItem);
        m_platform.menus.CloseWithoutChoice();
        const CPoint pt = LabelCentre(Item(pszItem));
        Mouse(WM_RBUTTONDOWN, pt, MK_RBUTTON);
        Mouse(WM_RBUTTONUP, pt);
        PumpPostedMessages();
        ASSERT_FALSE(m_platform.menus.Shown().empty());
        const std::string menu = m_platform.menus.Shown().back().dump;
        EXPECT_EQ(menu.find("Rename\\tF2") != std::string::npos, bOffered) << menu;
        EXPECT_EQ(menu.find("Delete\\tDEL") != std::string::npos, bOffered) << menu;
        EXPECT_EQ(menu.find("Select All"), std::string::npos) << "multiple selection is off";
    }
    EXPECT_FALSE(Doc()->IsModified());
}

// An element holds one attribute of a name, so no edit may give it a second one: the save could
// write only one of them. A rename or a new attribute is refused with its edit open again, a drag
// copy among the element's own attributes is refused after its menu, and a drag onto another
// element that has the name offers no drop.
TEST_F(ViewTest, NoEditGivesAnElementTwoAttributesOfOneName) {
    const std::string file = "<r><e a='1' b='2'/><f a='3'/></r>";
    const std::string kRefusal = "The element has an attribute named 'a' already";
    struct Case {
        const char* name;
        std::function<void()> edit;
        std::vector<std::string> said;
        std::string saved;
    };
    const Case cases[] = {
        {"rename",
         [this] {
             Select(Item("b=2"));
             Key(VK_F2);
             m_platform.messageBox.Answer(IDOK);
             TypeAndConfirm(u"a=9");
             ASSERT_NE(Tree().GetEditControl(), nullptr) << "the edit opens again";
             Key(VK_ESCAPE);
         },
         {kRefusal},
         file},
        {"new attribute",
         [this] {
             Select(Item("b=2"));
             Key(VK_INSERT);
             m_platform.messageBox.Answer(IDOK);
             TypeAndConfirm(u"a=9");
             TypeAndConfirm(u"c=9");
         },
         {kRefusal},
         "<r><e a='1' b='2' c='9'/><f a='3'/></r>"},
        {"drag copy among its own attributes",
         [this] {
             m_platform.menus.Choose(CEditTreeCtrl::ID_DROP_COPY);
             m_platform.messageBox.Answer(IDOK);
             RightDrag(Item("a=1"), UpperHalf(Item("b=2")));
         },
         {kRefusal},
         file},
        {"drag onto another element with the name",
         [this] {
             RightDrag(Item("a=1"), UpperHalf(Item("a=3")));
             Key(VK_ESCAPE);
         },
         {},
         file},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Open(file), nullptr);
        ExpandAll(Tree());
        c.edit();
        EXPECT_EQ(TakeMessages(), c.said);
        Doc()->SetModifiedFlag(TRUE);
        Command(ID_FILE_SAVE);
        EXPECT_EQ(FileBytes(PathIn("doc.xml")), c.saved);
        Command(ID_FILE_CLOSE);
    }
}
