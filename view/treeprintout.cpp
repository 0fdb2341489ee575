/*
 * The constructor walks the tree once for the handles of the rows to print and measures one line
 * of text, from which the row height and the rows per page follow. DrawPage then picks its slice
 * of those handles and paints the header and the rows from top to bottom. Labels, siblings and
 * expansion are read from the tree again while drawing, so the handles must still be valid then.
 * Drawing needs the font the layout was measured with, since it reuses the heights kept from
 * there.
 */
#include "view/treeprintout.h"

#include "base/numbertext.h"
#include "platform/draw/dc.h"
#include "platform/treeview/treectrl.h"

#include <algorithm>

namespace {

constexpr COLORREF kTextColor = RGB(0, 0, 0);
constexpr COLORREF kLineColor = RGB(96, 96, 96);
constexpr COLORREF kPaperColor = RGB(255, 255, 255);
constexpr int kHeaderGap = 8;   // between the header's rule and the first row
constexpr int kRowPadding = 4;  // added to a line of text to make a row
constexpr int kButtonSize = 9;  // the + / - box
constexpr int kLabelGap = 3;    // between the end of the connecting line and the label
constexpr char16_t kEllipsis[] = u"...";

void FillBox(CDC& dc, int x, int y, int cx, int cy, COLORREF color) {
    CBrush brush(color);
    const CRect rc(x, y, x + cx, y + cy);
    dc.FillRect(&rc, &brush);
}

void DrawTextAt(CDC& dc, const std::u16string& text, int x, int y, int nRight) {
    // The height of "Ag" covers a tall letter and a descender. A right edge left of x gives an
    // empty rectangle instead of an inverted one. DT_NOPREFIX keeps an ampersand in a label from
    // being taken as a mnemonic mark.
    CRect rc(x, y, std::max(x, nRight), y + dc.GetTextExtent(u"Ag").cy);
    dc.DrawText(text, &rc, DT_SINGLELINE | DT_NOPREFIX);
}

int DepthOf(const CTreeCtrl& tree, HTREEITEM hItem) {
    int nDepth = 0;
    for (HTREEITEM h = tree.GetParentItem(hItem); h; h = tree.GetParentItem(h)) ++nDepth;
    return nDepth;
}

}  // namespace

TTreePrintout::TTreePrintout(const CTreeCtrl& tree, std::u16string title, const CRect& rcPage, const CDC& dc,
                             bool bAllExpanded)
    : m_tree(tree), m_title(std::move(title)), m_bAllExpanded(bAllExpanded) {
    for (HTREEITEM h = tree.GetRootItem(); h; h = bAllExpanded ? NextInTreeOrder(h) : tree.GetNextVisibleItem(h))
        m_vecRows.push_back(h);
    m_nLineHeight = std::max(1, static_cast<int>(dc.GetTextExtent(u"Ag").cy));
    // The second value keeps room for the box when the font is small: a 16 pixel line gives a row
    // of 20, a 7 pixel line gives 13 and not 11.
    m_nRowHeight = std::max(m_nLineHeight + kRowPadding, kButtonSize + kRowPadding);
    const int nRowsArea = static_cast<int>(rcPage.Height()) - kMargin - (GetFirstRowTop() - rcPage.top);
    // At least one row, however short the page, because GetPageCount divides by this number.
    m_nRowsPerPage = static_cast<UINT>(std::max(1, nRowsArea / m_nRowHeight));
}

HTREEITEM TTreePrintout::NextInTreeOrder(HTREEITEM hItem) const {
    if (const HTREEITEM hChild = m_tree.GetChildItem(hItem)) return hChild;
    // Without a child, the nearest of the item and its ancestors that has a next sibling leads on.
    for (HTREEITEM h = hItem; h; h = m_tree.GetParentItem(h)) {
        if (const HTREEITEM hNext = m_tree.GetNextSiblingItem(h)) return hNext;
    }
    return nullptr;
}

UINT TTreePrintout::GetPageCount() const {
    const std::size_t nRows = m_vecRows.size();
    // Rounds up: 101 rows at 50 a page give (101 + 49) / 50 = 3 pages.
    return std::max<UINT>(1, static_cast<UINT>((nRows + m_nRowsPerPage - 1) / m_nRowsPerPage));
}

int TTreePrintout::GetFirstRowTop() const { return kMargin + m_nLineHeight + 1 + kHeaderGap; }

void TTreePrintout::DrawPage(CDC& dc, UINT nPage, const CRect& rcPage) const {
    if (nPage < 1 || nPage > GetPageCount()) return;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kTextColor);
    DrawHeader(dc, nPage, rcPage);
    // Pages count from 1 and rows from 0: page 2 at 50 rows a page starts at row 50 and ends
    // before row 100, or sooner on the last page.
    const std::size_t nFirst = static_cast<std::size_t>(nPage - 1) * m_nRowsPerPage;
    const std::size_t nEnd = std::min(m_vecRows.size(), nFirst + m_nRowsPerPage);
    int y = rcPage.top + GetFirstRowTop();
    for (std::size_t i = nFirst; i < nEnd; ++i, y += m_nRowHeight) DrawRow(dc, m_vecRows[i], y, rcPage);
}

