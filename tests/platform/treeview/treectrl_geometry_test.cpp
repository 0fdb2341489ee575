#include "tests/platform/treeview/treectrl_fixture.h"

#include "platform/draw/imagelist.h"
#include "platform/draw/syscolors.h"

#include <algorithm>
#include <memory>

using ::testing::ElementsAre;

namespace {

using GeometryTest = TreeFixture;

struct HitCase {
    CPoint pt;
    const char* pszItem;  // null for no item
    UINT nFlags;
};

std::string HitLabel(const CTreeCtrl& tree, HTREEITEM h) {
    return h ? Utf8ReplacingInvalid(tree.GetItemText(h)) : std::string("(none)");
}

TEST_F(GeometryTest, HitTestNamesThePartOfTheRowUnderThePoint) {
    const HTREEITEM hAbc = Add(u"abc");  // label from x 19 to 47 (3 glyphs of 8 plus 2 + 2 padding)
    Add(u"kid", hAbc);
    Add(u"de");
    // The kid is hidden under the collapsed abc, so "de" is the second row, y 18 to 35. At x 10
    // abc has a button, while de has no children and shows plain indent. Right and bottom edges
    // are exclusive: x 46 is still label and 47 is not, and y 180 is already below the client
    // area. Outside a corner, both direction flags are set.
    const HitCase cases[] = {
        {{10, 9}, "abc", TVHT_ONITEMBUTTON},
        {{2, 9}, "abc", TVHT_ONITEMINDENT},
        {{19, 9}, "abc", TVHT_ONITEMLABEL},
        {{46, 17}, "abc", TVHT_ONITEMLABEL},
        {{47, 9}, "abc", TVHT_ONITEMRIGHT},
        {{20, 27}, "de", TVHT_ONITEMLABEL},
        {{10, 27}, "de", TVHT_ONITEMINDENT},
        {{20, 60}, nullptr, TVHT_NOWHERE},
        {{20, -1}, nullptr, TVHT_ABOVE},
        {{20, 180}, nullptr, TVHT_BELOW},
        {{-1, 9}, nullptr, TVHT_TOLEFT},
        {{200, 9}, nullptr, TVHT_TORIGHT},
        {{-1, -1}, nullptr, TVHT_ABOVE | TVHT_TOLEFT},
    };
    for (const HitCase& c : cases) {
        UINT nFlags = 0;
        const HTREEITEM h = tree.HitTest(c.pt, &nFlags);
        EXPECT_EQ(HitLabel(tree, h), c.pszItem ? c.pszItem : "(none)") << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(nFlags, c.nFlags) << c.pt.x << "," << c.pt.y;
    }
}

TEST_F(GeometryTest, AnImageListMakesRoomForIcons) {
    const HTREEITEM h = Add(u"abc");
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_MASK, 0, 1));
    EXPECT_EQ(tree.SetImageList(&images, TVSIL_NORMAL), nullptr);
    EXPECT_EQ(tree.GetImageList(TVSIL_NORMAL), &images);
    tree.SetItemState(h, INDEXTOSTATEIMAGEMASK(1), TVIS_STATEIMAGEMASK);  // no state list: no room
    // The 16-pixel icon takes 18 pixels with its gap, from x 19 to 36, which moves the start of
    // the label from 19 to 37.
    const HitCase cases[] = {
        {{19, 9}, "abc", TVHT_ONITEMICON},
        {{36, 9}, "abc", TVHT_ONITEMICON},
        {{37, 9}, "abc", TVHT_ONITEMLABEL},
    };
    for (const HitCase& c : cases) {
        UINT nFlags = 0;
        EXPECT_EQ(HitLabel(tree, tree.HitTest(c.pt, &nFlags)), c.pszItem);
        EXPECT_EQ(nFlags, c.nFlags) << c.pt.x;
    }
    // With a state list set, the state index given earlier gets its room in front of the icon, so
    // x 20 now hits the state icon.
    tree.SetImageList(&images, TVSIL_STATE);
    UINT nFlags = 0;
    tree.HitTest(CPoint(20, 9), &nFlags);
    EXPECT_EQ(nFlags, TVHT_ONITEMSTATEICON);
    // The tree keeps a pointer to the list and outlives this local one, so both uses are cleared
    // before the list goes out of scope.
    tree.SetImageList(nullptr, TVSIL_NORMAL);
    tree.SetImageList(nullptr, TVSIL_STATE);
}

