// Drag and drop, driven by mouse messages: drop hints and cursors, drops above, below and as a
// child, copy and move, the right-drag menu, the ways a drag ends, auto-expand and auto-scroll.
#include "tests/treectrl/edittree_fixture.h"

namespace {

// C is a leaf at the very end, which makes it a handy item to drag: wherever it lands, its line in
// the dump moves.
constexpr const char* kTree =
    "A\n"
    "  A1\n"
    "  A2\n"
    "B\n"
    "C\n";

using EDropHint = CEditTreeCtrl::EDropHint;

struct DragDropTest : EditTreeFixture {
    // The base set-up has to come first, since Build fills the tree it prepares.
    void SetUp() override {
        EditTreeFixture::SetUp();
        Build(kTree);
    }
    // Looks the cursor up by hint and then by whether Ctrl is held. at() throws for a hint without
    // an entry, so a gap in the table fails the test.
    HCURSOR DropCursor(EDropHint hint, bool bCtrl) const { return CTestTree::DropCursors().at(hint).at(bCtrl); }
};

// Each point is tried within one drag of C. The hint found and the hint shown differ in the last
// case alone: over C itself the place counts as above, but the checks refuse the drop and the
// cursor says so.
TEST_F(DragDropTest, HintFollowsTheCursorsPlaceInARow) {
    // The middle line belongs to the upper half: with rows 18 pixels high, an offset of 9 is still
    // above and 10 is below. Right of the label means child, while the indent and the expand
    // button give no drop.
    const struct {
        const char* pszName;
        CPoint pt;
        EDropHint foundHint;
        EDropHint shownHint;    // after the checks: the cursor shows this one
        const char* pszTarget;  // null: no item under the cursor
    } kCases[] = {
        {"upper half", UpperHalf(Item("A1")), CEditTreeCtrl::DROP_ABOVE, CEditTreeCtrl::DROP_ABOVE, "A1"},
        {"exact middle",
         {LabelCentre(Item("A1")).x, Row(Item("A1")).top + Row(Item("A1")).Height() / 2},
         CEditTreeCtrl::DROP_ABOVE,
         CEditTreeCtrl::DROP_ABOVE,
         "A1"},
        {"just below the middle",
         {LabelCentre(Item("A1")).x, Row(Item("A1")).top + Row(Item("A1")).Height() / 2 + 1},
         CEditTreeCtrl::DROP_BELOW,
         CEditTreeCtrl::DROP_BELOW,
         "A1"},
        {"lower half", LowerHalf(Item("B")), CEditTreeCtrl::DROP_BELOW, CEditTreeCtrl::DROP_BELOW, "B"},
        {"right of the label", RightOfLabel(Item("A2")), CEditTreeCtrl::DROP_CHILD, CEditTreeCtrl::DROP_CHILD, "A2"},
        {"indent", Indent(Item("A2")), CEditTreeCtrl::DROP_NONE, CEditTreeCtrl::DROP_NONE, "A2"},
        {"expand button",
         {Row(Item("A")).left + 9, LabelCentre(Item("A")).y},
         CEditTreeCtrl::DROP_NONE,
         CEditTreeCtrl::DROP_NONE,
         "A"},
        {"blank area below the items", BlankBelow(), CEditTreeCtrl::DROP_BELOW, CEditTreeCtrl::DROP_BELOW, nullptr},
        {"the dragged item itself", UpperHalf(Item("C")), CEditTreeCtrl::DROP_ABOVE, CEditTreeCtrl::DROP_NONE, "C"},
    };
    StartDrag(Item("C"));
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszName);
        MoveTo(c.pt);
        const CDragData* pDrag = tree.GetDragData();
        // The lines below read through the pointer, so a drag that ended early must stop the test
        // here.
        ASSERT_NE(pDrag, nullptr);
        EXPECT_EQ(pDrag->GetDropHint(), c.foundHint);
        EXPECT_EQ(pDrag->GetDropItem(), c.pszTarget ? Item(c.pszTarget) : nullptr);
        EXPECT_EQ(GetCursor(), DropCursor(c.shownHint, false));
        // For the blank area there is no item to compare the highlight with, so it is left
        // unchecked.
        if (c.pszTarget) {
            EXPECT_EQ(tree.GetDropHilightItem(), Item(c.pszTarget));
        }
    }
    Key(VK_ESCAPE);
}