void TTreePrintout::DrawHeader(CDC& dc, UINT nPage, const CRect& rcPage) const {
    const int xLeft = rcPage.left + kMargin;
    const int xRight = rcPage.right - kMargin;
    const int y = rcPage.top + kMargin;
    const std::u16string pageText = u"Page " + DecimalText(static_cast<long long>(nPage)) + u" of " +
                                    DecimalText(static_cast<long long>(GetPageCount()));
    const int cxPage = static_cast<int>(dc.GetTextExtent(pageText).cx);
    const int xPage = std::max(xLeft, xRight - cxPage);
    // The page number has its place first and the title gets what is left, less one indent as a
    // gap, so a long title is cut before it reaches the number.
    DrawTextAt(dc, FitLabel(dc, m_title, xPage - xLeft - kIndent), xLeft, y, xPage);
    DrawTextAt(dc, pageText, xPage, y, xRight);
    FillBox(dc, xLeft, y + m_nLineHeight, std::max(0, xRight - xLeft), 1, kTextColor);
}

void TTreePrintout::DrawRow(CDC& dc, HTREEITEM hItem, int yTop, const CRect& rcPage) const {
    const int nDepth = DepthOf(m_tree, hItem);
    const int xLeft = rcPage.left + kMargin;
    // Lines go first, so that the box, filled with the paper colour, covers them where they cross.
    DrawLines(dc, hItem, nDepth, yTop, xLeft);
    const int xCentre = xLeft + nDepth * kIndent + kIndent / 2;
    if (m_tree.ItemHasChildren(hItem)) DrawButton(dc, hItem, xCentre, yTop + m_nRowHeight / 2);
    const int xLabel = xLeft + (nDepth + 1) * kIndent + kLabelGap;
    const int xRight = rcPage.right - kMargin;
    const std::u16string label = FitLabel(dc, m_tree.GetItemText(hItem), xRight - xLabel);
    DrawTextAt(dc, label, xLabel, yTop + (m_nRowHeight - m_nLineHeight) / 2, xRight);
}

// The line of each column left of the item goes on through the row while the ancestor at that
// depth has a next sibling; the item's own column joins it to its parent's line and, when it has a
// next sibling, goes on down.
void TTreePrintout::DrawLines(CDC& dc, HTREEITEM hItem, int nDepth, int yTop, int xLeft) const {
    const int yCentre = yTop + m_nRowHeight / 2;
    const int xOwn = xLeft + nDepth * kIndent + kIndent / 2;
    // Starts at the parent's depth and drops by one with each step up, so column and ancestor stay
    // in step down to column 0.
    int nColumn = nDepth - 1;
    for (HTREEITEM h = m_tree.GetParentItem(hItem); h; h = m_tree.GetParentItem(h), --nColumn) {
        if (m_tree.GetNextSiblingItem(h))
            FillBox(dc, xLeft + nColumn * kIndent + kIndent / 2, yTop, 1, m_nRowHeight, kLineColor);
    }
    const bool bFirstOfAll = hItem == m_tree.GetRootItem();
    const int yFrom = bFirstOfAll ? yCentre : yTop;
    // The extra pixel takes in the centre, where the branch to the label begins. With a next
    // sibling the line fills the row's height and meets the next row's line without a gap.
    const int yTo = m_tree.GetNextSiblingItem(hItem) ? yTop + m_nRowHeight : yCentre + 1;
    FillBox(dc, xOwn, yFrom, 1, yTo - yFrom, kLineColor);
    // At depth 0 this covers pixels 9 to 19 from xLeft, and the label starts at 22.
    FillBox(dc, xOwn, yCentre, kIndent / 2 + kLabelGap - 1, 1, kLineColor);
}

void TTreePrintout::DrawButton(CDC& dc, HTREEITEM hItem, int xCentre, int yCentre) const {
    // The odd size gives the box a middle pixel: it reaches from 4 before the centre to 4 after
    // it, and the bars inside are 5 long.
    const int x = xCentre - kButtonSize / 2;
    const int y = yCentre - kButtonSize / 2;
    FillBox(dc, x, y, kButtonSize, kButtonSize, kLineColor);
    FillBox(dc, x + 1, y + 1, kButtonSize - 2, kButtonSize - 2, kPaperColor);
    FillBox(dc, x + 2, yCentre, kButtonSize - 4, 1, kTextColor);
    // In an expanded printout the item's own state does not count: a branch collapsed on screen
    // still gets a minus.
    const bool bExpanded = m_bAllExpanded || m_tree.GetItemState(hItem, TVIS_EXPANDED);
    if (!bExpanded) FillBox(dc, xCentre, y + 2, 1, kButtonSize - 4, kTextColor);
}

std::u16string TTreePrintout::FitLabel(const CDC& dc, const std::u16string& label, int nWidth) {
    if (dc.GetTextExtent(label).cx <= nWidth) return label;
    // The longest beginning that fits with the ellipsis after it.
    std::size_t nLow = 0;
    std::size_t nHigh = label.size();
    while (nLow < nHigh) {
        // Rounding up is what ends the loop: with 4 and 5 left it tries 5, while rounding down
        // would try 4 again and again.
        const std::size_t nMid = (nLow + nHigh + 1) / 2;
        if (dc.GetTextExtent(label.substr(0, nMid) + kEllipsis).cx <= nWidth)
            nLow = nMid;
        else
            nHigh = nMid - 1;
    }
    // If no character fits beside it, the ellipsis comes back alone, even when it is wider than
    // nWidth.
    return label.substr(0, nLow) + kEllipsis;
}
