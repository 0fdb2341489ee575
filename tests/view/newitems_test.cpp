// Where the XML tree puts a new item and what its context menu offers: a new sibling goes right
// after the current item, scrolling no further than it must; the menu greys what the rules refuse.
#include "tests/view/viewtest_fixture.h"

#include "platform/core/cmdids.h"
#include "tests/support/treebuild.h"

namespace {

constexpr char kDocument[] = "<r a='1' b='2' c='3'><x/><y/><z/></r>";

}  // namespace

TEST_F(ViewTest, NewSiblingGoesRightAfterTheCurrentItem) {
    const struct {
        const char* pszCurrent;
        const char* pszBefore;  // the item the new one follows
        const char* pszAfter;   // the item that follows the new one; null for none
    } cases[] = {
        {"a=1", "a=1", "b=2"}, {"b=2", "b=2", "c=3"}, {"c=3", "c=3", nullptr}, {"x", "x", "y"}, {"z", "z", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCurrent);
        ASSERT_NE(Open(kDocument), nullptr);
        ExpandAll(Tree());
        Select(Item(c.pszCurrent));
        ASSERT_TRUE(Key(VK_INSERT));
        TypeAndConfirm(u"n");
        const HTREEITEM hNew = Item("n");
        ASSERT_NE(hNew, nullptr);
        EXPECT_EQ(Tree().GetPrevSiblingItem(hNew), Item(c.pszBefore));
        EXPECT_EQ(Tree().GetNextSiblingItem(hNew), c.pszAfter ? Item(c.pszAfter) : nullptr);
        EXPECT_EQ(Tree().GetSelectedItem(), hNew);
        // Undone, the sibling list is as it was.
        Command(ID_EDIT_UNDO);
        EXPECT_EQ(Item("n"), nullptr);
        EXPECT_EQ(Tree().GetNextSiblingItem(Item(c.pszBefore)), c.pszAfter ? Item(c.pszAfter) : nullptr);
        Doc()->SetModifiedFlag(FALSE);
        Command(ID_FILE_CLOSE);
    }
}

TEST_F(ViewTest, NewSiblingInViewDoesNotScroll) {
    std::string xml = "<r>";
    for (int i = 0; i < 100; ++i) xml += "<e" + std::to_string(i) + "/>";
    ASSERT_NE(Open(xml + "</r>"), nullptr);
    Tree().Expand(Tree().GetRootItem(), TVE_EXPAND);
    Tree().Expand(Item("Child Nodes ..."), TVE_EXPAND);
    Select(Item("e2"));
    const HTREEITEM hFirstVisible = Tree().GetFirstVisibleItem();
    ASSERT_TRUE(Key(VK_INSERT));
    TypeAndConfirm(u"n");
    EXPECT_EQ(Tree().GetFirstVisibleItem(), hFirstVisible);
    EXPECT_EQ(Tree().GetNextSiblingItem(Item("n")), Item("e3"));
    // The new sibling of the last item in view brings in just its own row.
    HTREEITEM hLastInView = hFirstVisible;
    for (UINT i = 1; i < Tree().GetVisibleCount(); ++i) hLastInView = Tree().GetNextVisibleItem(hLastInView);
    Select(hLastInView);
    ASSERT_TRUE(Key(VK_INSERT));
    TypeAndConfirm(u"m");
    EXPECT_EQ(Tree().GetFirstVisibleItem(), Tree().GetNextVisibleItem(hFirstVisible));
}

TEST_F(ViewTest, TheContextMenuGreysWhatTheRulesRefuse) {
    const struct {
        const char* pszItem;
        const char* pszMenu;
    } cases[] = {
        {"r",
         "Rename\\tF2 [1]\nDelete\\tDEL [2] (grayed)\nAdd >\n  New Sibling\\tINS [3] (grayed)\n"
         "  New Child Item\\tCtrl+INS [4]\n  New Root Item\\tShift+INS [5] (grayed)\n-----\nSort >\n"
         "  Current Level [6]\n  Current Level And Below\\tCtrl+Shift+S [7]\n"},
        // A group item is neither renamed nor deleted: those entries are left out.
        {"Attributes",
         "Add >\n  New Sibling\\tINS [3] (grayed)\n"
         "  New Child Item\\tCtrl+INS [4]\n  New Root Item\\tShift+INS [5] (grayed)\n-----\nSort >\n"
         "  Current Level [6]\n  Current Level And Below\\tCtrl+Shift+S [7]\n"},
        {"b=2",
         "Rename\\tF2 [1]\nDelete\\tDEL [2]\nAdd >\n  New Sibling\\tINS [3]\n"
         "  New Child Item\\tCtrl+INS [4] (grayed)\n  New Root Item\\tShift+INS [5] (grayed)\n-----\nSort >\n"
         "  Current Level [6]\n  Current Level And Below\\tCtrl+Shift+S [7]\n"},
        // An element takes new children into its "Child Nodes ..." group.
        {"y",
         "Rename\\tF2 [1]\nDelete\\tDEL [2]\nAdd >\n  New Sibling\\tINS [3]\n"
         "  New Child Item\\tCtrl+INS [4]\n  New Root Item\\tShift+INS [5] (grayed)\n-----\nSort >\n"
         "  Current Level [6]\n  Current Level And Below\\tCtrl+Shift+S [7]\n"},
    };
    ASSERT_NE(Open(kDocument), nullptr);
    ExpandAll(Tree());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszItem);
        m_platform.menus.CloseWithoutChoice();
        Mouse(WM_RBUTTONDOWN, LabelCentre(Item(c.pszItem)), MK_RBUTTON);
        Mouse(WM_RBUTTONUP, LabelCentre(Item(c.pszItem)));
        ASSERT_FALSE(m_platform.menus.Shown().empty());
        EXPECT_EQ(m_platform.menus.Shown().back().dump, c.pszMenu);
    }
}

TEST_F(ViewTest, AnEmptyTreeOffersOnlyANewRootItem) {
    ASSERT_NE(New(), nullptr);
    m_platform.menus.CloseWithoutChoice();
    Tree().SetFocus();
    Key(VK_APPS);
    ASSERT_EQ(m_platform.menus.Shown().size(), 1u);
    EXPECT_EQ(m_platform.menus.Shown()[0].dump, "Add >\n  New Root Item\\tShift+INS [5]\n");
}