TEST_F(GeometryTest, ItemRectsExistOnlyForItemsInView) {
    const HTREEITEM hAbc = Add(u"abc");
    const HTREEITEM hKid = Add(u"kid", hAbc);
    CRect rc;
    ASSERT_TRUE(tree.GetItemRect(hAbc, &rc, FALSE));
    // FALSE asks for the whole row across the client width, TRUE for the label alone.
    EXPECT_EQ(rc, CRect(0, 0, 200, 18));
    ASSERT_TRUE(tree.GetItemRect(hAbc, &rc, TRUE));
    EXPECT_EQ(rc, CRect(19, 0, 47, 18));
    EXPECT_FALSE(tree.GetItemRect(hKid, &rc, FALSE)) << "hidden under a collapsed item";
    tree.Expand(hAbc, TVE_EXPAND);
    ASSERT_TRUE(tree.GetItemRect(hKid, &rc, TRUE));
    // Second level: left 2 * 19 = 38, width 3 * 8 + 4 = 28, so right 66. As the second row it runs
    // from y 18 to 36.
    EXPECT_EQ(rc, CRect(38, 18, 66, 36));
    EXPECT_FALSE(tree.GetItemRect(nullptr, &rc, FALSE));
    EXPECT_FALSE(tree.GetItemRect(hAbc, nullptr, FALSE));
}

TEST_F(GeometryTest, ScrollingMovesTheViewAndStopsAtTheLastPage) {
    std::vector<HTREEITEM> items;
    for (int i = 0; i < 30; ++i)
        items.push_back(Add((u"i" + std::u16string(1, static_cast<char16_t>(u'A' + i))).c_str()));
    EXPECT_EQ(tree.GetVisibleCount(), 10u);
    tree.SetScrollPos(SB_VERT, 5);
    EXPECT_EQ(tree.GetFirstVisibleItem(), items[5]);
    CRect rc;
    EXPECT_FALSE(tree.GetItemRect(items[4], &rc, FALSE));
    ASSERT_TRUE(tree.GetItemRect(items[6], &rc, FALSE));
    EXPECT_EQ(rc.top, 18);
    // Position 100 is cut to 20: 30 rows less the 10 that fit in 180 pixels. nMax is the index of
    // the last row, 29, so the furthest position is nMax - nPage + 1.
    tree.SetScrollPos(SB_VERT, 100);
    const TreeScrollInfo info = tree.GetScrollInfo(SB_VERT);
    EXPECT_EQ(info.nPos, 20);
    EXPECT_EQ(info.nMax, 29);
    EXPECT_EQ(info.nPage, 10);
    // A row above the view becomes the top row. For row 25 below it, the top becomes 25 - 10 + 1 =
    // 16.
    EXPECT_TRUE(tree.EnsureVisible(items[3]));
    EXPECT_EQ(tree.GetFirstVisibleItem(), items[3]);
    EXPECT_TRUE(tree.EnsureVisible(items[25]));  // scrolls just far enough to show it as the last row
    EXPECT_EQ(tree.GetFirstVisibleItem(), items[16]);
    // A notch scrolls three rows, and a negative delta goes down: 16 to 19. The cast to WORD keeps
    // the sign within the high half of wParam.
    tree.SendMessage(WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<WORD>(-WHEEL_DELTA)) << 16, 0);
    EXPECT_EQ(tree.GetFirstVisibleItem(), items[19]);
    tree.SendMessage(WM_MOUSEWHEEL, static_cast<WPARAM>(WHEEL_DELTA / 2) << 16, 0);
    EXPECT_EQ(tree.GetFirstVisibleItem(), items[19]) << "half a notch waits for the other half";
    tree.SendMessage(WM_MOUSEWHEEL, static_cast<WPARAM>(WHEEL_DELTA / 2) << 16, 0);
    EXPECT_EQ(tree.GetFirstVisibleItem(), items[16]);
    // Deleting the top item keeps a valid view.
    tree.DeleteItem(items[16]);
    // The view falls back to the row before the deleted one.
    EXPECT_EQ(tree.GetFirstVisibleItem(), items[15]);
}

