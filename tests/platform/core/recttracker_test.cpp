/*
 * Drives CRectTracker with scripted mouse input and checks the rectangle, the reports to
 * OnChangedRect, the bands drawn and the mouse capture. The whole script is queued before
 * TrackRubberBand, because that call keeps taking input until a release or a cancel ends it. The
 * fake's drawing log is shared by the trackers of a test, and RecordingTracker stores its length
 * with each report, which ties the order of reports to the order of drawing.
 */
#include "platform/core/recttracker.h"
#include "platform/core/wnd.h"
#include "tests/support/fakeplatform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string RectText(const CRect& rc) {
    return "(" + std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
           std::to_string(rc.bottom) + ")";
}

// Records each OnChangedRect as "old -> new @n", n being how many bands had been drawn or erased.
class RecordingTracker : public CRectTracker {
public:
    // Keeps a reference, so the band must outlive the tracker.
    explicit RecordingTracker(const CFakeRubberBand& band) : m_band(band) {}
    std::vector<std::string> changes;

    void OnChangedRect(const CRect& rectOld) override {
        // m_rect already holds the new rectangle when this is called; the old one comes in as the
        // argument.
        changes.push_back(RectText(rectOld) + " -> " + RectText(m_rect) + " @" + std::to_string(m_band.Drawn().size()));
    }

private:
    const CFakeRubberBand& m_band;
};

struct TrackerFixture : ::testing::Test {
    CFakePlatform platform;
    CWnd tree;
    // Must come after platform, whose rubberBand it refers to while being built.
    RecordingTracker tracker{platform.rubberBand};
    void SetUp() override { ASSERT_TRUE(tree.CreateEx(0, CRect(0, 0, 200, 100), nullptr, 1234)); }
};

