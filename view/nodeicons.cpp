/*
 * Paints a strip of small pictures from text patterns into one bitmap, turns it into an image list
 * at the first request, and maps item roles to positions in that list. The position of a pattern
 * in the table is its index in the list, so the numbers NodeIconOf answers must be changed
 * together with the table's order.
 */
#include "view/nodeicons.h"

#include "platform/draw/bitmap.h"
#include "platform/draw/imagelist.h"

#include <array>
#include <string_view>

namespace {

constexpr int kSize = 16;

// A row may be shorter than kSize: drawing stops at its end, and the pixels past it stay
// transparent.
struct TIconPattern {
    COLORREF color;
    std::array<std::string_view, kSize> rows;  // '#' is drawn, anything else is transparent
};

// Index order: element, attribute, group, comment, processing instruction, CDATA, text.
const TIconPattern kPatterns[] = {
    {RGB(0x1f, 0x5f, 0xbf),
     {"", "", "", "    #      #    ", "   #        #   ", "  #    ##    #  ", " #    #  #    # ", "#    #    #    #",
      "#    #    #    #", " #    #  #    # ", "  #    ##    #  ", "   #        #   ", "    #      #    ", "", "", ""}},
    {RGB(0x8f, 0x4f, 0x00),
     {"", "", "", "", "   ##########   ", "   ##########   ", "", "", "", "   ##########   ", "   ##########   ", "",
      "", "", "", ""}},
    {RGB(0x80, 0x80, 0x80),
     {"", "", " #####          ", "#     #######   ", "#            #  ", "#            #  ", "#            #  ",
      "#            #  ", "#            #  ", "#            #  ", "#            #  ", " ############   ", "", "", "",
      ""}},
    {RGB(0x2f, 0x8f, 0x2f),
     {"", "", "       ##       ", "       ##       ", "       ##       ", "       ##       ", "       ##       ",
      "       ##       ", "       ##       ", "       ##       ", "", "", "       ##       ", "       ##       ", "",
      ""}},
    {RGB(0x7f, 0x2f, 0x9f),
     {"", "", "    ######     ", "   ##    ##    ", "         ##    ", "         ##    ", "        ##     ",
      "       ##      ", "      ##       ", "      ##       ", "", "", "      ##       ", "      ##       ", "", ""}},
    {RGB(0xcf, 0x6f, 0x00),
     {"", "", "  ####  ####   ", "  ##      ##   ", "  ##      ##   ", "  ##      ##   ", "  ##      ##   ",
      "  ##      ##   ", "  ##      ##   ", "  ##      ##   ", "  ##      ##   ", "  ##      ##   ", "  ####  ####   ",
      "", "", ""}},
    {RGB(0x40, 0x40, 0x40),
     {"", "", "  ############  ", "  ############  ", "       ##       ", "       ##       ", "       ##       ",
      "       ##       ", "       ##       ", "       ##       ", "       ##       ", "       ##       ",
      "       ##       ", "", "", ""}},
};

// The colour that stands for transparent pixels in the bitmap.
constexpr COLORREF kMask = RGB(0xff, 0x00, 0xff);

// The seven patterns stand side by side in one bitmap of 112 by 16 pixels; pattern i takes the
// columns from i * 16 to i * 16 + 15.
void MakeIcons(CImageList& icons) {
    constexpr int nCount = static_cast<int>(std::size(kPatterns));
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(nullptr, kSize * nCount, kSize);
    // The fill must come before the drawing: each pixel that no '#' covers has to hold the mask
    // colour to become transparent. A pattern in that same colour would not show.
    bitmap.FillSolidRect(CRect(0, 0, kSize * nCount, kSize), kMask);
    for (int i = 0; i < nCount; ++i) {
        for (int y = 0; y < kSize; ++y) {
            const std::string_view row = kPatterns[i].rows[static_cast<std::size_t>(y)];
            for (int x = 0; x < static_cast<int>(row.size()) && x < kSize; ++x) {
                // Column 3 of pattern 2, for example, lands at x = 2 * 16 + 3 = 35.
                if (row[static_cast<std::size_t>(x)] == '#') bitmap.SetPixel(i * kSize + x, y, kPatterns[i].color);
            }
        }
    }
    icons.Create(kSize, kSize, ILC_COLOR32 | ILC_MASK, nCount, 0);
    // The strip is cut by the list's image width, which gives the indices 0 to 6 from left to
    // right.
    icons.Add(&bitmap, kMask);
}

}  // namespace

// The handle is null until MakeIcons has created the list, so the drawing is done at the first
// call and later calls answer the same object.
CImageList& NodeIcons() {
    static CImageList s_icons;
    if (!s_icons.GetSafeHandle()) {
        MakeIcons(s_icons);
    }
    return s_icons;
}

// Both kinds of group share picture 2. Unwritten has no picture and gets -1, which is no index in
// the list.
int NodeIconOf(EItemRole role) {
    switch (role) {
        case EItemRole::Element:
            return 0;
        case EItemRole::Attribute:
            return 1;
        case EItemRole::AttributeGroup:
        case EItemRole::ChildGroup:
            return 2;
        case EItemRole::Comment:
            return 3;
        case EItemRole::Instruction:
            return 4;
        case EItemRole::CData:
            return 5;
        case EItemRole::Text:
            return 6;
        case EItemRole::Unwritten:
            break;
    }
    return -1;
}