// An item can't go beside or into its own subtree. The loop takes in A itself as well as its
// children, and the release at the end shows that the refusal holds for the drop and not just for
// the cursor.
TEST_F(DragDropTest, DescendantsOfTheDraggedItemRefuseTheDrop) {
    StartDrag(Item("A"));
    for (const char* pszLabel : {"A", "A1", "A2"}) {
        SCOPED_TRACE(pszLabel);
        MoveTo(LowerHalf(Item(pszLabel)));
        EXPECT_EQ(GetCursor(), DropCursor(CEditTreeCtrl::DROP_NONE, false));
    }
    Release(LowerHalf(Item("A2")));
    EXPECT_EQ(Dump(), "A [caret selected expanded]\n  A1\n  A2\nB\nC\n");
}

// The dump also shows what happens to expansion: a new parent is opened, as A2 is when it receives
// C, while the moved A arrives collapsed. Its children are still listed, since the dump includes
// collapsed branches.
TEST_F(DragDropTest, LeftDropMovesOrCopiesTheSubtreeToThePlaceShown) {
    const struct {
        const char* pszName;
        const char* pszDragged;
        CPoint (EditTreeFixture::*place)(HTREEITEM) const;
        const char* pszTarget;
        bool bCtrl;
        const char* pszDump;
    } kCases[] = {
        {"above a first child", "C", &EditTreeFixture::UpperHalf, "A1", false,
         "A [expanded]\n  C [caret selected]\n  A1\n  A2\nB\n"},
        {"below an item", "C", &EditTreeFixture::LowerHalf, "A1", false,
         "A [expanded]\n  A1\n  C [caret selected]\n  A2\nB\n"},
        {"as a child", "C", &EditTreeFixture::RightOfLabel, "A2", false,
         "A [expanded]\n  A1\n  A2 [expanded]\n    C [caret selected]\nB\n"},
        {"above the first top-level item", "B", &EditTreeFixture::UpperHalf, "A", false,
         "B [caret selected]\nA [expanded]\n  A1\n  A2\nC\n"},
        {"a subtree below another item", "A", &EditTreeFixture::LowerHalf, "B", false,
         "B\nA [caret selected]\n  A1\n  A2\nC\n"},
        {"a copy with Ctrl", "A1", &EditTreeFixture::LowerHalf, "C", true,
         "A [expanded]\n  A1\n  A2\nB\nC\nA1 [caret selected]\n"},
        {"onto the indent: nothing", "C", &EditTreeFixture::Indent, "A1", false,
         "A [expanded]\n  A1\n  A2\nB\nC [caret selected]\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszName);
        // Items are made anew for each case, so handles are looked up by label after Build and
        // never kept from one round to the next.
        tree.DeleteAllItems();
        Build(kTree);
        StartDrag(Item(c.pszDragged));
        const CPoint pt = (this->*c.place)(Item(c.pszTarget));
        MoveTo(pt);
        // Ctrl goes down after the last move, so this case shows that copy or move is decided by
        // the keys at the release.
        if (c.bCtrl) platform.keys.Hold(VK_CONTROL);
        Release(pt);
        // Without this, Ctrl would still be held in the case after the copy and turn it into a
        // copy too.
        platform.keys.ReleaseAll();
        EXPECT_EQ(tree.GetDragData(), nullptr);
        EXPECT_EQ(Dump(), c.pszDump);
    }
}

TEST_F(DragDropTest, DropOnTheBlankAreaAppendsAtTheTopLevel) {
    // With no item under the cursor the drop goes to the end of the top level, so A1 leaves its
    // parent and lands after C.
    Drag(Item("A1"), BlankBelow());
    EXPECT_EQ(Dump(), "A [expanded]\n  A2\nB\nC\nA1 [caret selected]\n");
    // The last top-level item dropped there keeps its place.
    Drag(Item("A1"), BlankBelow());
    EXPECT_EQ(Dump(), "A [expanded]\n  A2\nB\nC\nA1 [caret selected]\n");
}

TEST_F(DragDropTest, MoveIsACopyFollowedByDeletionOfTheSource) {
    // Kept to compare with the handle of A after the move.
    const HTREEITEM hOldA = Item("A");
    TakeLog();
    Drag(hOldA, LowerHalf(Item("C")));
    // The first change of selection comes from the start of the drag, the second from selecting
    // the new A. No deletion is logged, although the old A has left the tree.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"CanDragItem A", "selchanged A", "selchanged A"}));
    EXPECT_NE(Item("A"), hOldA);  // the moved items are new items
    EXPECT_EQ(Dump(), "B\nC\nA [caret selected]\n  A1\n  A2\n");
    // The source is kept for undo and reported deleted when the history lets it go.
    tree.GetEditHistory().Clear();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"delete A", "delete A1", "delete A2"}));
}

