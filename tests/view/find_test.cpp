// Find: items found by their labels in display order over the whole tree, collapsed branches
// included, with the case and whole-label rules, wrapping at the ends; the find bar, F3 and
// Shift+F3; what the status bar says.
#include "tests/view/viewtest_fixture.h"

#include "platform/core/cmdids.h"
#include "view/treefind.h"
#include "view/viewcommands.h"

namespace {

// The tests search a small tree made from this document. One drives TTreeFind directly through
// Run, feeding each match back in as the next starting point, and compares the labels with a
// table. The other two go through the view, by FindItem and then by the find bar and keys, and
// check selection, expansion, status text and focus. The matches of "alpha" lie at different
// depths and differ in case, so order and case rules show in the results. The literal is split
// after \x9F because a following "e" would be read as another hex digit of the escape.
constexpr char kDoc[] =
    "<r>"
    "<item name=\"alpha\"/>"
    "<Item>Alpha beta</Item>"
    "<sub><item>ALPHA</item><other>Stra\xC3\x9F"
    "e</other></sub>"
    "</r>";

class FindTest : public ViewTest {
protected:
    // The labels of the successive matches from the top, each marked "(wrapped)" when it was found
    // after passing an end.
    std::vector<std::string> Run(const TFindRequest& request, bool bForward, int nTimes) {
        Select(nullptr);
        std::vector<std::string> found;
        // Null stands for no starting item: a forward search then begins at the first match and a
        // backward one at the last, neither counted as wrapped.
        HTREEITEM hFrom = nullptr;
        const TTreeFind find(Tree(), request);
        for (int i = 0; i < nTimes; ++i) {
            const TTreeFind::TResult result = bForward ? find.Next(hFrom) : find.Previous(hFrom);
            found.push_back(result.hItem ? Utf8ReplacingInvalid(Tree().GetItemText(result.hItem)) +
                                               (result.bWrapped ? " (wrapped)" : "")
                                         : "(none)");
            // The finder is const and keeps no position, so the walk lives here. After "(none)"
            // this is null again and a further round would start afresh.
            hFrom = result.hItem;
        }
        return found;
    }
    bool IsExpanded(HTREEITEM h) const { return Tree().GetItemState(h, TVIS_EXPANDED) != 0; }
};

TEST_F(FindTest, MatchesInDisplayOrderWithTheCaseAndWholeLabelRules) {
    using Found = std::vector<std::string>;
    // The length of found also sets how many searches run, so a final "(wrapped)" entry proves
    // that no further match lies before the end. With a single match, the second search passes the
    // end and returns to the same item.
    struct Case {
        const char* name;
        TFindRequest request;
        bool bForward;
        Found found;
    };
    // A request holds the text, then the match-case flag, then the whole-label flag. "ITEM" as a
    // whole label finds "item" but not "item=ALPHA", since the value belongs to the label.
    // "STRASSE" has seven letters and the label's word six, so folding has to turn one letter into
    // two.
    const Case cases[] = {
        {"anywhere in a label, without regard to case",
         {u"alpha", false, false},
         true,
         {"name=alpha", "Item=Alpha beta", "item=ALPHA", "name=alpha (wrapped)"}},
        {"backwards from the end",
         {u"alpha", false, false},
         false,
         {"item=ALPHA", "Item=Alpha beta", "name=alpha", "item=ALPHA (wrapped)"}},
        {"matching case", {u"Alpha", true, false}, true, {"Item=Alpha beta", "Item=Alpha beta (wrapped)"}},
        {"the whole label", {u"ITEM", false, true}, true, {"item", "item (wrapped)"}},
        {"the whole label matching case", {u"item=ALPHA", true, true}, true, {"item=ALPHA", "item=ALPHA (wrapped)"}},
        {"full case folding",
         {u"STRASSE", false, false},
         true,
         {"other=Stra\xC3\x9F"
          "e"}},
        {"names and values", {u"e=a", false, false}, true, {"name=alpha", "name=alpha (wrapped)"}},
        {"group items are not found", {u"Attributes", false, false}, true, {"(none)"}},
        {"nothing", {u"zzz", false, false}, true, {"(none)"}},
    };
    ASSERT_NE(Open(kDoc), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(c.request, c.bForward, static_cast<int>(c.found.size())), c.found);
    }
}