TEST_F(TrackerFixture, AcceptedBandFollowsTheMouseAndEndsAtTheRelease) {
    platform.rubberBand.MoveTo(30, 40);
    platform.rubberBand.MoveTo(30, 40);  // no change: nothing happens
    // Runs in the middle of tracking, to show that m_rect is already up to date between two moves.
    platform.rubberBand.ThenCheck([this] { EXPECT_EQ(tracker.m_rect, CRect(10, 20, 30, 40)); });
    platform.rubberBand.MoveTo(50, 60);
    platform.rubberBand.ReleaseAt(55, 65);

    EXPECT_TRUE(tracker.TrackRubberBand(&tree, CPoint(10, 20), TRUE));
    EXPECT_EQ(tracker.m_rect, CRect(10, 20, 55, 65));
    // Each change erases the old band, reports, then draws the new one; the release draws none.
    EXPECT_EQ(tracker.changes,
              (std::vector<std::string>{"(10,20,10,20) -> (10,20,30,40) @0", "(10,20,30,40) -> (10,20,50,60) @2",
                                        "(10,20,50,60) -> (10,20,55,65) @4"}));
    EXPECT_EQ(platform.rubberBand.Drawn(), (std::vector<std::string>{"draw (10,20,30,40)", "erase (10,20,30,40)",
                                                                     "draw (10,20,50,60)", "erase (10,20,50,60)"}));
    // Four inputs were asked for, three moves and the release, and the capture was held at each.
    EXPECT_EQ(platform.rubberBand.CaptureWhileAsked(), std::vector<bool>(4, true));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(TrackerFixture, EscapeRightPressAndLostCaptureCancelAndRestoreTheStart) {
    struct Case {
        const char* name;
        void (CFakeRubberBand::*end)();
    };
    const Case cases[] = {
        {"escape", &CFakeRubberBand::PressEscape},
        {"right press", &CFakeRubberBand::PressRightButton},
        {"capture lost", &CFakeRubberBand::LoseCapture},
    };
    for (const Case& c : cases) {
        RecordingTracker run(platform.rubberBand);
        // The log grows over the loop, so each case compares only what was added after this point.
        const std::size_t nDrawnBefore = platform.rubberBand.Drawn().size();
        // Moves away from the press point first; otherwise there would be nothing to restore or
        // erase.
        platform.rubberBand.MoveTo(40, 50);
        (platform.rubberBand.*c.end)();
        EXPECT_FALSE(run.TrackRubberBand(&tree, CPoint(10, 20), TRUE)) << c.name;
        EXPECT_EQ(run.m_rect, CRect(10, 20, 10, 20)) << c.name;
        // An override of OnChangedRect hears nothing of the restore, so after a FALSE result the
        // caller has to read m_rect again.
        EXPECT_EQ(run.changes.size(), 1u) << c.name << ": no report for the cancel itself";
        const std::vector<std::string> drawn(platform.rubberBand.Drawn().begin() + static_cast<long>(nDrawnBefore),
                                             platform.rubberBand.Drawn().end());
        EXPECT_EQ(drawn, (std::vector<std::string>{"draw (10,20,40,50)", "erase (10,20,40,50)"})) << c.name;
        EXPECT_EQ(CWnd::GetCapture(), nullptr) << c.name;
    }
}

TEST_F(TrackerFixture, ReleaseWithoutMovingAnswersFalse) {
    platform.rubberBand.ReleaseAt(10, 20);
    EXPECT_FALSE(tracker.TrackRubberBand(&tree, CPoint(10, 20), TRUE));
    // The release reports even when old and new are equal, unlike a move that changes nothing.
    EXPECT_EQ(tracker.changes, std::vector<std::string>{"(10,20,10,20) -> (10,20,10,20) @0"});
    EXPECT_TRUE(platform.rubberBand.Drawn().empty());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(TrackerFixture, InvertingIsAllowedOnlyWhenAsked) {
    platform.rubberBand.MoveTo(0, 5);
    platform.rubberBand.ReleaseAt(0, 5);
    EXPECT_TRUE(tracker.TrackRubberBand(&tree, CPoint(10, 20), TRUE));
    // The press point stays at left and top, so right 0 is less than left 10. Code using m_rect
    // has to expect this.
    EXPECT_EQ(tracker.m_rect, CRect(10, 20, 0, 5)) << "pulled up and left: inverted";
    EXPECT_EQ(platform.rubberBand.Drawn().front(), "draw (0,5,10,20)") << "the band is drawn normalised";

    // Without it the far corner stops at the press point.
    platform.rubberBand.MoveTo(0, 5);
    platform.rubberBand.MoveTo(15, 5);
    platform.rubberBand.ReleaseAt(15, 5);
    RecordingTracker upright(platform.rubberBand);
    EXPECT_TRUE(upright.TrackRubberBand(&tree, CPoint(10, 20), FALSE));
    // x follows the mouse to 15, but y = 5 lies above the press point and is held at 20. The
    // result has no height and still counts as a success.
    EXPECT_EQ(upright.m_rect, CRect(10, 20, 15, 20));
    // The two reports are the move to (15, 5) and the release there, which repeats the same
    // rectangle.
    EXPECT_EQ(upright.changes.size(), 2u) << "the first move changed nothing";
}

TEST_F(TrackerFixture, NoRunWhenTheMouseIsCapturedAlreadyOrThereIsNoWindow) {
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, CRect(0, 0, 10, 10), nullptr, 2));
    other.SetCapture();
    // Recognisable values, to show that a refused run does not touch m_rect.
    tracker.m_rect.SetRect(1, 2, 3, 4);
    EXPECT_FALSE(tracker.TrackRubberBand(&tree, CPoint(10, 20), TRUE));
    EXPECT_EQ(tracker.m_rect, CRect(1, 2, 3, 4));
    EXPECT_EQ(CWnd::GetCapture(), &other);
    // Gives up the capture so that the next refusal is due to the null window alone.
    ReleaseCapture();
    EXPECT_FALSE(tracker.TrackRubberBand(nullptr, CPoint(10, 20), TRUE));
    EXPECT_TRUE(platform.rubberBand.CaptureWhileAsked().empty()) << "no input was asked for";
}

TEST_F(TrackerFixture, RunningOutOfScriptCancelsAndIsReported) {
    platform.rubberBand.MoveTo(30, 30);
    EXPECT_FALSE(tracker.TrackRubberBand(&tree, CPoint(10, 20), TRUE));
    // Once the script is used up, the run ends like a cancel instead of waiting forever.
    EXPECT_EQ(platform.rubberBand.TakeUnexpected().size(), 1u);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

}  // namespace
