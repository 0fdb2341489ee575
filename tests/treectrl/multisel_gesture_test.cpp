// The caret-change rules: what clicks, Ctrl+clicks, Shift+clicks, arrows and program caret moves
// leave selected, with multiple selection switched on and off.
#include "tests/treectrl/multisel_fixture.h"

namespace {

// Shown in full, the display order is A, A1, A2, B, C, which is the order that ranges and arrows
// follow. The labels are unique because both Arrange and Item find items by label.
constexpr const char* kTree =
    "A\n"
    "  A1\n"
    "  A2\n"
    "B\n"
    "C\n";

// The caret on A, A and B selected.
constexpr const char* kAandB = "A [caret selected expanded]\n  A1\n  A2\nB [selected]\nC\n";
// Differs from kAandB just in B's selected bit, so it serves as a start state and also as the
// result of taking B out.
constexpr const char* kCaretA = "A [caret selected expanded]\n  A1\n  A2\nB\nC\n";
constexpr const char* kOnlyC = "A [expanded]\n  A1\n  A2\nB\nC [caret selected]\n";

// How a row is carried out. Label and icon are kept apart because Ctrl+click on the caret toggles
// it on the label but changes nothing on the icon.
enum class Gesture {
    ClickLabel,  // on the target's label
    ClickIcon,   // on the target's icon
    Key,         // nKey to the tree
    Program,     // SelectItem(target)
};

// One row of the table: set the mode, arrange pszBefore, perform the gesture, then compare the
// whole dump with pszAfter.
struct GestureCase {
    const char* pszName;
    bool bMultiSelect;
    const char* pszBefore;
    Gesture gesture;
    // Null in the Key rows, since a key acts from the caret; those rows must not reach Item with
    // it.
    const char* pszTarget;
    // Read for Gesture::Key and 0 in the other rows.
    UINT nKey;
    // Both modifiers apply to clicks and keys; a Program row ignores them because SelectItem is
    // called directly.
    bool bCtrl;
    bool bShift;
    const char* pszAfter;
};

// Ranges are added to what is selected. With the caret on A1 and C selected, Shift+click on B
// gives A1, A2 and B, and C stays. Shift+arrow can shrink a run instead: from caret A to an
// already selected A1, A loses its selected bit.
const GestureCase kGestureCases[] = {
    // Multiple selection on.
    {"click selects the item alone", true, kAandB, Gesture::ClickLabel, "C", 0, false, false, kOnlyC},
    {"click on the caret leaves it alone", true, kAandB, Gesture::ClickLabel, "A", 0, false, false, kCaretA},
    {"Ctrl+click adds an unselected item", true, kCaretA, Gesture::ClickLabel, "B", 0, true, false,
     "A [selected expanded]\n  A1\n  A2\nB [caret selected]\nC\n"},
    {"Ctrl+click leaves an unselected old caret unselected", true, "A [caret expanded]\n  A1\n  A2\nB [selected]\nC\n",
     Gesture::ClickLabel, "C", 0, true, false, "A [expanded]\n  A1\n  A2\nB [selected]\nC [caret selected]\n"},
    {"Ctrl+Shift+click adds like Ctrl+click", true, kCaretA, Gesture::ClickLabel, "C", 0, true, true,
     "A [selected expanded]\n  A1\n  A2\nB\nC [caret selected]\n"},
    {"Ctrl+click takes out a selected item, the caret stays", true, kAandB, Gesture::ClickLabel, "B", 0, true, false,
     kCaretA},
    {"Ctrl+click on the caret's label toggles it", true, kAandB, Gesture::ClickLabel, "A", 0, true, false,
     "A [caret expanded]\n  A1\n  A2\nB [selected]\nC\n"},
    {"Ctrl+click on the caret's icon changes nothing", true, kAandB, Gesture::ClickIcon, "A", 0, true, false, kAandB},
    {"Shift+click adds the range from the caret, clearing nothing", true,
     "A [expanded]\n  A1 [caret selected]\n  A2\nB\nC [selected]\n", Gesture::ClickLabel, "B", 0, false, true,
     "A [expanded]\n  A1 [selected]\n  A2 [selected]\nB [caret selected]\nC [selected]\n"},
    {"Shift+click above the caret", true, "A [expanded]\n  A1\n  A2\nB [caret selected]\nC\n", Gesture::ClickLabel,
     "A1", 0, false, true, "A [expanded]\n  A1 [caret selected]\n  A2 [selected]\nB [selected]\nC\n"},
    {"Shift+click on the neighbour adds exactly the two", true, kCaretA, Gesture::ClickLabel, "A1", 0, false, true,
     "A [selected expanded]\n  A1 [caret selected]\n  A2\nB\nC\n"},
    {"Shift+click without a caret selects the item alone", true, "A [expanded]\n  A1\n  A2\nB\nC\n",
     Gesture::ClickLabel, "B", 0, false, true, "A [expanded]\n  A1\n  A2\nB [caret selected]\nC\n"},
    {"an arrow selects the new caret alone", true, "A [caret selected expanded]\n  A1\n  A2\nB\nC [selected]\n",
     Gesture::Key, nullptr, VK_DOWN, false, false, "A [expanded]\n  A1 [caret selected]\n  A2\nB\nC\n"},
    {"Shift+arrow onto an unselected item adds it", true, kCaretA, Gesture::Key, nullptr, VK_DOWN, false, true,
     "A [selected expanded]\n  A1 [caret selected]\n  A2\nB\nC\n"},
    {"Shift+arrow leaves an unselected old caret unselected", true, "A [caret expanded]\n  A1\n  A2\nB\nC [selected]\n",
     Gesture::Key, nullptr, VK_DOWN, false, true, "A [expanded]\n  A1 [caret selected]\n  A2\nB\nC [selected]\n"},
    {"Shift+arrow onto a selected item drops the old caret", true,
     "A [caret selected expanded]\n  A1 [selected]\n  A2\nB\nC\n", Gesture::Key, nullptr, VK_DOWN, false, true,
     "A [expanded]\n  A1 [caret selected]\n  A2\nB\nC\n"},
    {"a program caret move adds the new caret", true, kCaretA, Gesture::Program, "C", 0, false, false,
     "A [selected expanded]\n  A1\n  A2\nB\nC [caret selected]\n"},
    {"a program caret move keeps an unselected old caret so", true, "A [caret expanded]\n  A1\n  A2\nB [selected]\nC\n",
     Gesture::Program, "C", 0, false, false, "A [expanded]\n  A1\n  A2\nB [selected]\nC [caret selected]\n"},
    // Multiple selection off: every caret change leaves the new caret alone.
    {"off: click", false, kAandB, Gesture::ClickLabel, "C", 0, false, false, kOnlyC},
    {"off: Ctrl+click", false, kAandB, Gesture::ClickLabel, "C", 0, true, false, kOnlyC},
    {"off: Shift+click", false, kAandB, Gesture::ClickLabel, "B", 0, false, true,
     "A [expanded]\n  A1\n  A2\nB [caret selected]\nC\n"},
    {"off: Shift+arrow", false, kAandB, Gesture::Key, nullptr, VK_DOWN, false, true,
     "A [expanded]\n  A1 [caret selected]\n  A2\nB\nC\n"},
    {"off: program caret move", false, kAandB, Gesture::Program, "C", 0, false, false, kOnlyC},
    {"off: program caret move clears hidden items too", false, "A [caret selected]\n  A1 [selected]\n  A2\nB\nC\n",
     Gesture::Program, "C", 0, false, false, "A\n  A1\n  A2\nB\nC [caret selected]\n"},
    {"off: Ctrl+click on the caret changes nothing", false, kAandB, Gesture::ClickLabel, "A", 0, true, false, kAandB},
    {"off: click on the caret changes nothing", false, kAandB, Gesture::ClickLabel, "A", 0, false, false, kAandB},
};

using MultiSelGestureTest = MultiSelFixture;

// All rows share one tree, so each pass rebuilds the items and sets the mode and the state anew
// before its gesture.
TEST_F(MultiSelGestureTest, EachGestureLeavesTheSelectionAsTheRulesSay) {
    for (const GestureCase& c : kGestureCases) {
        SCOPED_TRACE(c.pszName);
        // Without this the next Build would add a second set of the same labels, and Item answers
        // the first match.
        tree.DeleteAllItems();
        Build(kTree);
        // The mode is set before the state, so nothing but the gesture comes between Arrange and
        // the check. Arrange can set several selected bits with the mode off too, which the rows
        // starting from kAandB need.
        tree.EnableMultiSelect(c.bMultiSelect);
        Arrange(c.pszBefore);
        switch (c.gesture) {
            case Gesture::ClickLabel:
                // The point is worked out after Arrange, because collapsing or expanding A moves
                // the rows below it.
                Click(LabelCentre(Item(c.pszTarget)), c.bCtrl, c.bShift);
                break;
            case Gesture::ClickIcon:
                Click(IconCentre(Item(c.pszTarget)), c.bCtrl, c.bShift);
                break;
            case Gesture::Key:
                // Whether the key was consumed is not checked; the resulting state decides.
                Key(c.nKey, c.bCtrl, c.bShift);
                break;
            case Gesture::Program:
                tree.SelectItem(Item(c.pszTarget));
                break;
        }
        // The dump holds expansion as well as caret and selection, so a gesture that also
        // collapsed A would fail here.
        EXPECT_EQ(Dump(), c.pszAfter);
    }
}

// The default handling shows itself as label editing, which the control starts for a click on the
// label of the current item. The mode is not switched on here, so the test relies on a new tree
// having it on; with it off, the table expects this click to leave A and B selected.
TEST_F(MultiSelGestureTest, ClickOnTheCaretKeepsTheDefaultHandlingOnlyWhenItIsSelectedAlone) {
    tree.ModifyStyle(0, TVS_EDITLABELS);
    Build(kTree);
    Arrange(kAandB);
    Click(LabelCentre(Item("A")));
    // Delivers what the click has posted, so that an edit begun by a posted message would be open
    // before the check.
    Pump();
    EXPECT_EQ(tree.GetEditControl(), nullptr) << "the click was passed on to the control";
    EXPECT_EQ(Dump(), kCaretA);

    // A is now the caret and the one selected item, so the same click takes the other path.
    Click(LabelCentre(Item("A")));
    Pump();
    EXPECT_NE(tree.GetEditControl(), nullptr) << "a second click on a lone caret edits its label";
}

// Switching off does not trim the selection to the caret; as the table's "off" rows show, the
// extra items lose their bits at the next caret change.
TEST_F(MultiSelGestureTest, SwitchingMultipleSelectionLeavesTheSelectionAlone) {
    Build(kTree);
    Arrange(kAandB);
    tree.EnableMultiSelect(false);
    EXPECT_FALSE(tree.IsMultiSelect());
    EXPECT_EQ(Dump(), kAandB);
    tree.EnableMultiSelect(true);
    EXPECT_EQ(Dump(), kAandB);
}

TEST_F(MultiSelGestureTest, IterationFollowsDisplayOrderAndSkipsHiddenItems) {
    Build(kTree);
    Arrange("A [selected expanded]\n  A1\n  A2 [selected]\nB\nC [caret selected]\n");
    EXPECT_EQ(tree.GetSelectedCount(), 3);
    EXPECT_EQ(tree.GetFirstSelectedItem(), Item("A"));
    EXPECT_EQ(tree.GetNextSelectedItem(Item("A")), Item("A2"));
    EXPECT_EQ(tree.GetNextSelectedItem(Item("A2")), Item("C"));
    EXPECT_EQ(tree.GetNextSelectedItem(Item("C")), nullptr);
    EXPECT_EQ(tree.GetPrevSelectedItem(Item("C")), Item("A2"));
    EXPECT_EQ(tree.GetPrevSelectedItem(Item("A")), nullptr);
    // A null item does not mean "start from the beginning": both directions answer null for it.
    EXPECT_EQ(tree.GetNextSelectedItem(nullptr), nullptr);
    EXPECT_EQ(tree.GetPrevSelectedItem(nullptr), nullptr);

    // A selected item below a collapsed one is not counted.
    tree.SetItemState(Item("A1"), TVIS_SELECTED, TVIS_SELECTED);
    // State 0 under this mask clears the expanded bit. A1 and A2 keep their selected bits but are
    // hidden, so the count falls to A and C.
    tree.SetItemState(Item("A"), 0, TVIS_EXPANDED);
    EXPECT_EQ(tree.GetSelectedCount(), 2);
    EXPECT_EQ(tree.GetNextSelectedItem(Item("A")), Item("C"));
}

// C holds the caret in every case and lies outside each range, so the dumps also show that
// SelectRange neither moves the caret nor clears an item outside the range.
TEST_F(MultiSelGestureTest, SelectRangeAddsTheRunBetweenItsEnds) {
    struct RangeCase {
        const char* pszName;
        const char* pszFrom;  // null: no item
        const char* pszTo;
        const char* pszAfter;
    };
    // The ends may come in either order and both are included. With a null first end the other end
    // is selected by itself, and with two null ends nothing changes.
    const RangeCase cases[] = {
        {"downwards", "A1", "B", "A [expanded]\n  A1 [selected]\n  A2 [selected]\nB [selected]\nC [caret selected]\n"},
        {"upwards", "B", "A1", "A [expanded]\n  A1 [selected]\n  A2 [selected]\nB [selected]\nC [caret selected]\n"},
        {"one item", "A2", "A2", "A [expanded]\n  A1\n  A2 [selected]\nB\nC [caret selected]\n"},
        {"no first end", nullptr, "A2", "A [expanded]\n  A1\n  A2 [selected]\nB\nC [caret selected]\n"},
        {"no ends", nullptr, nullptr, "A [expanded]\n  A1\n  A2\nB\nC [caret selected]\n"},
    };
    Build(kTree);
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Arrange sets the bits of the whole tree, so the range of the case before does not carry
        // over and no rebuild is needed.
        Arrange("A [expanded]\n  A1\n  A2\nB\nC [caret selected]\n");
        tree.SelectRange(c.pszFrom ? Item(c.pszFrom) : nullptr, c.pszTo ? Item(c.pszTo) : nullptr);
        EXPECT_EQ(Dump(), c.pszAfter);
    }

    // An end hidden below a collapsed item closes no range: nothing is selected.
    Arrange("A\n  A1\n  A2\nB\nC [caret selected]\n");
    // A1 is hidden under A, so even the visible end B stays unselected.
    tree.SelectRange(Item("A1"), Item("B"));
    EXPECT_EQ(Dump(), "A\n  A1\n  A2\nB\nC [caret selected]\n");
}

}  // namespace
