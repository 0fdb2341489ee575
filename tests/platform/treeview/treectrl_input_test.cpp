#include "tests/platform/treeview/treectrl_fixture.h"
#include "tests/support/fakelongwork.h"

#include "platform/core/services.h"
#include "tests/support/fakekeystate.h"

using ::testing::ElementsAre;

namespace {

struct InputTest : TreeFixture {
    HTREEITEM hA = nullptr, hA1 = nullptr, hA2 = nullptr, hB = nullptr;
    void SetUp() override {
        TreeFixture::SetUp();
        BuildTree();
    }
    // Separate from SetUp because the key test deletes all items and builds the tree again for
    // each case, which also renews the handles.
    void BuildTree() {
        hA = Add(u"a");
        hA1 = Add(u"a1", hA);
        hA2 = Add(u"a2", hA);
        hB = Add(u"b");
    }
};

TEST_F(InputTest, ClickOnALabelReportsTheClickThenMovesTheCaret) {
    tree.SelectItem(hB);
    TakeLog();
    Click(LabelCenter(hA));
    EXPECT_THAT(TakeLog(), ElementsAre("click", "selchanging mouse b*->a", "selchanged mouse b*->a"));
    EXPECT_EQ(DumpTree(tree), "a [caret selected]\n  a1\n  a2\nb\n");
}

TEST_F(InputTest, AnsweredClickOrRefusedChangeKeepsTheCaret) {
    tree.SelectItem(hB);
    // A nonzero answer to the click stops the default handling, so the log shows no caret
    // notification at all. A refused change still logs "selchanging", but no "selchanged" follows.
    tree.nClickResult = 1;
    TakeLog();
    Click(LabelCenter(hA));
    EXPECT_THAT(TakeLog(), ElementsAre("click"));
    tree.nClickResult = 0;
    tree.nSelChangingResult = 1;
    Click(LabelCenter(hA));
    EXPECT_EQ(tree.GetSelectedItem(), hB);
    Click(CPoint(100, 9));  // right of the label: no caret change
    EXPECT_THAT(TakeLog(), ElementsAre("click", "selchanging mouse b*->a", "click"));
}

TEST_F(InputTest, ButtonClicksAndDoubleClicksToggleExpansion) {
    Click(CPoint(9, 9));  // a's button
    EXPECT_EQ(tree.GetItemState(hA, TVIS_EXPANDED), TVIS_EXPANDED);
    EXPECT_EQ(tree.GetSelectedItem(), nullptr) << "a button click does not move the caret";
    // Sent without the presses and releases that surround a real double click, so no "click"
    // appears before "dblclk" in the log.
    Send(WM_LBUTTONDBLCLK, MK_LBUTTON, LabelCenter(hA));
    EXPECT_EQ(tree.GetItemState(hA, TVIS_EXPANDED), 0u);
    EXPECT_THAT(TakeLog(), ElementsAre("click", "expanding expand a", "expanded expand a", "dblclk",
                                       "expanding collapse a", "expanded collapse a"));
}

struct KeyCase {
    const char* pszStart;  // caret label before the key, or "" for none
    UINT nKey;
    const char* pszExpected;  // dump after the key
};

TEST_F(InputTest, KeysMoveTheCaretAndExpandOrCollapse) {
    const KeyCase cases[] = {
        {"", VK_DOWN, "a [caret selected]\n  a1\n  a2\nb\n"},
        {"a", VK_DOWN, "a\n  a1\n  a2\nb [caret selected]\n"},
        {"a", VK_RIGHT, "a [caret selected expanded]\n  a1\n  a2\nb\n"},
        {"a", VK_ADD, "a [caret selected expanded]\n  a1\n  a2\nb\n"},
        {"a", VK_MULTIPLY, "a [caret selected expanded]\n  a1\n  a2\nb\n"},
        {"b", VK_HOME, "a [caret selected]\n  a1\n  a2\nb\n"},
        {"a", VK_END, "a\n  a1\n  a2\nb [caret selected]\n"},
        {"b", VK_UP, "a [caret selected]\n  a1\n  a2\nb\n"},
        {"a1", VK_LEFT, "a [caret selected expanded]\n  a1\n  a2\nb\n"},
        {"a1", VK_DOWN, "a [expanded]\n  a1\n  a2 [caret selected]\nb\n"},
        {"a2", VK_BACK, "a [caret selected expanded]\n  a1\n  a2\nb\n"},
        {"b", VK_NEXT, "a\n  a1\n  a2\nb [caret selected]\n"},
    };
    for (const KeyCase& c : cases) {
        tree.DeleteAllItems();
        BuildTree();
        if (*c.pszStart) {
            for (HTREEITEM h : {hA, hA1, hA2, hB}) {
                if (Utf8ReplacingInvalid(tree.GetItemText(h)) == c.pszStart) tree.SelectItem(h);
            }
        }
        Key(c.nKey);
        EXPECT_EQ(DumpTree(tree), c.pszExpected) << c.pszStart << " key " << c.nKey;
    }
    // Left on an expanded item collapses it, then goes nowhere (it is at the top level).
    Key(VK_HOME);
    Key(VK_RIGHT);
    Key(VK_LEFT);
    EXPECT_EQ(DumpTree(tree), "a [caret selected]\n  a1\n  a2\nb\n");
    TakeLog();
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    EXPECT_THAT(TakeLog(), ElementsAre("expanding expand a", "expanded expand a", "selchanging keyboard a*->a1",
                                       "selchanged keyboard a*->a1"));
}

TEST_F(InputTest, TypingALetterFindsTheNextLabelStartingWithIt) {
    tree.SelectItem(hB);
    tree.SendMessage(WM_CHAR, u'A', 1);
    EXPECT_EQ(tree.GetSelectedItem(), hA);
    tree.SendMessage(WM_CHAR, u'z', 1);
    EXPECT_EQ(tree.GetSelectedItem(), hA);
    // The character that the keypad's * types after expanding finds nothing; a typed * does.
    const HTREEITEM hStar = tree.InsertItem(u"*star");
    Key(VK_MULTIPLY);
    tree.SendMessage(WM_CHAR, u'*', 1);
    EXPECT_EQ(tree.GetSelectedItem(), hA);
    tree.SendMessage(WM_CHAR, u'*', 1);
    EXPECT_EQ(tree.GetSelectedItem(), hStar);
}

// On a long tree the search for a typed character goes on between events; it still finds the
// match, and it ends without moving the caret once the caret has moved meanwhile.
TEST_F(InputTest, TypeToFindOnALongTreeGoesOnInSlicesUntilTheCaretMoves) {
    CFakeLongWork longWork;
    for (int i = 0; i < 300000; ++i) tree.InsertItem(u"item");
    const HTREEITEM hLast = tree.InsertItem(u"zeta");
    tree.SelectItem(hB);
    tree.SendMessage(WM_CHAR, u'z', 1);
    EXPECT_EQ(tree.GetSelectedItem(), hB) << "not found in the first slice";
    EXPECT_EQ(longWork.SlicedJobs(), 1u);
    longWork.RunAll();
    EXPECT_EQ(tree.GetSelectedItem(), hLast);

    tree.SelectItem(hB);
    tree.SendMessage(WM_CHAR, u'Z', 1);
    Key(VK_UP);
    longWork.RunAll();
    EXPECT_EQ(tree.GetSelectedItem(), hA) << "the arrow moved the caret; the search gave up";
}

TEST_F(InputTest, PressAndMoveBeyondTheThresholdStartsADrag) {
    const CPoint pt = LabelCenter(hB);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, pt);
    // Four pixels on either axis are still within the threshold; the fifth starts the drag. The
    // notification gives the point of the press, not the point reached by the move.
    Send(WM_MOUSEMOVE, MK_LBUTTON, pt + CPoint(4, -4));
    EXPECT_TRUE(TakeLog().empty()) << "within the threshold";
    Send(WM_MOUSEMOVE, MK_LBUTTON, pt + CPoint(5, 0));
    Send(WM_LBUTTONUP, 0, pt + CPoint(5, 0));
    EXPECT_THAT(TakeLog(), ElementsAre("begindrag b at " + std::to_string(pt.x) + "," + std::to_string(pt.y)));
    EXPECT_EQ(tree.GetSelectedItem(), nullptr) << "a drag is not a click";
    Send(WM_RBUTTONDOWN, MK_RBUTTON, pt);
    Send(WM_MOUSEMOVE, MK_RBUTTON, pt + CPoint(0, 8));
    EXPECT_THAT(TakeLog(), ElementsAre("beginrdrag b at " + std::to_string(pt.x) + "," + std::to_string(pt.y)));
    // Moves without the button, or away from an item's label and icon, start nothing.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, pt);
    // The key flags of the move say that no button is held, so the earlier press no longer counts.
    Send(WM_MOUSEMOVE, 0, pt + CPoint(10, 0));
    // This point is in the row of b but to the right of its label.
    Send(WM_LBUTTONDOWN, MK_LBUTTON, CPoint(150, 27));
    Send(WM_MOUSEMOVE, MK_LBUTTON, CPoint(160, 27));
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(InputTest, DisabledDragDropStopsLeftDragsOnly) {
    tree.ModifyStyle(0, TVS_DISABLEDRAGDROP);
    const CPoint pt = LabelCenter(hB);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, pt);
    Send(WM_MOUSEMOVE, MK_LBUTTON, pt + CPoint(10, 0));
    // As the left drag was never started, the release still counts as a click although the mouse
    // moved 10 pixels, and it moves the caret. In the log "-->b" is "-" for no old item followed
    // by the arrow.
    Send(WM_LBUTTONUP, 0, pt + CPoint(10, 0));
    Send(WM_RBUTTONDOWN, MK_RBUTTON, pt);
    Send(WM_MOUSEMOVE, MK_RBUTTON, pt + CPoint(10, 0));
    EXPECT_THAT(TakeLog(), ElementsAre("click", "selchanging mouse -->b", "selchanged mouse -->b",
                                       "beginrdrag b at " + std::to_string(pt.x) + "," + std::to_string(pt.y)));
}

