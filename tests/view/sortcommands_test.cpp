// The XML tree leaves Ctrl+S to the frame's Save and keeps Ctrl+Shift+S and the sort entries of its
// context menu; the menu names only the keys the tree still takes.
#include "tests/view/viewtest_fixture.h"

namespace {

// The children of r and those of b both start in reverse order, so a sort shows at each level it
// reaches.
constexpr char kDocument[] = "<r><c/><b><z/><y/></b><a/></r>";

constexpr char kMenuOnItem[] =
    "Rename\\tF2 [1]\n"
    "Delete\\tDEL [2]\n"
    "Add >\n"
    "  New Sibling\\tINS [3]\n"
    "  New Child Item\\tCtrl+INS [4]\n"
    "  New Root Item\\tShift+INS [5] (grayed)\n"
    "-----\n"
    "Sort >\n"
    "  Current Level [6]\n"
    "  Current Level And Below\\tCtrl+Shift+S [7]\n";

}  // namespace

class SortCommandsTest : public ViewTest {
protected:
    void SetUp() override {
        ASSERT_NE(Open(kDocument), nullptr);
        ExpandAll(Tree());
        Select(Item("b"));
    }
    // The child elements of r and of b, in tree order.
    std::string Order() const {
        std::string order;
        for (const char* pszParent : {"r", "b"}) {
            const HTREEITEM hKids = Tree().GetNextSiblingItem(Tree().GetChildItem(Item(pszParent)));
            for (HTREEITEM h = Tree().GetChildItem(hKids); h; h = Tree().GetNextSiblingItem(h))
                order += Utf8ReplacingInvalid(Tree().GetItemText(h));
            order += ' ';
        }
        return order;
    }
    void RightClick(HTREEITEM hItem) {
        const CPoint pt = LabelCentre(hItem);
        Mouse(WM_RBUTTONDOWN, pt, MK_RBUTTON);
        Mouse(WM_RBUTTONUP, pt);
        PumpPostedMessages();
    }
};

TEST_F(SortCommandsTest, CtrlSSavesAndCtrlShiftSSorts) {
    // Another program's change to the file is overwritten only once the user agrees.
    m_scratch.MakeFile("doc.xml", "unchanged");
    m_platform.messageBox.Answer(IDYES);
    EXPECT_TRUE(Key('S', true, false)) << "Ctrl+S reaches the frame's accelerators";
    EXPECT_EQ(Order(), "cba zy ");
    EXPECT_EQ(FileXml(PathIn("doc.xml")), kDocument);
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_TRUE(Key('S', true, true));
    EXPECT_EQ(Order(), "abc yz ");
    EXPECT_TRUE(Doc()->IsModified());
}

TEST_F(SortCommandsTest, TheMenuNamesOnlyTheSortKeyTheTreeTakes) {
    // Tells the menu to close with nothing chosen. It has to be set before the click that opens
    // the menu.
    m_platform.menus.CloseWithoutChoice();
    RightClick(Item("b"));
    ASSERT_EQ(m_platform.menus.Shown().size(), 1u);
    EXPECT_EQ(m_platform.menus.Shown()[0].dump, kMenuOnItem);
}

struct SortEntryCase {
    UINT nID;
    const char* pszOrder;
};

class SortEntryTest : public SortCommandsTest, public ::testing::WithParamInterface<SortEntryCase> {};

// The choice is queued first, then a right click on b opens the menu that takes it.
TEST_P(SortEntryTest, TheMenusSortEntriesStillSort) {
    m_platform.menus.Choose(GetParam().nID);
    RightClick(Item("b"));
    EXPECT_EQ(Order(), GetParam().pszOrder);
    EXPECT_TRUE(Doc()->IsModified());
}

// The level entry leaves b's children as zy, and the entry that goes below turns them into yz as
// well.
INSTANTIATE_TEST_SUITE_P(Entries, SortEntryTest,
                         ::testing::Values(SortEntryCase{CEditTreeCtrl::ID_SORT_LEVEL, "abc zy "},
                                           SortEntryCase{CEditTreeCtrl::ID_SORT_LEVEL_AND_BELOW, "abc yz "}));
