// The drop cursors: seven distinct cursors in eight cells, each decoded from its planes and checked
// for the arrow's tip at the hot spot, the item bar and the plus or cross badge where they belong.
#include "treectrl/dropcursors.h"
#include "tests/treectrl/edittree_fixture.h"

#include <set>

namespace {

using EDropHint = CEditTreeCtrl::EDropHint;

// Badge::None is checked too: ExpectBadge then wants the pixel at the badge's centre to be
// transparent.
enum class Badge { None, Plus, Cross };

// One cell of the cursor map, keyed by the hint and by whether Ctrl is held. Coordinates are
// pixels of the 32 x 32 picture, with y growing downwards.
struct CursorCase {
    const char* pszName;
    EDropHint hint;
    bool bCtrl;
    POINT ptHotSpot;
    POINT ptOutward;  // the pixel diagonally beyond the tip, where the arrow points
    RECT rcBar;       // the item bar's frame, edges included
    Badge badge;
    POINT ptBadgeCentre;
};

// The lower pictures mirror the upper ones about 31: the bar's rows 21 to 26 become 31 - 26 = 5 to
// 31 - 21 = 10, and for the child arrow its columns 4 to 19 become 12 to 27. The two DROP_NONE
// rows expect one picture, with or without Ctrl. The other rows differ from it and from each other
// in the hot spot or the badge.
const CursorCase kCursorCases[] = {
    {"above", CEditTreeCtrl::DROP_ABOVE, false, {4, 2}, {3, 1}, {4, 21, 19, 26}, Badge::None, {26, 26}},
    {"above, copy", CEditTreeCtrl::DROP_ABOVE, true, {4, 2}, {3, 1}, {4, 21, 19, 26}, Badge::Plus, {26, 26}},
    {"below", CEditTreeCtrl::DROP_BELOW, false, {4, 29}, {3, 30}, {4, 5, 19, 10}, Badge::None, {26, 5}},
    {"below, copy", CEditTreeCtrl::DROP_BELOW, true, {4, 29}, {3, 30}, {4, 5, 19, 10}, Badge::Plus, {26, 5}},
    {"child", CEditTreeCtrl::DROP_CHILD, false, {27, 29}, {28, 30}, {12, 5, 27, 10}, Badge::None, {5, 5}},
    {"child, copy", CEditTreeCtrl::DROP_CHILD, true, {27, 29}, {28, 30}, {12, 5, 27, 10}, Badge::Plus, {5, 5}},
    {"no drop", CEditTreeCtrl::DROP_NONE, false, {4, 2}, {3, 1}, {4, 21, 19, 26}, Badge::Cross, {26, 26}},
    {"no drop with Ctrl", CEditTreeCtrl::DROP_NONE, true, {4, 2}, {3, 1}, {4, 21, 19, 26}, Badge::Cross, {26, 26}},
};

// Samples the middle column and the middle row instead of the whole frame. For {4, 21, 19, 26}
// these are x = 11 and y = 23, so rows 21 and 26 must be black and rows 22 to 25 white.
void ExpectBar(const CursorShape& shape, const RECT& rc) {
    const int x = (rc.left + rc.right) / 2;
    const int y = (rc.top + rc.bottom) / 2;
    EXPECT_EQ(shape.PixelAt(x, rc.top), CursorPixel::Black);
    EXPECT_EQ(shape.PixelAt(x, rc.bottom), CursorPixel::Black);
    EXPECT_EQ(shape.PixelAt(rc.left, y), CursorPixel::Black);
    EXPECT_EQ(shape.PixelAt(rc.right, y), CursorPixel::Black);
    for (int yInside = rc.top + 1; yInside < rc.bottom; ++yInside)
        EXPECT_EQ(shape.PixelAt(x, yInside), CursorPixel::White);
    // The rows just outside the frame, 20 and 27 for a bar from 21 to 26, must be empty, so a bar
    // drawn a row too tall or shifted fails here.
    EXPECT_EQ(shape.PixelAt(x, rc.top - 1), CursorPixel::Transparent);
    EXPECT_EQ(shape.PixelAt(x, rc.bottom + 1), CursorPixel::Transparent);
}

// Both badges have a black frame and a black centre, so only the pixels between the two tell a
// plus from a cross.
void ExpectBadge(const CursorShape& shape, Badge badge, POINT c) {
    if (badge == Badge::None) {
        EXPECT_EQ(shape.PixelAt(c.x, c.y), CursorPixel::Transparent);
        return;
    }
    // The frame, four pixels from the centre on every side.
    EXPECT_EQ(shape.PixelAt(c.x - 4, c.y), CursorPixel::Black);
    EXPECT_EQ(shape.PixelAt(c.x + 4, c.y - 4), CursorPixel::Black);
    EXPECT_EQ(shape.PixelAt(c.x, c.y + 4), CursorPixel::Black);
    EXPECT_EQ(shape.PixelAt(c.x, c.y), CursorPixel::Black);
    // The colours swap between the badges: a plus is black along the axes and white on the
    // diagonals, a cross the reverse.
    const CursorPixel arms = badge == Badge::Plus ? CursorPixel::Black : CursorPixel::White;
    const CursorPixel diagonals = badge == Badge::Plus ? CursorPixel::White : CursorPixel::Black;
    // Two pixels out is halfway from the centre to the frame. Around (26, 26) this reads columns
    // and rows 24 and 28, four points on the axes and four on the diagonals.
    for (int d : {-2, 2}) {
        EXPECT_EQ(shape.PixelAt(c.x + d, c.y), arms);
        EXPECT_EQ(shape.PixelAt(c.x, c.y + d), arms);
        EXPECT_EQ(shape.PixelAt(c.x + d, c.y + d), diagonals);
        EXPECT_EQ(shape.PixelAt(c.x + d, c.y - d), diagonals);
    }
}

using DropCursorTest = EditTreeFixture;

// The map is a static member, so it is read after Escape without going through the tree.
TEST_F(DropCursorTest, SevenDistinctCursorsFillTheEightCellsAtTheFirstDragMove) {
    Build("A\nB\n");
    StartDrag(Item("B"));
    MoveTo(UpperHalf(Item("A")));
    Key(VK_ESCAPE);
    const auto& cursors = CTestTree::DropCursors();
    std::set<HCURSOR> setDistinct;
    for (const CursorCase& c : kCursorCases) {
        SCOPED_TRACE(c.pszName);
        // Both levels are looked up with count first, because at throws on a missing key.
        ASSERT_TRUE(cursors.count(c.hint) && cursors.at(c.hint).count(c.bCtrl));
        const HCURSOR hCursor = cursors.at(c.hint).at(c.bCtrl);
        ASSERT_NE(hCursor, nullptr);
        setDistinct.insert(hCursor);
        // In the fake platform a cursor handle points to its decoded shape, so the null check has
        // to come before this.
        const CursorShape& shape = *hCursor;
        EXPECT_EQ(shape.nWidth, 32);
        EXPECT_EQ(shape.nHeight, 32);
        EXPECT_EQ(shape.xHotSpot, c.ptHotSpot.x);
        EXPECT_EQ(shape.yHotSpot, c.ptHotSpot.y);
        // The tip: the hot spot is drawn, and nothing lies beyond it.
        EXPECT_EQ(shape.PixelAt(c.ptHotSpot.x, c.ptHotSpot.y), CursorPixel::Black);
        // With the hot spot at (4, 2) and the outward pixel at (3, 1), the three empty neighbours
        // are (3, 1), (3, 2) and (4, 1).
        EXPECT_EQ(shape.PixelAt(c.ptOutward.x, c.ptOutward.y), CursorPixel::Transparent);
        EXPECT_EQ(shape.PixelAt(c.ptOutward.x, c.ptHotSpot.y), CursorPixel::Transparent);
        EXPECT_EQ(shape.PixelAt(c.ptHotSpot.x, c.ptOutward.y), CursorPixel::Transparent);
        ExpectBar(shape, c.rcBar);
        ExpectBadge(shape, c.badge, c.ptBadgeCentre);
    }
    // Eight handles went in, and the set drops the one that repeats.
    EXPECT_EQ(setDistinct.size(), 7u);
}

TEST(DropCursorPicture, ArrowsAreFlipsAndTurnsOfOnePicture) {
    const DropCursorPlanes up = DrawDropCursor(DropCursorArrow::UpLeft, DropCursorBadge::Plus);
    const DropCursorPlanes down = DrawDropCursor(DropCursorArrow::DownLeft, DropCursorBadge::Plus);
    const DropCursorPlanes child = DrawDropCursor(DropCursorArrow::DownRight, DropCursorBadge::Plus);
    // A row of 32 pixels takes four bytes, and the leftmost pixel is the high bit of its byte.
    // Pixel (10, 2) is in byte 2 * 4 + 1 = 9, shifted down by 7 - 2 = 5.
    const auto bit = [](const std::array<BYTE, DropCursorPlanes::kPlaneBytes>& plane, int x, int y) {
        return (plane[static_cast<std::size_t>(y * 4 + x / 8)] >> (7 - x % 8)) & 1;
    };
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // DownLeft is a top-to-bottom flip and DownRight a half turn, so a tip at (4, 2) lands
            // on (4, 29) and (27, 29). Both planes are compared over the whole picture, badge
            // included.
            ASSERT_EQ(bit(up.andPlane, x, y), bit(down.andPlane, x, 31 - y));
            ASSERT_EQ(bit(up.xorPlane, x, y), bit(down.xorPlane, x, 31 - y));
            ASSERT_EQ(bit(up.andPlane, x, y), bit(child.andPlane, 31 - x, 31 - y));
            ASSERT_EQ(bit(up.xorPlane, x, y), bit(child.xorPlane, 31 - x, 31 - y));
        }
    }
}

}  // namespace