TEST_F(GeometryTest, CollapsingAboveTheViewKeepsTheViewValid) {
    const HTREEITEM hTop = Add(u"top");
    std::vector<HTREEITEM> kids;
    for (int i = 0; i < 20; ++i) kids.push_back(Add(u"kid", hTop));
    tree.Expand(hTop, TVE_EXPAND);
    tree.SetScrollPos(SB_VERT, 8);
    // Row 0 is the parent, so position 8 shows the kid with index 7.
    EXPECT_EQ(tree.GetFirstVisibleItem(), kids[7]);
    tree.Expand(hTop, TVE_COLLAPSE);
    // The collapse removes the whole visible part and leaves one row, so the position has to
    // return to 0.
    EXPECT_EQ(tree.GetFirstVisibleItem(), hTop);
    EXPECT_EQ(tree.GetScrollInfo(SB_VERT).nPos, 0);
}

TEST_F(GeometryTest, WideLabelsScrollHorizontally) {
    const HTREEITEM h = tree.InsertItem(std::u16string(40, u'w'));  // label 19 .. 343
    TreeScrollInfo info = tree.GetScrollInfo(SB_HORZ);
    // The label ends at 19 + 40 * 8 + 4 = 343, which makes 342 the last pixel. With a page of 200
    // the furthest position is 343 - 200 = 143.
    EXPECT_EQ(info.nMax, 342);
    EXPECT_EQ(info.nPage, 200);
    tree.SetScrollPos(SB_HORZ, 1000);
    EXPECT_EQ(tree.GetScrollPos(SB_HORZ), 143);
    CRect rc;
    ASSERT_TRUE(tree.GetItemRect(h, &rc, TRUE));
    EXPECT_EQ(rc.left, 19 - 143);
}

TEST_F(GeometryTest, HeightAndIndentHaveDefaultsAndCanBeSet) {
    const HTREEITEM hA = Add(u"a");
    const HTREEITEM hB = Add(u"b", hA);
    tree.Expand(hA, TVE_EXPAND);
    EXPECT_EQ(tree.GetItemHeight(), 18);
    EXPECT_EQ(tree.SetItemHeight(30), 18);
    tree.SetIndent(25);
    CRect rc;
    ASSERT_TRUE(tree.GetItemRect(hB, &rc, TRUE));
    // Left is two levels of 25, the width is one glyph of 8 plus 4, and the second row begins at
    // the new height of 30.
    EXPECT_EQ(rc, CRect(50, 30, 50 + 12, 60));
    // The setter answers the previous height, and -1 restores the default. A negative indent is
    // cut to 0 instead.
    EXPECT_EQ(tree.SetItemHeight(-1), 30);
    EXPECT_EQ(tree.GetItemHeight(), 18);
    tree.SetIndent(-5);
    EXPECT_EQ(tree.GetIndent(), 0);
}

