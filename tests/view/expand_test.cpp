// View > Expand All and Collapse All: the current item's subtree (the document element's without
// one) expanded or collapsed at every level, nothing outside it, the caret kept where it can be
// seen.
#include "tests/view/viewtest_fixture.h"

#include "platform/core/cmdids.h"
#include "view/viewcommands.h"

namespace {

constexpr char kDoc[] = "<r><a k=\"v\"><b><c/></b></a><d><e/></d></r>";

class ExpandTest : public ViewTest {
protected:
    bool IsEnabled(UINT nID) const {
        CCmdUI state(nID);
        View().OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
        return state.m_bEnabled != FALSE;
    }
    // The labels in display order, indented by depth.
    std::string Shown() const {
        std::string shown;
        for (HTREEITEM h = Tree().GetRootItem(); h; h = Tree().GetNextVisibleItem(h)) {
            int nDepth = 0;
            for (HTREEITEM p = Tree().GetParentItem(h); p; p = Tree().GetParentItem(p)) ++nDepth;
            shown += std::string(2 * nDepth, ' ') + Utf8ReplacingInvalid(Tree().GetItemText(h)) + "\n";
        }
        return shown;
    }
};

TEST_F(ExpandTest, ExpandAllAndCollapseAllChangeTheCurrentItemsSubtreeAtEveryLevel) {
    ASSERT_NE(Open(kDoc), nullptr);
    Tree().Expand(Tree().GetRootItem(), TVE_EXPAND);
    Tree().Expand(Tree().GetNextSiblingItem(Tree().GetChildItem(Tree().GetRootItem())), TVE_EXPAND);
    Select(Item("a"));
    ASSERT_TRUE(IsEnabled(ID_VIEW_EXPAND_ALL));
    Command(ID_VIEW_EXPAND_ALL);
    EXPECT_EQ(Shown(),
              "r\n"
              "  Attributes\n"
              "  Child Nodes ...\n"
              "    a\n"
              "      Attributes\n"
              "        k=v\n"
              "      Child Nodes ...\n"
              "        b\n"
              "          Attributes\n"
              "          Child Nodes ...\n"
              "            c\n"
              "              Attributes\n"
              "              Child Nodes ...\n"
              "    d\n");
    EXPECT_EQ(Tree().GetSelectedItem(), Item("a"));

    // Without a current item Collapse All takes the document element: every level closes.
    Select(nullptr);
    ASSERT_TRUE(IsEnabled(ID_VIEW_COLLAPSE_ALL));
    Command(ID_VIEW_COLLAPSE_ALL);
    EXPECT_EQ(Shown(), "r\n");
    for (const char* label : {"a", "b", "c"}) {
        EXPECT_EQ(Tree().GetItemState(Item(label), TVIS_EXPANDED | TVIS_EXPANDEDONCE), TVIS_EXPANDEDONCE) << label;
    }

    Select(Item("k=v"));
    EXPECT_FALSE(IsEnabled(ID_VIEW_EXPAND_ALL)) << "an item without children";
    EXPECT_FALSE(IsEnabled(ID_VIEW_COLLAPSE_ALL));
}

}  // namespace
