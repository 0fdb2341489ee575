// The pictures of the seven drop cursors a tree drag shows: an arrow whose tip marks where the
// dragged item would go, with a small framed bar standing for the item, and a framed badge for a
// copy (plus) or for no drop (cross). They are drawn from one picture, the arrow pointing up and
// left, flipped or turned for the other directions. CEditTreeCtrl::CreateDropCursors turns them
// into cursors for its process-wide table.
#pragma once

#include "platform/core/wintypes.h"

#include <array>

// Which way the arrow points; the item bar lies on the far side of the arrow from its tip.
enum class DropCursorArrow {
    UpLeft,     // tip at the top left, bar below: the item goes above the target
    DownLeft,   // the up-left picture flipped top to bottom: the item goes below the target
    DownRight,  // the up-left picture turned half a turn: the item becomes the target's last child
};

// The framed badge in the corner away from the tip.
enum class DropCursorBadge {
    None,
    Plus,   // a copy
    Cross,  // no drop possible
};

// A 32 x 32 monochrome cursor as the window system takes it: AND and XOR planes of 32 rows of 4
// bytes, top row first, the leftmost pixel in the most significant bit.
struct DropCursorPlanes {
    static constexpr int kSide = 32;
    static constexpr int kPlaneBytes = kSide * kSide / 8;

    POINT ptHotSpot{};  // the arrow's tip
    std::array<BYTE, kPlaneBytes> andPlane{};
    std::array<BYTE, kPlaneBytes> xorPlane{};
};

DropCursorPlanes DrawDropCursor(DropCursorArrow arrow, DropCursorBadge badge);
