// The rubber band: which items it takes in every direction, the corner rule, the caret, the
// cancel paths that restore the selection, and the suppressed erasing while it runs.
#include "tests/treectrl/multisel_fixture.h"

#include <functional>

namespace {

constexpr const char* kTree =
    "B\n"
    "Charlie\n"
    "Delta\n"
    "E\n"
    "Fox\n";

constexpr const char* kBefore = "B [caret selected]\nCharlie\nDelta\nE [selected]\nFox\n";

struct MultiSelBandTest : MultiSelFixture {
    void SetUp() override {
        MultiSelFixture::SetUp();
        Build(kTree);
        Arrange(kBefore);
    }
    // A band pressed at ptFrom and released at ptTo, with one move on the way.
    void Band(CPoint ptFrom, CPoint ptTo) {
        platform.rubberBand.MoveTo((ptFrom.x + ptTo.x) / 2, (ptFrom.y + ptTo.y) / 2);
        platform.rubberBand.ReleaseAt(ptTo.x, ptTo.y);
        Mouse(WM_LBUTTONDOWN, ptFrom, MK_LBUTTON);
    }
};

TEST_F(MultiSelBandTest, TheSameRectangleTakesTheSameItemsInEveryDirection) {
    // Left edge right of "B" and "E" but inside "Charlie" and "Delta"; right edge beyond them all.
    const int xLeft = Label(Item("B")).right + 4;
    const int xRight = Label(Item("Charlie")).right + 10;
    const int yTop = LabelCentre(Item("B")).y;
    const int yBottom = LabelCentre(Item("E")).y;
    struct Direction {
        const char* pszName;
        CPoint ptFrom;
        CPoint ptTo;
    };
    const Direction directions[] = {
        {"down and right", {xLeft, yTop}, {xRight, yBottom}},
        {"up and left", {xRight, yBottom}, {xLeft, yTop}},
        {"down and left", {xRight, yTop}, {xLeft, yBottom}},
        {"up and right", {xLeft, yBottom}, {xRight, yTop}},
    };
    for (const Direction& d : directions) {
        SCOPED_TRACE(d.pszName);
        Arrange(kBefore);
        Band(d.ptFrom, d.ptTo);
        // The caret follows the first item taken; the items in view outside the band are cleared.
        EXPECT_EQ(Dump(), "B\nCharlie [caret selected]\nDelta [selected]\nE\nFox\n");
        EXPECT_TRUE(tree.IsRedrawEnabled());
    }
}

TEST_F(MultiSelBandTest, ALabelCrossedWithoutACornerInsideIsNotTaken) {
    const CRect rcCharlie = Label(Item("Charlie"));
    // From below the last item up into Charlie's row, across the middle of Charlie's label only.
    Band({rcCharlie.left + 20, BlankBelow().y}, {rcCharlie.right - 4, rcCharlie.top + 2});
    EXPECT_EQ(Dump(), "B\nCharlie\nDelta [caret selected]\nE\nFox [selected]\n");
}

TEST_F(MultiSelBandTest, ABandThatTakesNothingLeavesTheCaretWhereItWas) {
    const CPoint ptFrom = RightOfLabel(Item("Charlie"), 20);
    Band(ptFrom, {ptFrom.x + 10, LabelCentre(Item("E")).y});
    EXPECT_EQ(Dump(), "B [caret]\nCharlie\nDelta\nE\nFox\n");
}

TEST_F(MultiSelBandTest, EveryCancelRestoresTheSelectionFromBeforeThePress) {
    // The caret may have followed the band meanwhile; it stays where the band left it.
    const std::string restoredAfterMove = "B [selected]\nCharlie [caret]\nDelta\nE [selected]\nFox\n";
    struct CancelCase {
        const char* pszName;
        std::function<void(CFakeRubberBand&)> fnScript;
        const char* pszAfter;
    };
    const CPoint ptFrom = RightOfLabel(Item("B"));
    // A move that takes Charlie alone.
    const CPoint ptOver = {Label(Item("Charlie")).right + 4, LabelCentre(Item("Delta")).y};
    const CancelCase cases[] = {
        {"Escape",
         [&](CFakeRubberBand& band) {
             band.MoveTo(ptOver.x, ptOver.y);
             band.PressEscape();
         },
         restoredAfterMove.c_str()},
        {"right button",
         [&](CFakeRubberBand& band) {
             band.MoveTo(ptOver.x, ptOver.y);
             band.PressRightButton();
         },
         restoredAfterMove.c_str()},
        {"capture lost",
         [&](CFakeRubberBand& band) {
             band.MoveTo(ptOver.x, ptOver.y);
             band.LoseCapture();
         },
         restoredAfterMove.c_str()},
        {"released where pressed", [&](CFakeRubberBand& band) { band.ReleaseAt(ptFrom.x, ptFrom.y); }, kBefore},
        {"moved and released back where pressed",
         [&](CFakeRubberBand& band) {
             band.MoveTo(ptOver.x, ptOver.y);
             band.ReleaseAt(ptFrom.x, ptFrom.y);
         },
         restoredAfterMove.c_str()},
    };
    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        Arrange(kBefore);
        c.fnScript(platform.rubberBand);
        Mouse(WM_LBUTTONDOWN, ptFrom, MK_LBUTTON);
        EXPECT_EQ(Dump(), c.pszAfter);
    }
}

TEST_F(MultiSelBandTest, ABandCannotStartWhileTheMouseIsCapturedElsewhere) {
    parent.SetCapture();
    Mouse(WM_LBUTTONDOWN, RightOfLabel(Item("B")), MK_LBUTTON);
    ReleaseCapture();
    EXPECT_TRUE(platform.rubberBand.CaptureWhileAsked().empty());
    EXPECT_EQ(Dump(), kBefore);
}

TEST_F(MultiSelBandTest, WhileTheBandRunsTheBackgroundIsNotErased) {
    const CPoint ptFrom = RightOfLabel(Item("B"));
    platform.rubberBand.MoveTo(ptFrom.x - 4, LabelCentre(Item("Delta")).y);
    platform.rubberBand.ThenCheck([this] {
        EXPECT_FALSE(tree.BuildPaintData().bEraseBackground);
        EXPECT_TRUE(tree.IsRedrawEnabled()) << "redrawing is off only while the band changes the selection";
    });
    platform.rubberBand.ReleaseAt(ptFrom.x - 4, LabelCentre(Item("Delta")).y);
    Mouse(WM_LBUTTONDOWN, ptFrom, MK_LBUTTON);
    EXPECT_EQ(platform.rubberBand.CaptureWhileAsked(), (std::vector<bool>{true, true}));
    EXPECT_TRUE(tree.BuildPaintData().bEraseBackground);
}

TEST_F(MultiSelBandTest, WithTheSwitchOffAPressRightOfALabelIsAnOrdinaryPress) {
    tree.EnableMultiSelect(false);
    Click(RightOfLabel(Item("Delta")));
    Click(BlankBelow());
    EXPECT_TRUE(platform.rubberBand.CaptureWhileAsked().empty());
    EXPECT_EQ(Dump(), kBefore);
}

}  // namespace
