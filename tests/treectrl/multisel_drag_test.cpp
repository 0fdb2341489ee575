// Dragging the selection: what a drop does in each hint with copy and move, which targets are
// refused, what the drag carries when it starts, and how selected items are drawn meanwhile.
#include "tests/treectrl/multisel_fixture.h"

#include "platform/core/cursors.h"
#include "platform/draw/syscolors.h"

#include <map>
#include <memory>
#include <string>

namespace {

// T is the drop target. Its child T1 makes a drop below T, which lands after the whole subtree,
// differ in the dump from a drop as a child, which lands after T1.
constexpr const char* kTree =
    "T\n"
    "  T1\n"
    "A\n"
    "B\n"
    "C\n";

// The caret is on A while the drags start on B, so the drop cases also show that the pressed item
// need not be the caret for the whole selection to go along.
constexpr const char* kAbcSelected = "T [expanded]\n  T1\nA [caret selected]\nB [selected]\nC [selected]\n";

// Where the pointer is released in the target's row: the upper half of the label, its lower half,
// or the space to the right of it.
enum class Where { Above, Below, Child };

// The button and the way in which copy or move is chosen. The left button decides by Ctrl at the
// release, the right button by the menu that the drop opens.
enum class How {
    LeftMove,  // left button, Ctrl up
    LeftCopy,  // left button, Ctrl down at the release
    MenuMove,  // right button, "Move Here"
    MenuCopy,  // right button, "Copy Here", Ctrl up
};

struct DropCase {
    const char* pszName;
    Where where;
    How how;
    const char* pszAfter;
};

// The results are those of placing A, B and C in turn at the same spot. Directly after T this
// gives A, then B A, then C B A; before T, or at the end of its children, it gives A B C. The
// caret ends on the last one placed, C. With Ctrl held the copies and their sources all end up
// selected; without it only the last item does.
const DropCase kDropCases[] = {
    {"move below lands in reverse order", Where::Below, How::LeftMove,
     "T [expanded]\n  T1\nC [caret selected]\nB\nA\n"},
    {"copy below keeps the sources and selects every copy", Where::Below, How::LeftCopy,
     "T [expanded]\n  T1\nC [caret selected]\nB [selected]\nA [selected]\n"
     "A [selected]\nB [selected]\nC [selected]\n"},
    {"move above keeps display order", Where::Above, How::LeftMove, "A\nB\nC [caret selected]\nT [expanded]\n  T1\n"},
    {"copy above", Where::Above, How::LeftCopy,
     "A [selected]\nB [selected]\nC [caret selected]\nT [expanded]\n  T1\nA [selected]\nB [selected]\nC [selected]\n"},
    {"move as children keeps display order", Where::Child, How::LeftMove,
     "T [expanded]\n  T1\n  A\n  B\n  C [caret selected]\n"},
    {"copy as children", Where::Child, How::LeftCopy,
     "T [expanded]\n  T1\n  A [selected]\n  B [selected]\n  C [caret selected]\n"
     "A [selected]\nB [selected]\nC [selected]\n"},
    {"menu move below", Where::Below, How::MenuMove, "T [expanded]\n  T1\nC [caret selected]\nB\nA\n"},
    {"menu copy without Ctrl selects the last copy alone", Where::Child, How::MenuCopy,
     "T [expanded]\n  T1\n  A\n  B\n  C [caret selected]\nA\nB\nC\n"},
    {"menu move above", Where::Above, How::MenuMove, "A\nB\nC [caret selected]\nT [expanded]\n  T1\n"},
};

using MultiSelDragTest = MultiSelFixture;

TEST_F(MultiSelDragTest, ADropMovesOrCopiesEverySelectedItem) {
    for (const DropCase& c : kDropCases) {
        SCOPED_TRACE(c.pszName);
        tree.DeleteAllItems();
        Build(kTree);
        Arrange(kAbcSelected);
        const HTREEITEM hTarget = Item("T");
        const CPoint pt = c.where == Where::Above   ? UpperHalf(hTarget)
                          : c.where == Where::Below ? LowerHalf(hTarget)
                                                    : RightOfLabel(hTarget);
        const bool bRight = c.how == How::MenuMove || c.how == How::MenuCopy;
        if (bRight) {
            // Scripted before the drag, since the menu opens and is answered while the release is
            // being handled.
            platform.menus.Choose(c.how == How::MenuMove ? CEditTreeCtrl::ID_DROP_MOVE : CEditTreeCtrl::ID_DROP_COPY);
        }
        StartDrag(Item("B"), bRight);
        MoveTo(pt, bRight);
        // Pressed only now, because Ctrl at the start of a drag has another meaning: it adds the
        // pressed item to the selection.
        if (c.how == How::LeftCopy) platform.keys.Hold(VK_CONTROL);
        Release(pt, bRight);
        // Posted messages are delivered before the keys are let go, so work that the drop has
        // posted still finds Ctrl down.
        Pump();
        platform.keys.ReleaseAll();
        EXPECT_EQ(tree.GetDragData(), nullptr);
        EXPECT_EQ(Dump(), c.pszAfter);
    }
}

// T1 travels inside T's subtree. If it were also moved for itself, it would show up as a sibling
// after C. T arrives collapsed, and T1 is no longer selected.
TEST_F(MultiSelDragTest, AParentAndItsSelectedChildMoveOnce) {
    Build(kTree);
    Arrange("T [caret selected expanded]\n  T1 [selected]\nA\nB\nC\n");
    StartDrag(Item("T"));
    MoveTo(LowerHalf(Item("C")));
    Release(LowerHalf(Item("C")));
    EXPECT_EQ(Dump(), "A\nB\nC\nT [caret selected]\n  T1\n");
}

TEST_F(MultiSelDragTest, ADropOntoOrBelowASelectedItemIsRefusedForTheWholeSelection) {
    struct TargetCase {
        const char* pszName;
        const char* pszTarget;
        bool bRefused;
    };
    // The drag starts on A, which could go to T or T1 by itself. T is selected too and cannot land
    // beside itself or inside its own subtree, so nothing moves, A included.
    const TargetCase cases[] = {
        {"onto a selected item", "T", true},
        {"below a selected item", "T1", true},
        {"onto an unselected item", "C", false},
    };
    constexpr const char* kBefore = "T [selected expanded]\n  T1\nA [caret selected]\nB\nC\n";
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        tree.DeleteAllItems();
        Build(kTree);
        Arrange(kBefore);
        StartDrag(Item("A"));
        const CPoint pt = LowerHalf(Item(c.pszTarget));
        MoveTo(pt);
        // Checked in both directions: the refusing cursor must show over a refused target and must
        // not show over an allowed one.
        EXPECT_EQ(GetCursor() == CMultiSelTree::DropCursor(CEditTreeCtrl::DROP_NONE), c.bRefused);
        Release(pt);
        // For the allowed target this asks only that the tree changed; the exact results are
        // covered by the drop cases.
        EXPECT_EQ(Dump() == kBefore, c.bRefused);
    }
}