// Images, item data, height, overlay and state image are carried over. Bold, cut, expanded and
// drop highlight are not.
TEST_F(DragDropTest, CopyKeepsAttributesButNotTheTransientStates) {
    const HTREEITEM hA = Item("A");
    const HTREEITEM hA2 = Item("A2");
    tree.SetItemImage(hA, 3, 4);
    tree.SetItemData(hA, 0x1234);
    // The first argument holds the bits to set and the second the bits that may change. Overlay 2
    // is 0x200 and state image 1 is 0x1000, so the copy is expected to keep 0x1200.
    tree.SetItemState(hA, INDEXTOOVERLAYMASK(2) | INDEXTOSTATEIMAGEMASK(1) | TVIS_BOLD | TVIS_CUT,
                      TVIS_OVERLAYMASK | TVIS_STATEIMAGEMASK | TVIS_BOLD | TVIS_CUT);
    TVITEM tall;
    // The mask names the height alone, so the other fields of the structure are ignored and A2
    // keeps its label and state.
    tall.mask = TVIF_INTEGRAL;
    tall.hItem = hA2;
    tall.iIntegral = 2;
    tree.SetItem(&tall);
    tree.SetItemData(hA2, 77);
    StartDrag(hA);
    // The point is worked out after A2 has become two rows tall, as that pushes B and C down.
    MoveTo(LowerHalf(Item("C")));
    platform.keys.Hold(VK_CONTROL);
    Release(LowerHalf(Item("C")));
    // Two items are now labelled A, so the copy is found through the selection, which the drop
    // moves to it.
    const HTREEITEM hCopy = tree.GetSelectedItem();
    ASSERT_NE(hCopy, hA);
    // The first child of the copy is A1, and its next sibling is the copied A2.
    const HTREEITEM hCopyA2 = tree.GetNextSiblingItem(tree.GetChildItem(hCopy));
    const auto read = [this](HTREEITEM h) {
        TVITEM item;
        item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE | TVIF_INTEGRAL;
        item.hItem = h;
        // GetItem returns the state bits named here; 0xFFFF asks for the full range, so a bit that
        // should be clear is seen if it is set.
        item.stateMask = 0xFFFF;
        EXPECT_TRUE(tree.GetItem(&item));
        return item;
    };
    const TVITEM copy = read(hCopy);
    EXPECT_EQ(copy.iImage, 3);
    EXPECT_EQ(copy.iSelectedImage, 4);
    EXPECT_EQ(copy.lParam, 0x1234);
    EXPECT_EQ(copy.state & (TVIS_OVERLAYMASK | TVIS_STATEIMAGEMASK), INDEXTOOVERLAYMASK(2) | INDEXTOSTATEIMAGEMASK(1));
    EXPECT_EQ(copy.state & (TVIS_BOLD | TVIS_CUT | TVIS_EXPANDED | TVIS_DROPHILITED), 0u);
    EXPECT_EQ(read(hCopyA2).iIntegral, 2);
    EXPECT_EQ(read(hCopyA2).lParam, 77);
    EXPECT_EQ(DumpSubtree(tree, hCopy), "A [caret selected]\n  A1\n  A2\n");  // collapsed
    // The source keeps both bits, so they were left out of the copy and not cleared on the
    // original.
    EXPECT_EQ(read(hA).state & (TVIS_BOLD | TVIS_CUT), TVIS_BOLD | TVIS_CUT);
}