TEST_F(FindTest, AMatchIsExpandedIntoViewSelectedAndTheRestStaysCollapsed) {
    ASSERT_NE(Open(kDoc), nullptr);
    // The root must start collapsed, or the expanded ancestors checked below would prove nothing
    // about the search.
    ASSERT_FALSE(IsExpanded(Tree().GetRootItem()));
    // Whole label without case: "item=alpha" passes over "item" and "Item=Alpha beta" and reaches
    // the match inside "sub".
    const HTREEITEM hFound = View().FindItem({u"item=alpha", false, true}, true);
    ASSERT_EQ(hFound, Item("item=ALPHA"));
    EXPECT_EQ(Tree().GetSelectedItem(), hFound);
    for (HTREEITEM h = Tree().GetParentItem(hFound); h; h = Tree().GetParentItem(h)) EXPECT_TRUE(IsExpanded(h));
    EXPECT_FALSE(IsExpanded(Item("item"))) << "the first element's groups stay collapsed";
    EXPECT_FALSE(IsExpanded(Tree().GetChildItem(Tree().GetRootItem()))) << "the root's attributes stay collapsed";
    RECT rc{};
    EXPECT_TRUE(Tree().GetItemRect(hFound, &rc, TRUE)) << "scrolled into view";
    // This match was reached without wrapping, so no notice is left.
    EXPECT_EQ(Utf8ReplacingInvalid(View().GetStatusText()), "");
}

TEST_F(FindTest, TheFindBarF3AndShiftF3AndTheStatusBar) {
    ASSERT_NE(Open(kDoc), nullptr);
    ASSERT_TRUE(Key(VK_F3)) << "F3 without a text opens the bar";
    EXPECT_TRUE(m_platform.findBar.IsOpen());
    EXPECT_EQ(m_platform.findBar.GetOwner(), &View());
    EXPECT_TRUE(Tree().GetStyle() & TVS_SHOWSELALWAYS) << "the match shows while the bar has the keyboard";

    m_platform.findBar.Press({u"alpha", false, false});
    EXPECT_EQ(Utf8ReplacingInvalid(Tree().GetItemText(Tree().GetSelectedItem())), "name=alpha");
    ASSERT_TRUE(Key(VK_F3));
    EXPECT_EQ(Utf8ReplacingInvalid(Tree().GetItemText(Tree().GetSelectedItem())), "Item=Alpha beta");
    // The third argument of Key is Shift and the second Ctrl, as in the Ctrl+F further down.
    ASSERT_TRUE(Key(VK_F3, false, true));
    EXPECT_EQ(Utf8ReplacingInvalid(Tree().GetItemText(Tree().GetSelectedItem())), "name=alpha");
    // From the first match, a step back passes the top and lands on the last; the F3 after it
    // crosses the end the other way, so both notices are covered.
    ASSERT_TRUE(Key(VK_F3, false, true));
    EXPECT_EQ(Utf8ReplacingInvalid(Tree().GetItemText(Tree().GetSelectedItem())), "item=ALPHA");
    EXPECT_EQ(Utf8ReplacingInvalid(View().GetStatusText()), "Passed the top of the tree; continued from the end");
    ASSERT_TRUE(Key(VK_F3));
    EXPECT_EQ(Utf8ReplacingInvalid(Tree().GetItemText(Tree().GetSelectedItem())), "name=alpha");
    EXPECT_EQ(Utf8ReplacingInvalid(View().GetStatusText()), "Passed the end of the tree; continued from the top");

    // A failed search still replaces the remembered text, which the reopened bar shows below.
    m_platform.findBar.Press({u"nowhere", false, false});
    EXPECT_EQ(Utf8ReplacingInvalid(Tree().GetItemText(Tree().GetSelectedItem())), "name=alpha") << "the caret stays";
    EXPECT_EQ(Utf8ReplacingInvalid(View().GetStatusText()), "Cannot find \"nowhere\"");
    EXPECT_TRUE(TakeMessages().empty()) << "no message box";

    ASSERT_TRUE(Key('F', true));
    EXPECT_EQ(Utf8ReplacingInvalid(m_platform.findBar.GetShownRequest().text), "nowhere")
        << "the bar opens with the last text";
    m_platform.findBar.Escape();
    EXPECT_FALSE(View().IsFindBarOpen());
    // The style was seen set while the bar was open; closing has to remove it as well as hand the
    // focus back to the tree.
    EXPECT_FALSE(Tree().GetStyle() & TVS_SHOWSELALWAYS);
    EXPECT_EQ(CWnd::GetFocus(), &Tree());
}

}  // namespace