TEST_F(MultiSelDragTest, ADragStartedOnAnUnselectedItemCarriesItAloneUnlessCtrlIsDown) {
    struct StartCase {
        const char* pszName;
        bool bCtrl;
        const char* pszSelection;
        const char* pszImage;  // the size of the last drag image begun; null: the item's own picture
    };
    // With Ctrl down, C joins A and B, and the drag image is three rows of 18 pixels high, 54 in
    // all. With Ctrl up, C replaces the selection and the image is that of the single item.
    const StartCase cases[] = {
        {"Ctrl up", false, "T [expanded]\n  T1\nA\nB\nC [caret selected]\n", nullptr},
        {"Ctrl down", true, "T [expanded]\n  T1\nA [selected]\nB [selected]\nC [caret selected]\n",
         "begin 26x54 hot (0,0)"},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        tree.DeleteAllItems();
        Build(kTree);
        Arrange("T [expanded]\n  T1\nA [caret selected]\nB [selected]\nC\n");
        // Made before the drag to learn the size of the item's own picture. The recorded image
        // calls are cleared afterwards, so that only those of the drag are searched.
        const std::unique_ptr<CImageList> pOwnImage(tree.CreateDragImage(Item("C")));
        ASSERT_NE(pOwnImage, nullptr);
        const std::string ownImage = "begin " + std::to_string(pOwnImage->GetImageWidth()) + "x" +
                                     std::to_string(pOwnImage->GetImageHeight()) + " hot (0,0)";
        platform.dragImage.Clear();
        if (c.bCtrl) platform.keys.Hold(VK_CONTROL);
        StartDrag(Item("C"));
        platform.keys.ReleaseAll();
        EXPECT_EQ(Dump(), c.pszSelection);
        // More than one image may be begun while a drag starts; the last one is what the user
        // sees.
        std::string lastBegin;
        for (const std::string& call : platform.dragImage.Calls()) {
            if (call.rfind("begin", 0) == 0) lastBegin = call;
        }
        EXPECT_EQ(lastBegin, c.pszImage ? c.pszImage : ownImage);
        // Cancels the drag, so the next round can rebuild the tree with no drag under way.
        Key(VK_ESCAPE);
        EXPECT_EQ(tree.GetDragData(), nullptr);
    }
}