// The default entry follows Ctrl: Move without it, Copy with it. The result follows the chosen
// command.
TEST_F(DragDropTest, RightDragAsksWhatToDoWithTheRightDefault) {
    const struct {
        const char* pszName;
        bool bCtrl;
        UINT nChoice;
        const char* pszMenu;
        const char* pszDump;
    } kCases[] = {
        {"move", false, CEditTreeCtrl::ID_DROP_MOVE, "Copy Here [15]\nMove Here [16] (default)\n-----\nCancel [17]\n",
         "A [expanded]\n  A1\n  C [caret selected]\n  A2\nB\n"},
        {"copy with Ctrl", true, CEditTreeCtrl::ID_DROP_COPY,
         "Copy Here [15] (default)\nMove Here [16]\n-----\nCancel [17]\n",
         "A [expanded]\n  A1\n  C [caret selected]\n  A2\nB\nC\n"},
        {"cancel", false, CEditTreeCtrl::ID_DROP_CANCEL,
         "Copy Here [15]\nMove Here [16] (default)\n-----\nCancel [17]\n",
         "A [expanded]\n  A1\n  A2\nB\nC [caret selected]\n"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.pszName);
        tree.DeleteAllItems();
        Build(kTree);
        StartDrag(Item("C"), true);
        MoveTo(LowerHalf(Item("A1")), true);
        platform.menus.Choose(c.nChoice);
        // As with a left drag, the key is pressed after the last move, so the menu's default
        // reflects the state at the release.
        if (c.bCtrl) platform.keys.Hold(VK_CONTROL);
        Release(LowerHalf(Item("A1")), true);
        // Ctrl is up again before the command is handled below, so the copy comes from the menu
        // choice and not from the key.
        platform.keys.ReleaseAll();
        EXPECT_NE(tree.GetDragData(), nullptr);  // until the menu's command arrives
        Pump();
        EXPECT_EQ(tree.GetDragData(), nullptr);
        EXPECT_EQ(platform.menus.Shown().back().dump, c.pszMenu);
        EXPECT_EQ(Dump(), c.pszDump);
    }
}

// A1 is a child of the dragged A, so there is no valid drop to ask about.
TEST_F(DragDropTest, RightDragWhereNothingCanBeDroppedEndsWithoutAMenu) {
    StartDrag(Item("A"), true);
    MoveTo(LowerHalf(Item("A1")), true);
    Release(LowerHalf(Item("A1")), true);
    // Delivers whatever the release may have posted, so that the checks below see the final state.
    Pump();
    EXPECT_EQ(tree.GetDragData(), nullptr);
    EXPECT_TRUE(platform.menus.Shown().empty());
}

// Closing the menu is not the same as choosing Cancel: no command arrives, and the drag stays open
// until a later drop or Escape ends it.
TEST_F(DragDropTest, DropMenuClosedWithoutAChoiceKeepsTheDragAlive) {
    StartDrag(Item("C"), true);
    MoveTo(LowerHalf(Item("A1")), true);
    platform.menus.CloseWithoutChoice();
    Release(LowerHalf(Item("A1")), true);
    Pump();
    ASSERT_NE(tree.GetDragData(), nullptr);
    // The capture has to stay as well, or moves outside the control would no longer reach the
    // drag.
    EXPECT_EQ(CWnd::GetCapture(), &tree);
    // Later moves keep following the cursor, and the next release asks again.
    MoveTo(UpperHalf(Item("B")));
    EXPECT_EQ(tree.GetDropHilightItem(), Item("B"));
    platform.menus.Choose(CEditTreeCtrl::ID_DROP_MOVE);
    Release(UpperHalf(Item("B")), true);
    Pump();
    // Two menus mean that both releases asked, the first one closed and the second answered with
    // Move.
    EXPECT_EQ(platform.menus.Shown().size(), 2u);
    EXPECT_EQ(Dump(), "A [expanded]\n  A1\n  A2\nC [caret selected]\nB\n");
}

TEST_F(DragDropTest, EscapeEndsADragLeftOpenByTheDropMenu) {
    StartDrag(Item("C"), true);
    MoveTo(LowerHalf(Item("A1")), true);
    platform.menus.CloseWithoutChoice();
    Release(LowerHalf(Item("A1")), true);
    Pump();
    // The key must be reported as consumed, which shows that the tree took Escape for the open
    // drag.
    EXPECT_TRUE(Key(VK_ESCAPE));
    EXPECT_EQ(tree.GetDragData(), nullptr);
    EXPECT_EQ(Dump(), "A [expanded]\n  A1\n  A2\nB\nC [caret selected]\n");
}