TEST_F(InputTest, RightClickReportsRClickThenAsksForTheContextMenu) {
    const CPoint pt = LabelCenter(hB);
    Send(WM_RBUTTONDOWN, MK_RBUTTON, pt);
    Send(WM_RBUTTONUP, 0, pt);
    // The menu position is in screen coordinates: the client point plus the parent's origin of
    // 1000, 500, as the tree sits at the parent's top left corner.
    EXPECT_THAT(TakeLog(), ElementsAre("rclick", "contextmenu " + std::to_string(1000 + pt.x) + "," +
                                                     std::to_string(500 + pt.y) + " from tree"));
    // A nonzero answer to the right click suppresses the context-menu request.
    tree.nRClickResult = 1;
    Send(WM_RBUTTONDOWN, MK_RBUTTON, pt);
    Send(WM_RBUTTONUP, 0, pt);
    EXPECT_THAT(TakeLog(), ElementsAre("rclick"));
    // The control's own default passes WM_CONTEXTMENU to the parent.
    CTreeCtrl plain;
    ASSERT_TRUE(plain.Create(kStyle, CRect(0, 0, 50, 50), &parent, 6));
    plain.SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(-1, -1));
    EXPECT_EQ(parent.nContextMenus, 1);
}

TEST_F(InputTest, TheMenuKeyAndShiftF10AskForTheContextMenuFromTheKeyboard) {
    CFakeKeyState keys;
    PlatformServices services = GetPlatformServices();
    services.pKeyState = &keys;
    const PlatformServices before = InstallPlatformServices(services);
    tree.SelectItem(hB);
    TakeLog();
    const struct {
        UINT nKey;
        std::vector<UINT> vecHeld;
        bool bMenu;
    } cases[] = {
        {VK_APPS, {}, true},
        {VK_F10, {VK_SHIFT}, true},
        {VK_F10, {}, false},
        {VK_F10, {VK_SHIFT, VK_CONTROL}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nKey);
        for (UINT nHeld : c.vecHeld) keys.Hold(nHeld);
        tree.SendMessage(WM_KEYDOWN, c.nKey, 1);
        keys.ReleaseAll();
        const std::vector<std::string> expected = {"contextmenu -1,-1 from tree"};
        EXPECT_EQ(TakeLog(), c.bMenu ? expected : std::vector<std::string>{});
    }
    EXPECT_EQ(tree.GetSelectedItem(), hB);
    InstallPlatformServices(before);
}

