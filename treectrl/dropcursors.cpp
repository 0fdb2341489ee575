/*
 * Draws the drop cursors pixel by pixel from character pictures and stores their handles in the
 * table shared by the process. CreateDropCursors asks MakeDropCursor for each pairing of arrow and
 * badge; that calls DrawDropCursor, which composes the up-left picture, moves its pixels to suit
 * the arrow and packs them into the AND and XOR planes. The badge is laid on before the turn, so
 * it moves along with the arrow and stays in the corner away from the tip.
 */
#include "treectrl/dropcursors.h"

#include "treectrl/edittreectrl.h"

#include <cassert>
#include <string_view>

namespace {

using Picture = std::array<std::array<char, DropCursorPlanes::kSide>, DropCursorPlanes::kSide>;

// '.' lets the screen show through, '#' is black, 'o' is white. The arrow's tip is at (4, 2); the
// framed bar below it stands for the dragged item.
constexpr std::string_view kArrowUpLeft[DropCursorPlanes::kSide] = {
    "................................", "................................", "....#...........................",
    "....##..........................", "....#o#.........................", "....#oo#........................",
    "....#ooo#.......................", "....#oooo#......................", "....#ooooo#.....................",
    "....#oooooo#....................", "....#ooooooo#...................", "....#oooooooo#..................",
    "....#ooooo#####.................", "....#oo#oo#.....................", "....#o#.#oo#....................",
    "....##..#oo#....................", "....#....#oo#...................", ".........#oo#...................",
    "..........##....................", "................................", "................................",
    "....################............", "....#oooooooooooooo#............", "....#oooooooooooooo#............",
    "....#oooooooooooooo#............", "....#oooooooooooooo#............", "....################............",
    "................................", "................................", "................................",
    "................................", "................................",
};
constexpr POINT kTipUpLeft{4, 2};

// The badges sit at the lower right of the up-left picture.
constexpr int kBadgeSide = 9;
// The badge covers columns and rows 22 to 30, inside the 32-pixel square and clear of the item
// bar, which ends at column 19.
constexpr POINT kBadgeOrigin{22, 22};

// Both badges look the same flipped or turned, so Place can move them with the arrow without
// spoiling the sign.
constexpr std::string_view kPlusBadge[kBadgeSide] = {
    "#########", "#ooooooo#", "#ooo#ooo#", "#ooo#ooo#", "#o#####o#", "#ooo#ooo#", "#ooo#ooo#", "#ooooooo#", "#########",
};

constexpr std::string_view kCrossBadge[kBadgeSide] = {
    "#########", "#ooooooo#", "#o#ooo#o#", "#oo#o#oo#", "#ooo#ooo#", "#oo#o#oo#", "#o#ooo#o#", "#ooooooo#", "#########",
};

constexpr int kLast = DropCursorPlanes::kSide - 1;

Picture UpLeftPicture(DropCursorBadge badge) {
    Picture picture{};
    // Each row string must hold 32 characters, because the index into it is not checked.
    for (int y = 0; y < DropCursorPlanes::kSide; ++y) {
        for (int x = 0; x < DropCursorPlanes::kSide; ++x) picture[y][x] = kArrowUpLeft[y][x];
    }
    const std::string_view* pBadge = badge == DropCursorBadge::Plus    ? kPlusBadge
                                     : badge == DropCursorBadge::Cross ? kCrossBadge
                                                                       : nullptr;
    if (!pBadge) return picture;
    for (int y = 0; y < kBadgeSide; ++y) {
        for (int x = 0; x < kBadgeSide; ++x) picture[kBadgeOrigin.y + y][kBadgeOrigin.x + x] = pBadge[y][x];
    }
    return picture;
}

// Where a point of the up-left picture lands in the picture for the arrow.
POINT Place(DropCursorArrow arrow, POINT pt) {
    switch (arrow) {
        case DropCursorArrow::DownLeft:
            // Row 0 trades places with row 31, so the tip at (4, 2) lands at (4, 29).
            return {pt.x, kLast - pt.y};
        case DropCursorArrow::DownRight:
            // Both axes are mirrored, which makes a half turn: the tip lands at (27, 29).
            return {kLast - pt.x, kLast - pt.y};
        case DropCursorArrow::UpLeft:
            break;
    }
    return pt;
}

// The planes must start zeroed, since bits are only ever set: AND 1 with XOR 0 keeps the screen, 0
// with 1 gives white, and black needs no bit. The white pixel at (5, 4) goes to byte 4 * 4 + 0 =
// 16, bit 0x80 >> 5 = 0x04.
void SetPixel(DropCursorPlanes& planes, POINT pt, char cPixel) {
    const auto nByte = static_cast<std::size_t>(pt.y * (DropCursorPlanes::kSide / 8) + pt.x / 8);
    const auto nBit = static_cast<BYTE>(0x80u >> (pt.x % 8));
    if (cPixel == '.') planes.andPlane[nByte] |= nBit;
    if (cPixel == 'o') planes.xorPlane[nByte] |= nBit;
}

}  // namespace