// Each way of ending must leave no capture, highlight, drag image or special cursor behind, and
// the tree in its old order. C stays current, since the start of the drag made it so.
TEST_F(DragDropTest, EndingADragPutsEverythingBack) {
    const struct {
        const char* pszName;
        // A plain function pointer can't hold captured variables, so each ending receives the test
        // as its argument.
        void (*end)(DragDropTest&);
    } kEndings[] = {
        {"Escape", [](DragDropTest& t) { EXPECT_TRUE(t.Key(VK_ESCAPE)); }},
        {"right click",
         [](DragDropTest& t) {
             // The left button is still down from the drag, so its flag accompanies both
             // right-button messages.
             t.Mouse(WM_RBUTTONDOWN, t.LowerHalf(t.Item("A1")), MK_LBUTTON | MK_RBUTTON);
             t.Mouse(WM_RBUTTONUP, t.LowerHalf(t.Item("A1")), MK_LBUTTON);
             t.Pump();
         }},
        {"release outside the control",
         [](DragDropTest& t) {
             // A negative x lies left of the client area; the message reaches the tree as it would
             // under mouse capture.
             t.Release({-40, 300});
         }},
    };
    const HCURSOR hArrow = LoadStandardCursor(IDC_ARROW);
    for (const auto& ending : kEndings) {
        SCOPED_TRACE(ending.pszName);
        tree.DeleteAllItems();
        Build(kTree);
        // Empties the recorded calls, so that the last call checked below belongs to this round.
        platform.dragImage.Clear();
        StartDrag(Item("C"));
        MoveTo(LowerHalf(Item("A1")));
        EXPECT_EQ(CWnd::GetCapture(), &tree);
        // Makes sure the cursor did change, as otherwise finding the arrow afterwards would prove
        // nothing.
        EXPECT_NE(GetCursor(), hArrow);
        ending.end(*this);
        EXPECT_EQ(tree.GetDragData(), nullptr);
        EXPECT_EQ(CWnd::GetCapture(), nullptr);
        EXPECT_EQ(GetCursor(), hArrow);
        EXPECT_EQ(tree.GetDropHilightItem(), nullptr);
        EXPECT_FALSE(GetDragImageState().bDragging);
        EXPECT_EQ(platform.dragImage.Calls().back(), "end");
        EXPECT_TRUE(platform.menus.Shown().empty());  // the right click opened no context menu
        EXPECT_EQ(Dump(), "A [expanded]\n  A1\n  A2\nB\nC [caret selected]\n");
    }
}

TEST_F(DragDropTest, DragStartShowsTheImageCapturesAndMakesTheItemCurrent) {
    // Another item is current at first, so B can have become current only through the drag.
    tree.SelectItem(Item("A1"));
    StartDrag(Item("B"));
    EXPECT_EQ(tree.GetSelectedItem(), Item("B"));
    EXPECT_EQ(CWnd::GetCapture(), &tree);
    EXPECT_TRUE(GetDragImageState().bDragging);
    EXPECT_TRUE(GetDragImageState().bVisible);
    EXPECT_EQ(GetDragImageState().pWndLock, &tree);
    Key(VK_ESCAPE);
}