TEST_F(InputTest, SecondClickOnTheCaretLabelStartsAnEditUnlessADoubleClickFollows) {
    // The first click only sets the caret. The second finds the caret already on b and asks for
    // the edit.
    Click(LabelCenter(hB));
    Click(LabelCenter(hB));
    EXPECT_EQ(tree.GetEditControl(), nullptr) << "the edit waits for posted messages";
    PumpPostedMessages();
    ASSERT_NE(tree.GetEditControl(), nullptr);
    // TRUE cancels the edit. The caret stays on b, so from here a single click is enough to ask
    // for an edit again.
    tree.EndEditLabelNow(TRUE);
    Click(LabelCenter(hB));
    // Arrives before the posted message is handled and withdraws the pending edit.
    Send(WM_LBUTTONDBLCLK, MK_LBUTTON, LabelCenter(hB));
    PumpPostedMessages();
    EXPECT_EQ(tree.GetEditControl(), nullptr);
    // A second click followed by a loss of focus (a key that opens a message box) edits nothing.
    Click(LabelCenter(hB));
    parent.SetFocus();
    PumpPostedMessages();
    EXPECT_EQ(tree.GetEditControl(), nullptr);
    // Without the style the same click on the caret label starts nothing, even after pumping.
    tree.ModifyStyle(TVS_EDITLABELS, 0);
    Click(LabelCenter(hB));
    PumpPostedMessages();
    EXPECT_EQ(tree.GetEditControl(), nullptr);
}

TEST_F(InputTest, FocusChangesAreReported) {
    // Focus entries are logged only on request, so this has to be set before the first focus
    // change.
    tree.bLogFocus = true;
    tree.SetFocus();
    parent.SetFocus();
    EXPECT_THAT(TakeLog(), ElementsAre("setfocus", "killfocus"));
}

}  // namespace
