/*
 * Checks the cursor functions on a fake platform: decoding two bit planes into pixels, refusing
 * bad shapes, and keeping track of the cursor and position in effect. Each test makes its
 * CFakePlatform before the first cursor call, and the shapes and moves that the fake logs show
 * which calls got through to the host.
 */
#include "platform/core/cursors.h"
#include "tests/support/fakeplatform.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// A 10 x 2 cursor: rows are two bytes wide (padded to 16 bits). Row 0 starts with the four kinds of
// pixel; row 1 has its last pixel (x = 9, in the second byte) transparent.
constexpr std::array<BYTE, 4> kAndPlane = {0x30, 0x00, 0x00, 0x40};
// The AND and XOR bits of a pixel are read as a pair, highest bit first: 0x30 with 0x50 gives x =
// 0 to 3 the pairs 00, 01, 10 and 11.
constexpr std::array<BYTE, 4> kXorPlane = {0x50, 0x00, 0x00, 0x00};

TEST(CursorTest, PlanesDecodeToBlackWhiteTransparentAndInverted) {
    CFakePlatform platform;
    const HCURSOR hCursor = CreateCursor(GetModuleHandle(nullptr), 3, 1, 10, 2, kAndPlane.data(), kXorPlane.data());
    ASSERT_NE(hCursor, nullptr);
    EXPECT_EQ(hCursor->xHotSpot, 3);
    EXPECT_EQ(hCursor->yHotSpot, 1);
    EXPECT_EQ(hCursor->nStandardId, 0u);

    struct Case {
        int x, y;
        CursorPixel expected;
    };
    // The last three points lie outside the cursor. At (10, 0) the padding bits are 0 in both
    // planes, which would decode to black if the width were not checked first.
    const Case cases[] = {
        {0, 0, CursorPixel::Black},        {1, 0, CursorPixel::White},        {2, 0, CursorPixel::Transparent},
        {3, 0, CursorPixel::Inverted},     {9, 0, CursorPixel::Black},        {8, 1, CursorPixel::Black},
        {9, 1, CursorPixel::Transparent},  {10, 0, CursorPixel::Transparent}, {0, 2, CursorPixel::Transparent},
        {-1, 0, CursorPixel::Transparent},
    };
    for (const Case& c : cases) EXPECT_EQ(hCursor->PixelAt(c.x, c.y), c.expected) << c.x << "," << c.y;
    EXPECT_TRUE(DestroyCursor(hCursor));
}

TEST(CursorTest, CreationRefusesBadShapes) {
    CFakePlatform platform;
    // Exactly enough for 32 x 32 at one bit per pixel: 4 bytes x 32 rows = 128.
    const std::array<BYTE, 128> plane{};
    struct Case {
        int xHot, yHot, nWidth, nHeight;
        const void* pAnd;
    };
    // Each row breaks one rule; a hot spot of 32, for example, is one past the last column, 31.
    const Case cases[] = {
        {0, 0, 0, 32, plane.data()},   {0, 0, 32, -1, plane.data()}, {32, 0, 32, 32, plane.data()},
        {0, -1, 32, 32, plane.data()}, {0, 0, 32, 32, nullptr},      {0, 0, 300, 4, plane.data()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CreateCursor(GetModuleHandle(nullptr), c.xHot, c.yHot, c.nWidth, c.nHeight, c.pAnd, plane.data()),
                  nullptr)
            << c.xHot << " " << c.yHot << " " << c.nWidth << " " << c.nHeight;
    }
    EXPECT_EQ(GetModuleHandle(u"other.dll"), nullptr);
}

TEST(CursorTest, SetCursorAnswersThePreviousAndRefusesDeadCursors) {
    CFakePlatform platform;
    const std::array<BYTE, 128> plane{};
    const HCURSOR hArrow = LoadStandardCursor(IDC_ARROW);
    ASSERT_NE(hArrow, nullptr);
    EXPECT_EQ(hArrow->nStandardId, IDC_ARROW);
    EXPECT_EQ(GetCursor(), hArrow);
    EXPECT_EQ(LoadStandardCursor(12345), nullptr);

    const HCURSOR hDrop = CreateCursor(GetModuleHandle(nullptr), 4, 2, 32, 32, plane.data(), plane.data());
    EXPECT_EQ(SetCursor(hDrop), hArrow);
    EXPECT_EQ(SetCursor(hDrop), hDrop) << "setting the same cursor again changes nothing";
    EXPECT_EQ(GetCursor(), hDrop);

    // Freeing the cursor in effect brings the arrow back; the freed handle is refused afterwards.
    EXPECT_TRUE(DestroyCursor(hDrop));
    EXPECT_EQ(GetCursor(), hArrow);
    EXPECT_EQ(SetCursor(hDrop), nullptr);
    // Null from SetCursor can also mean that no cursor was showing before, so the arrow still
    // being in effect is what proves the refusal.
    EXPECT_EQ(GetCursor(), hArrow);
    EXPECT_FALSE(DestroyCursor(hDrop));
    EXPECT_FALSE(DestroyCursor(hArrow)) << "standard cursors are never freed";

    EXPECT_EQ(SetCursor(nullptr), hArrow) << "null hides the cursor";
    EXPECT_EQ(GetCursor(), nullptr);
    // Repeated and refused calls leave no entry, but the arrow restored by DestroyCursor does.
    // hDrop is freed by now and is only compared as a value.
    EXPECT_EQ(platform.cursor.Shapes(), (std::vector<HCURSOR>{hDrop, hArrow, nullptr}));
}

TEST(CursorTest, PositionIsKeptInScreenCoordinates) {
    CFakePlatform platform;
    POINT pt{};
    EXPECT_TRUE(SetCursorPos(120, -5));
    ASSERT_TRUE(GetCursorPos(&pt));
    EXPECT_EQ(pt.x, 120);
    EXPECT_EQ(pt.y, -5);
    NoteCursorPos(POINT{7, 8});  // a host following the real pointer: nobody is told
    GetCursorPos(&pt);
    EXPECT_EQ(pt.x, 7);
    EXPECT_EQ(platform.cursor.Moves().size(), 1u);
    EXPECT_FALSE(GetCursorPos(nullptr));
}

}  // namespace