TEST_F(DragDropTest, RefusedDragStartsNothing) {
    tree.refused = {"CanDragItem"};
    const CPoint pt = LabelCentre(Item("B"));
    // Press and move are sent singly, with the same six pixels that start a drag elsewhere, so the
    // hook's refusal is what keeps it from starting.
    Mouse(WM_LBUTTONDOWN, pt, MK_LBUTTON);
    MoveTo({pt.x + 6, pt.y});
    EXPECT_EQ(tree.GetDragData(), nullptr);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(DragDropTest, RefusedDropShowsTheNoDropCursorAndDropsNothing) {
    // One item is refused as a target first; further down the hook refuses outright, and even the
    // blank area takes no drop.
    tree.hNoDropTarget = Item("A1");
    StartDrag(Item("C"));
    MoveTo(LowerHalf(Item("A1")));
    EXPECT_EQ(GetCursor(), DropCursor(CEditTreeCtrl::DROP_NONE, false));
    Release(LowerHalf(Item("A1")));
    EXPECT_EQ(Dump(), "A [expanded]\n  A1\n  A2\nB\nC [caret selected]\n");
    tree.refused = {"CanDropItem"};
    Drag(Item("C"), BlankBelow());
    EXPECT_EQ(Dump(), "A [expanded]\n  A1\n  A2\nB\nC [caret selected]\n");
}

TEST_F(DragDropTest, CtrlChangesTheCursorAtTheNextMoveOnly) {
    StartDrag(Item("C"));
    MoveTo(LowerHalf(Item("A1")));
    EXPECT_EQ(GetCursor(), DropCursor(CEditTreeCtrl::DROP_BELOW, false));
    platform.keys.Hold(VK_CONTROL);
    // Pressing a key sends no mouse message, so the cursor stays as it was until the next move.
    EXPECT_EQ(GetCursor(), DropCursor(CEditTreeCtrl::DROP_BELOW, false));
    // The point is the same as before, so the change of cursor is due to Ctrl alone.
    MoveTo(LowerHalf(Item("A1")));
    EXPECT_EQ(GetCursor(), DropCursor(CEditTreeCtrl::DROP_BELOW, true));
    platform.keys.ReleaseAll();
    Key(VK_ESCAPE);
}

TEST_F(DragDropTest, ItemUnderAMovingCursorExpandsAtTheSixteenthMove) {
    // Build leaves A expanded, so it has to be closed before the hover can open it.
    tree.Expand(Item("A"), TVE_COLLAPSE);
    StartDrag(Item("C"));
    // Looks the row up again for each move; a null label stands for the blank area.
    const auto moves = [this](const char* pszLabel, int nMoves) {
        for (int i = 0; i < nMoves; ++i) MoveTo(pszLabel ? UpperHalf(Item(pszLabel)) : BlankBelow());
    };
    const auto expanded = [this] { return tree.GetItemState(Item("A"), TVIS_EXPANDED) != 0; };
    moves("A", 15);
    EXPECT_FALSE(expanded());
    moves("A", 1);
    EXPECT_TRUE(expanded());
    // Another item or blank space between moves starts the count again.
    for (const char* pszBetween : {"B", static_cast<const char*>(nullptr)}) {
        tree.Expand(Item("A"), TVE_COLLAPSE);
        moves("A", 10);
        moves(pszBetween, 1);
        // By now A has had 10 + 15 = 25 moves, well over 16, yet it stays closed because the count
        // began again after the interruption. One more move makes 16 in a row.
        moves("A", 15);
        EXPECT_FALSE(expanded());
        moves("A", 1);
        EXPECT_TRUE(expanded());
    }
    Key(VK_ESCAPE);
}

TEST_F(DragDropTest, HoveringOverTheFirstOrLastRowInViewScrollsOneRowPerMove) {
    tree.DeleteAllItems();
    // Fifteen rows, rowa to rowo, are more than the view holds, which leaves room to scroll.
    for (int i = 0; i < 15; ++i) tree.InsertItem(u"row" + std::u16string(1, static_cast<char16_t>(u'a' + i)));
    // The points below rely on this: with ten rows in view, the last one has index 9.
    ASSERT_EQ(tree.GetVisibleCount(), 10u);
    StartDrag(Item("rowa"));
    // Rows are 18 pixels high, so the last visible row starts at 9 * 18 = 162 and the point lies
    // at y = 166, four pixels into it.
    const CPoint ptLastRow{40, 9 * 18 + 4};
    const CPoint ptFirstRow{40, 4};
    MoveTo(ptLastRow);
    EXPECT_EQ(tree.GetFirstVisibleItem(), Item("rowb"));
    // The same point again: the cursor need not change place, as each move message scrolls by one
    // row.
    MoveTo(ptLastRow);
    EXPECT_EQ(tree.GetFirstVisibleItem(), Item("rowc"));
    // The first visible row scrolls the other way, from rowc back to rowb.
    MoveTo(ptFirstRow);
    EXPECT_EQ(tree.GetFirstVisibleItem(), Item("rowb"));
    Key(VK_ESCAPE);
}

TEST_F(DragDropTest, DestroyingTheControlDuringADragEndsIt) {
    StartDrag(Item("C"));
    MoveTo(LowerHalf(Item("A1")));
    // The window goes away with the button still down and no release or Escape sent, so its
    // destruction has to give back the capture and end the drag image.
    tree.DestroyWindow();
    EXPECT_EQ(tree.GetDragData(), nullptr);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_FALSE(GetDragImageState().bDragging);
}

}  // namespace