DropCursorPlanes DrawDropCursor(DropCursorArrow arrow, DropCursorBadge badge) {
    const Picture picture = UpLeftPicture(badge);
    DropCursorPlanes planes;
    // The hot spot takes the same mapping as the pixels, so it stays on the arrow's tip in each
    // direction.
    planes.ptHotSpot = Place(arrow, kTipUpLeft);
    for (int y = 0; y < DropCursorPlanes::kSide; ++y) {
        for (int x = 0; x < DropCursorPlanes::kSide; ++x) SetPixel(planes, Place(arrow, POINT{x, y}), picture[y][x]);
    }
    return planes;
}

std::map<CEditTreeCtrl::EDropHint, std::map<bool, HCURSOR>> CEditTreeCtrl::s_mapDropCursors;

namespace {

HCURSOR MakeDropCursor(DropCursorArrow arrow, DropCursorBadge badge) {
    const DropCursorPlanes planes = DrawDropCursor(arrow, badge);
    const HCURSOR hCursor =
        CreateCursor(GetModuleHandle(nullptr), planes.ptHotSpot.x, planes.ptHotSpot.y, DropCursorPlanes::kSide,
                     DropCursorPlanes::kSide, planes.andPlane.data(), planes.xorPlane.data());
    assert(hCursor && "a drop cursor could not be made");
    return hCursor;
}

}  // namespace

void CEditTreeCtrl::CreateDropCursors() {
    // A second fill would overwrite the stored handles and lose the earlier cursors.
    assert(s_mapDropCursors.empty() && "the drop cursors are made once");
    if (!s_mapDropCursors.empty()) return;
    const auto fill = [](EDropHint hint, bool bCtrl, HCURSOR hCursor) {
        // A cursor that could not be made leaves its cell absent rather than null, so a lookup
        // must allow for a missing entry.
        if (hCursor) s_mapDropCursors[hint][bCtrl] = hCursor;
    };
    fill(DROP_ABOVE, false, MakeDropCursor(DropCursorArrow::UpLeft, DropCursorBadge::None));
    fill(DROP_ABOVE, true, MakeDropCursor(DropCursorArrow::UpLeft, DropCursorBadge::Plus));
    fill(DROP_BELOW, false, MakeDropCursor(DropCursorArrow::DownLeft, DropCursorBadge::None));
    fill(DROP_BELOW, true, MakeDropCursor(DropCursorArrow::DownLeft, DropCursorBadge::Plus));
    fill(DROP_CHILD, false, MakeDropCursor(DropCursorArrow::DownRight, DropCursorBadge::None));
    fill(DROP_CHILD, true, MakeDropCursor(DropCursorArrow::DownRight, DropCursorBadge::Plus));
    // One cursor serves both cells: Ctrl makes no difference where nothing can be dropped.
    const HCURSOR hNoDrop = MakeDropCursor(DropCursorArrow::UpLeft, DropCursorBadge::Cross);
    // Both cells hold the same handle, so code that destroyed the cursors cell by cell would
    // destroy this one twice.
    fill(DROP_NONE, false, hNoDrop);
    fill(DROP_NONE, true, hNoDrop);
}