// B is still selected from the arranged state although the switch is off. Starting on C clears A
// and B, and only C moves above T.
TEST_F(MultiSelDragTest, WithTheSwitchOffADragCarriesTheDraggedItemAlone) {
    Build(kTree);
    tree.EnableMultiSelect(false);
    Arrange("T [expanded]\n  T1\nA [caret selected]\nB [selected]\nC\n");
    StartDrag(Item("C"));
    EXPECT_EQ(Dump(), "T [expanded]\n  T1\nA\nB\nC [caret selected]\n");
    MoveTo(UpperHalf(Item("T")));
    Release(UpperHalf(Item("T")));
    EXPECT_EQ(Dump(), "C [caret selected]\nT [expanded]\n  T1\nA\nB\n");
}

TEST_F(MultiSelDragTest, ADragWhoseItemWasDeletedMeanwhileDropsNothing) {
    Build(kTree);
    Arrange("T [expanded]\n  T1\nA [caret selected]\nB [selected]\nC\n");
    StartDrag(Item("A"));
    EXPECT_TRUE(Key(VK_DELETE));  // the key map still works during a drag
    // The caret went on to C, which the drag now shows as its selection.
    EXPECT_EQ(Dump(), "T [expanded]\n  T1\nC [caret selected]\n");
    // The drag was started for A, which is gone along with B. The release must not move C in their
    // place, although C is now the caret and selected.
    MoveTo(UpperHalf(Item("T")));
    Release(UpperHalf(Item("T")));
    EXPECT_EQ(tree.GetDragData(), nullptr);
    EXPECT_EQ(Dump(), "T [expanded]\n  T1\nC [caret selected]\n");
}

TEST_F(MultiSelDragTest, DuringADragSelectedLabelsKeepTheButtonFaceBackground) {
    Build(kTree);
    Arrange("T [expanded]\n  T1\nA [caret selected]\nB [selected]\nC\n");
    const COLORREF clrFace = GetSysColor(COLOR_BTNFACE);
    // Maps each painted row's label to its text background. This relies on the labels in the tree
    // being different, as a repeated one would overwrite the earlier entry.
    const auto labelBackgrounds = [this] {
        std::map<std::string, COLORREF> map;
        for (const TreePaintRow& row : tree.BuildPaintData().vecRows)
            map[Utf8ReplacingInvalid(row.strLabel)] = row.clrTextBk;
        return map;
    };
    const auto before = labelBackgrounds();
    // Guards the checks below: if selected labels had the button face colour even without a drag,
    // finding it during the drag would prove nothing.
    EXPECT_NE(before.at("A"), clrFace);

    StartDrag(Item("A"));
    MoveTo(LowerHalf(Item("T")));
    {
        const auto during = labelBackgrounds();
        EXPECT_EQ(during.at("A"), clrFace);
        EXPECT_EQ(during.at("B"), clrFace);
        EXPECT_EQ(during.at("C"), before.at("C"));
        EXPECT_NE(during.at("T"), clrFace) << "the drop target keeps the control's highlight";
    }
    // Selected, but drawn as the drop target.
    tree.SetItemState(Item("T"), TVIS_SELECTED, TVIS_SELECTED);
    // When an item is both selected and the drop target, the target's highlight wins, so the user
    // can still see where the drop would go.
    EXPECT_NE(labelBackgrounds().at("T"), clrFace);

    Key(VK_ESCAPE);
    // The button face colour lasts only as long as the drag; after the cancel, A is drawn as it
    // was before.
    EXPECT_EQ(labelBackgrounds().at("A"), before.at("A"));
}

}  // namespace