TEST_F(GeometryTest, PaintDataDescribesTheRowsInView) {
    const HTREEITEM hA = Add(u"a");
    Add(u"a1", hA);
    const HTREEITEM hA2 = Add(u"a2", hA);
    Add(u"a2x", hA2);
    const HTREEITEM hB = Add(u"b");
    tree.Expand(hA2, TVE_EXPAND);
    tree.Expand(hA, TVE_EXPAND);
    tree.SelectItem(hB);
    tree.SetFocus();
    const TreePaintData data = tree.BuildPaintData();
    ASSERT_EQ(data.vecRows.size(), 5u);
    std::vector<std::string> summary;
    for (const TreePaintRow& row : data.vecRows) {
        std::string continues;
        for (bool b : row.vecLevelContinues) continues += b ? '|' : '.';
        summary.push_back(Utf8ReplacingInvalid(row.strLabel) + " " + std::to_string(row.nLevel) + " " + continues +
                          (row.rcButton.IsRectEmpty() ? ""
                           : row.bExpanded            ? " [-]"
                                                      : " [+]") +
                          (row.bFocused ? " focus" : ""));
    }
    EXPECT_THAT(summary, ElementsAre("a 1 | [-]", "a1 2 ||", "a2 2 |. [-]", "a2x 3 |..", "b 1 . focus"));
    const TreePaintRow& a1 = data.vecRows[1];
    // Column 0 goes on through the row; a1's own column runs from the top to the bottom (a2 follows)
    // and a horizontal stub leads to the label.
    EXPECT_EQ(a1.vecLines.size(), 3u);
    EXPECT_EQ(a1.vecLines[0].ptFrom.x, 9);
    EXPECT_EQ(a1.vecLines[1].ptFrom.x, 28);
    EXPECT_EQ(a1.vecLines[1].ptTo.y, 36);
    EXPECT_EQ(a1.vecLines[2].ptTo.x, 38);
    EXPECT_EQ(data.vecRows[4].clrTextBk, GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(data.vecRows[0].clrTextBk, GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(data.clrBk, GetSysColor(COLOR_WINDOW));
    EXPECT_TRUE(data.bEraseBackground);
    tree.SetBkColor(RGB(1, 2, 3));
    EXPECT_EQ(tree.BuildPaintData().clrBk, RGB(1, 2, 3));
    tree.SetBkColor(CLR_DEFAULT);
    EXPECT_EQ(tree.BuildPaintData().clrBk, GetSysColor(COLOR_WINDOW));
}

TEST_F(GeometryTest, CustomDrawColoursAndErasingComeFromTheHandlers) {
    Add(u"a");
    Add(u"b");
    // Evaluated left to right: the paint data is built first, and only then is the log checked to
    // be empty.
    EXPECT_TRUE(tree.BuildPaintData().vecRows.size() == 2 && TakeLog().empty()) << "no item stage unless asked for";
    tree.nPrepaintResult = CDRF_NOTIFYITEMDRAW;
    tree.clrItemTextBk = RGB(9, 8, 7);
    tree.bSuppressErase = true;
    const TreePaintData data = tree.BuildPaintData();
    EXPECT_THAT(TakeLog(), ElementsAre("itemprepaint a", "itemprepaint b"));
    EXPECT_EQ(data.vecRows[1].clrTextBk, RGB(9, 8, 7));
    // The erase handler answered TRUE, which leaves the paint data with no background to erase.
    EXPECT_FALSE(data.bEraseBackground);
}

TEST_F(GeometryTest, DragImageShowsTheLabelOnATransparentBackground) {
    const HTREEITEM h = Add(u"abc");
    // The caller owns the returned list, hence the unique_ptr.
    std::unique_ptr<CImageList> pImage(tree.CreateDragImage(h));
    ASSERT_NE(pImage, nullptr);
    ASSERT_EQ(pImage->GetImageCount(), 1);
    EXPECT_EQ(pImage->GetImageWidth(), 3 * 8 + 4);
    const MaskedImage* pPicture = pImage->GetImage(0);
    ASSERT_NE(pPicture, nullptr);
    EXPECT_TRUE(pPicture->IsTransparentAt(0, 0));
    // The mask has one entry per pixel, and 0 marks an opaque one. Finding any such entry shows
    // that not the whole picture is transparent.
    const bool bHasInk = std::find(pPicture->vecTransparent.begin(), pPicture->vecTransparent.end(), 0) !=
                         pPicture->vecTransparent.end();
    EXPECT_TRUE(bHasInk) << "the label is drawn";
    EXPECT_EQ(tree.CreateDragImage(nullptr), nullptr);
}

}  // namespace
