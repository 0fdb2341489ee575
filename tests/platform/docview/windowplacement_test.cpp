// The main window's placement in the settings: written and read back, kept beside the recent-file
// list under the application's key, and nothing that cannot be a window is written or read.
#include "platform/docview/windowplacement.h"
#include "platform/core/settings.h"
#include "tests/support/fakeplatform.h"

#include <gtest/gtest.h>

namespace {

class WindowPlacementTest : public ::testing::Test {
protected:
    // Placements are kept under the application key, so it is set before a test body runs.
    WindowPlacementTest() { m_platform.settings.SetApplicationKey(u"Key", u"App"); }
    CFakePlatform m_platform;
};

TEST_F(WindowPlacementTest, NothingIsReadBeforeAPlacementWasWritten) {
    EXPECT_FALSE(LoadWindowPlacement().has_value());
}

TEST_F(WindowPlacementTest, APlacementIsReadBackAsWrittenUnderTheApplicationsKey) {
    // The second round overwrites the first, which shows that false is really written and does not
    // leave the earlier true in place.
    for (const bool bMaximized : {true, false}) {
        SaveWindowPlacement({CRect(-20, 30, 780, 630), bMaximized});
        const std::optional<WindowPlacement> placement = LoadWindowPlacement();
        ASSERT_TRUE(placement.has_value());
        EXPECT_EQ(placement->rcNormal, CRect(-20, 30, 780, 630));
        EXPECT_EQ(placement->bMaximized, bMaximized);
    }
    // The width is stored, not the right edge: 780 - (-20) = 800. A negative left edge is
    // accepted.
    EXPECT_EQ(m_platform.settings.GetProfileInt(u"Settings", u"WindowWidth", 0), 800);
    m_platform.settings.SetApplicationKey(u"Other key", u"App");
    EXPECT_FALSE(LoadWindowPlacement().has_value());
}

TEST_F(WindowPlacementTest, WhatCannotBeAWindowIsNeitherWrittenNorRead) {
    // In turn: too narrow, no height, too wide, too far to the left, and a right edge before the
    // left one, which gives the width 5 - 10 = -5.
    const CRect kBad[] = {CRect(0, 0, 50, 500), CRect(0, 0, 500, 0), CRect(0, 0, 200000, 500),
                          CRect(-300000, 0, -299000, 500), CRect(10, 10, 5, 500)};
    // Nothing valid has been stored yet, so an empty result here means that the save wrote no
    // usable placement.
    for (const CRect& rc : kBad) {
        SaveWindowPlacement({rc, false});
        EXPECT_FALSE(LoadWindowPlacement().has_value()) << rc.left << "," << rc.top << "," << rc.right;
    }
    // A good placement goes in first, so that the refusals below come from the bad values and not
    // from settings that are absent.
    SaveWindowPlacement({CRect(0, 0, 640, 480), false});
    for (const CRect& rc : kBad) {
        m_platform.settings.WriteProfileInt(u"Settings", u"WindowLeft", rc.left);
        m_platform.settings.WriteProfileInt(u"Settings", u"WindowWidth", rc.Width());
        m_platform.settings.WriteProfileInt(u"Settings", u"WindowHeight", rc.Height());
        EXPECT_FALSE(LoadWindowPlacement().has_value()) << rc.left << "," << rc.top << "," << rc.right;
    }
}

}  // namespace
