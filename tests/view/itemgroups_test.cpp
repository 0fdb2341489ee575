// The group-item scheme: which children of an element item are its groups, and the groups a new
// element item gets.
#include "platform/treeview/treectrl.h"
#include "view/xmlitemrole.h"
#include "view/xmllabels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ItemGroupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_parent.CreateEx(0, CRect(0, 0, 200, 200), nullptr, 1));
        ASSERT_TRUE(m_tree.Create(TVS_HASBUTTONS, CRect(0, 0, 200, 200), &m_parent, 2));
    }
    void TearDown() override {
        m_tree.DestroyWindow();
        m_parent.DestroyWindow();
    }
    // An element item "e" with children of these labels.
    HTREEITEM ElementWith(const std::vector<std::u16string>& children) {
        const HTREEITEM hElement = m_tree.InsertItem(u"e", TVI_ROOT, TVI_LAST);
        for (const std::u16string& label : children) m_tree.InsertItem(label.c_str(), hElement, TVI_LAST);
        return hElement;
    }
    HTREEITEM Child(HTREEITEM hElement, int index) const {
        HTREEITEM h = m_tree.GetChildItem(hElement);
        while (h && index-- > 0) h = m_tree.GetNextSiblingItem(h);
        return h;
    }

    CWnd m_parent;
    CTreeCtrl m_tree;
};

TEST_F(ItemGroupsTest, TheGroupsAreTheFirstTwoChildrenByPlaceAndLabel) {
    struct TCase {
        std::vector<std::u16string> children;
        int attributeGroup;  // index of the child that is the group, -1 for none
        int childGroup;
    };
    const TCase cases[] = {
        {{g_szAttributesLabel, g_szChildNodesLabel}, 0, 1},
        {{}, -1, -1},
        {{g_szAttributesLabel}, 0, -1},
        // The child group is the second child whatever the first one is.
        {{u"x=1", g_szChildNodesLabel}, -1, 1},
        // Group labels elsewhere do not make groups.
        {{g_szChildNodesLabel, g_szAttributesLabel}, -1, -1},
        {{g_szAttributesLabel, u"x", g_szChildNodesLabel}, 0, -1},
    };
    for (const TCase& c : cases) {
        const HTREEITEM hElement = ElementWith(c.children);
        SCOPED_TRACE(c.children.size());
        EXPECT_EQ(AttributeGroupOf(m_tree, hElement),
                  c.attributeGroup < 0 ? nullptr : Child(hElement, c.attributeGroup));
        EXPECT_EQ(ChildGroupOf(m_tree, hElement), c.childGroup < 0 ? nullptr : Child(hElement, c.childGroup));
        m_tree.DeleteItem(hElement);
    }
    // A null element has no groups (the control would answer the top level for it).
    ElementWith({g_szAttributesLabel, g_szChildNodesLabel});
    EXPECT_EQ(AttributeGroupOf(m_tree, nullptr), nullptr);
    EXPECT_EQ(ChildGroupOf(m_tree, nullptr), nullptr);
}

TEST_F(ItemGroupsTest, ANewElementGetsItsTwoGroupsInOrderAndTheyAreWritten) {
    const HTREEITEM hElement = ElementWith({});
    const HTREEITEM hChildGroup = InsertElementGroups(m_tree, hElement);
    ASSERT_NE(hChildGroup, nullptr);
    EXPECT_EQ(ChildGroupOf(m_tree, hElement), hChildGroup);
    EXPECT_EQ(m_tree.GetItemText(AttributeGroupOf(m_tree, hElement)), g_szAttributesLabel);
    EXPECT_EQ(ClassifyItem(m_tree, AttributeGroupOf(m_tree, hElement)), EItemRole::AttributeGroup);
    EXPECT_EQ(ClassifyItem(m_tree, hChildGroup), EItemRole::ChildGroup);
    EXPECT_EQ(m_tree.GetNextSiblingItem(hChildGroup), nullptr);
    EXPECT_TRUE(IsGroupLabel(g_szAttributesLabel));
    EXPECT_TRUE(IsGroupLabel(g_szChildNodesLabel));
    EXPECT_FALSE(IsGroupLabel(g_szValueLabel));
}

}  // namespace
