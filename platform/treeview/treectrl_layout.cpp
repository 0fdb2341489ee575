// CTreeCtrl: rows in pixels, scrolling, hit-testing and the paint data.
#include "platform/treeview/treectrl.h"

#include "platform/draw/imagelist.h"
#include "platform/draw/syscolors.h"
#include "platform/draw/textmetrics.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int kButtonSize = 9;
constexpr int kIconGap = 2;   // between an icon and the label
constexpr int kLabelPad = 2;  // inside the label rectangle, left and right of the text
constexpr int kDefaultIconSize = 16;

// Rows are counted in 64 bits but scroll bar values are int, so large counts saturate instead of
// wrapping round.
int ClampToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// A height that was set wins. Otherwise the taller of text and icon decides, plus 2 pixels: a
// 15-pixel line and a 16-pixel icon give max(17, 18) = 18. The result is at least 1, so rows
// always have a height to divide by.
int CTreeCtrl::GetItemHeight() const {
    if (m_nItemHeight > 0) return m_nItemHeight;
    const int nIconHeight = m_pImageList ? m_pImageList->GetImageHeight() : 0;
    return std::max({GetTextMetrics().LineHeight() + 2, nIconHeight + 2, 1});
}

int CTreeCtrl::IconSize() const { return m_pImageList ? m_pImageList->GetImageWidth() : kDefaultIconSize; }

int CTreeCtrl::StateIconSize() const {
    return m_pStateImageList ? m_pStateImageList->GetImageWidth() : kDefaultIconSize;
}

// A value below 1 goes back to the automatic height. The returned previous height is the one in
// effect, so it may be a computed value rather than one that was set earlier.
int CTreeCtrl::SetItemHeight(int cyHeight) {
    const int nPrevious = GetItemHeight();
    m_nItemHeight = cyHeight < 1 ? 0 : std::min(cyHeight, 0x7FFF);
    StructureChanged();
    return nPrevious;
}

// The indent moves things sideways only; rows and their order stay as they are, so a repaint is
// enough.
void CTreeCtrl::SetIndent(int nIndent) {
    m_nIndent = std::clamp(nIndent, 0, 0x7FFF);
    Invalidate();
}

// Returns the stored value, which may be CLR_DEFAULT rather than a real colour. Passing that back
// later restores the default.
COLORREF CTreeCtrl::SetBkColor(COLORREF clr) {
    const COLORREF previous = m_clrBk;
    m_clrBk = clr;
    Invalidate();
    return previous;
}

COLORREF CTreeCtrl::SetTextColor(COLORREF clr) {
    const COLORREF previous = m_clrText;
    m_clrText = clr;
    Invalidate();
    return previous;
}

COLORREF CTreeCtrl::SetLineColor(COLORREF clr) {
    const COLORREF previous = m_clrLine;
    m_clrLine = clr;
    Invalidate();
    return previous;
}

// CLR_DEFAULT is resolved on each call instead of being replaced when set, so a changed system
// colour shows up at the next paint.
COLORREF CTreeCtrl::EffectiveBkColor() const { return m_clrBk == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : m_clrBk; }

COLORREF CTreeCtrl::EffectiveTextColor() const {
    return m_clrText == CLR_DEFAULT ? GetSysColor(COLOR_WINDOWTEXT) : m_clrText;
}

COLORREF CTreeCtrl::EffectiveLineColor() const {
    return m_clrLine == CLR_DEFAULT ? GetSysColor(COLOR_GRAYTEXT) : m_clrLine;
}

CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
    CImageList** ppTarget = nImageListType == TVSIL_STATE ? &m_pStateImageList : &m_pImageList;
    // This check must stay ahead of the write below, because for an unknown type ppTarget already
    // points at the normal list.
    if (nImageListType != TVSIL_STATE && nImageListType != TVSIL_NORMAL) return nullptr;
    CImageList* pPrevious = *ppTarget;
    *ppTarget = pImageList;
    Invalidate();
    // The previous list is handed back, not deleted; the control keeps plain pointers to its
    // lists.
    return pPrevious;
}

CImageList* CTreeCtrl::GetImageList(int nImageListType) const {
    if (nImageListType == TVSIL_NORMAL) return m_pImageList;
    if (nImageListType == TVSIL_STATE) return m_pStateImageList;
    return nullptr;
}

int CTreeCtrl::ClientWidth() const {
    CRect rc;
    GetClientRect(&rc);
    return rc.Width();
}

int CTreeCtrl::ClientHeight() const {
    CRect rc;
    GetClientRect(&rc);
    return rc.Height();
}

// A partly shown last row does not count: a 100-pixel view with 18-pixel rows has 5 full rows.
int CTreeCtrl::FullRowsInView() const { return std::max(ClientHeight(), 0) / RowHeight(); }

UINT CTreeCtrl::GetVisibleCount() const { return static_cast<UINT>(FullRowsInView()); }

// TVS_LINESATROOT has an effect only together with lines or buttons, since otherwise the extra
// column would stay empty.
bool CTreeCtrl::HasRootLines() const {
    const DWORD style = GetStyle();
    return (style & TVS_LINESATROOT) && (style & (TVS_HASLINES | TVS_HASBUTTONS));
}

// The level counts the indent columns left of the item. With root lines, an item at depth 2 is at
// level 3.
int CTreeCtrl::LevelOf(Slot s) const { return m_store.Depth(s) + (HasRootLines() ? 1 : 0); }

// Makes m_nTop a shown item and keeps the view from scrolling past the last row. The top row is
// remembered until the rows change or the view scrolls.
void CTreeCtrl::ResolveTop() const {
    // The cached row holds only while both the structure version and the top slot match. The slot
    // is compared too because SetTopRow and DetachSlot assign m_nTop directly.
    if (m_nTopRowVersion == m_nStructureVersion && m_nTopRowSlot == m_nTop && m_nTop != kNil) return;
    while (m_nTop != kNil && !m_store.IsVisible(m_nTop)) m_nTop = m_store.Parent(m_nTop);
    // The climb out of collapsed branches can end at the internal root, which has no row; the
    // first row then takes its place.
    if (m_nTop == kRoot) m_nTop = kNil;
    if (m_nTop == kNil) m_nTop = m_store.AtRow(0);
    m_nTopRow = m_nTop == kNil ? 0 : m_store.RowOf(m_nTop);
    // With 20 rows and 6 in view the last allowed top row is 14, so a top at row 17 is pulled
    // back. The row is then read from the item found, because an item that spans several rows may
    // start above the row asked for.
    if (m_nTopRow > MaxTopRow()) {
        m_nTop = m_store.AtRow(MaxTopRow());
        m_nTopRow = m_store.RowOf(m_nTop);
    }
    m_nTopRowVersion = m_nStructureVersion;
    m_nTopRowSlot = m_nTop;
}

std::int64_t CTreeCtrl::TopRow() const {
    ResolveTop();
    return m_nTopRow;
}

// At least one row is counted as in view, so even a view lower than one row can scroll to the last
// row but not beyond it.
std::int64_t CTreeCtrl::MaxTopRow() const {
    return std::max<std::int64_t>(0, m_store.TotalRows() - std::max(1, FullRowsInView()));
}

// Takes any row and clamps it, so ScrollRows can pass a sum outside the range. The new m_nTop no
// longer matches the cached slot, which makes the next ResolveTop work out the row again.
void CTreeCtrl::SetTopRow(std::int64_t row) {
    const std::int64_t nPrevious = TopRow();
    row = std::clamp<std::int64_t>(row, 0, MaxTopRow());
    m_nTop = m_store.AtRow(row);
    if (row != nPrevious) Invalidate();
}

void CTreeCtrl::ScrollRows(std::int64_t delta) { SetTopRow(TopRow() + delta); }

// Answers false only for an item hidden in a collapsed branch. An item already wholly in view
// leaves the scroll position alone.
bool CTreeCtrl::ScrollIntoView(Slot s) {
    if (!m_store.IsVisible(s)) return false;
    const int nHeight = RowHeight() * m_store.Integral(s);
    int nTop = 0;
    if (RowTop(s, &nTop) && nTop >= 0 && nTop + nHeight <= std::max(1, FullRowsInView()) * RowHeight()) return true;
    const std::int64_t row = m_store.RowOf(s);
    const std::int64_t top = TopRow();
    const std::int64_t nFull = std::max(1, FullRowsInView());
    // The view moves as little as possible. An item above becomes the top row; one below becomes
    // the last full row: row 12 with 10 full rows gives top 12 + 1 - 10 = 3. The min keeps the
    // start of an item taller than the view visible: row 5 spanning 12 rows gives min(5, 7) = 5.
    if (row < top)
        SetTopRow(row);
    else if (row + m_store.Integral(s) > top + nFull)
        SetTopRow(std::min(row, row + m_store.Integral(s) - nFull));
    return true;
}

// Walks the rows in view from the top, so the cost follows the size of the view, not of the tree.
bool CTreeCtrl::RowTop(Slot s, int* pTop) const {
    // False means that the item has no pixels in the view, not that it is invalid. The result is
    // relative to the top of the client area, and a partly shown last row still counts.
    if (!m_store.IsItem(s)) return false;
    ResolveTop();
    const int nClientHeight = ClientHeight();
    int y = 0;
    for (Slot x = m_nTop; x != kNil && y < nClientHeight; x = m_store.NextVisible(x)) {
        if (x == s) {
            *pTop = y;
            return true;
        }
        y += RowHeight() * m_store.Integral(x);
    }
    return false;
}

// Expects y inside the client area, which HitTest checks first. kNil means that the point lies
// below the last item.
CTreeCtrl::Slot CTreeCtrl::ItemAtY(int y, int* pTop) const {
    ResolveTop();
    const int nClientHeight = ClientHeight();
    int nTop = 0;
    for (Slot x = m_nTop; x != kNil && nTop < nClientHeight; x = m_store.NextVisible(x)) {
        const int nBottom = nTop + RowHeight() * m_store.Integral(x);
        if (y < nBottom) {
            *pTop = nTop;
            return x;
        }
        nTop = nBottom;
    }
    return kNil;
}

// Places the parts of one row from left to right: button, state icon, icon, label. Parts the item
// lacks keep an empty rectangle, which HitTest relies on. Painting, hit-testing and the label edit
// share this layout, so a change here moves all three together.
CTreeCtrl::RowGeometry CTreeCtrl::LayoutRow(Slot s, int nTop) const {
    RowGeometry g;
    const int nHeight = RowHeight() * m_store.Integral(s);
    const int nBottom = nTop + nHeight;
    g.nLevel = LevelOf(s);
    g.rcRow.SetRect(0, nTop, ClientWidth(), nBottom);
    // The left edge of the item's body: level 2 with an indent of 19 and a scroll of 5 gives 38 -
    // 5 = 33.
    const int x0 = g.nLevel * m_nIndent - m_nScrollX;
    if ((GetStyle() & TVS_HASBUTTONS) && g.nLevel > 0 && m_store.FirstChild(s) != kNil) {
        // The button is centred in the column just left of the body. Unscrolled, level 2 with
        // indent 19 gives 38 - 19 + 9 = 28, the x that FillLines computes for the same column.
        // Both also use half of one row height for y, so on taller items the button stays on the
        // first row and meets the line.
        const int cx = x0 - m_nIndent + m_nIndent / 2;
        const int cy = nTop + RowHeight() / 2;
        g.rcButton.SetRect(cx - kButtonSize / 2, cy - kButtonSize / 2, cx - kButtonSize / 2 + kButtonSize,
                           cy - kButtonSize / 2 + kButtonSize);
    }
    int x = x0;
    // Unlike the normal icon, whose space is reserved in each row once a list is set, the state
    // icon takes room only on items with a state image index.
    if (m_pStateImageList && (m_store.State(s) & TVIS_STATEIMAGEMASK)) {
        g.rcStateIcon.SetRect(x, nTop, x + StateIconSize(), nBottom);
        x += StateIconSize();
    }
    if (m_pImageList) {
        g.rcIcon.SetRect(x, nTop, x + IconSize(), nBottom);
        x += IconSize() + kIconGap;
    }
    const int nTextWidth = GetTextMetrics().TextWidth(m_store.Text(s));
    g.rcLabel.SetRect(x, nTop, x + nTextWidth + 2 * kLabelPad, nBottom);
    return g;
}

// Fails for items outside the view as well, since their position is found by walking the rows
// shown.
BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, RECT* pRect, BOOL bTextOnly) const {
    const Slot s = ItemSlot(hItem);
    int nTop = 0;
    if (!pRect || s == kNil || !RowTop(s, &nTop)) return FALSE;
    const RowGeometry g = LayoutRow(s, nTop);
    *pRect = bTextOnly ? g.rcLabel : g.rcRow;
    return TRUE;
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const {
    TVHITTESTINFO info;
    info.pt = pt;
    const HTREEITEM hItem = HitTest(&info);
    if (pFlags) *pFlags = info.flags;
    return hItem;
}

HTREEITEM CTreeCtrl::HitTest(TVHITTESTINFO* pInfo) const {
    if (!pInfo) return nullptr;
    const POINT pt = pInfo->pt;
    UINT flags = 0;
    // Outside the client area the flags combine: a point above and left of it gets TVHT_ABOVE and
    // TVHT_TOLEFT. No item is looked up in that case.
    if (pt.y < 0)
        flags |= TVHT_ABOVE;
    else if (pt.y >= ClientHeight())
        flags |= TVHT_BELOW;
    if (pt.x < 0)
        flags |= TVHT_TOLEFT;
    else if (pt.x >= ClientWidth())
        flags |= TVHT_TORIGHT;
    pInfo->flags = flags;
    pInfo->hItem = nullptr;
    if (flags) return nullptr;
    int nTop = 0;
    const Slot s = ItemAtY(pt.y, &nTop);
    if (s == kNil) {
        pInfo->flags = TVHT_NOWHERE;
        return nullptr;
    }
    const RowGeometry g = LayoutRow(s, nTop);
    // The body starts at the first part present, so everything left of it counts as indent.
    const int nBodyLeft = !g.rcStateIcon.IsRectEmpty() ? g.rcStateIcon.left
                          : !g.rcIcon.IsRectEmpty()    ? g.rcIcon.left
                                                       : g.rcLabel.left;
    // The button lies inside the indent area, so it must be tested before the indent. The
    // remaining tests run from left to right and depend on that order.
    if (g.rcButton.PtInRect(pt))
        flags = TVHT_ONITEMBUTTON;
    else if (pt.x < nBodyLeft)
        flags = TVHT_ONITEMINDENT;
    else if (g.rcStateIcon.PtInRect(pt))
        flags = TVHT_ONITEMSTATEICON;
    else if (pt.x < g.rcLabel.left)
        flags = TVHT_ONITEMICON;  // the icon and the gap after it
    else if (pt.x < g.rcLabel.right)
        flags = TVHT_ONITEMLABEL;
    else
        flags = TVHT_ONITEMRIGHT;
    pInfo->flags = flags;
    pInfo->hItem = m_store.ToHandle(s);
    return pInfo->hItem;
}

// Measures only the rows in view, so the result changes with vertical scrolling. Adding m_nScrollX
// back makes it independent of the horizontal scroll position.
int CTreeCtrl::ContentWidth() const {
    int nWidth = 0;
    const int nHeight = ClientHeight();
    ResolveTop();
    int y = 0;
    for (Slot s = m_nTop; s != kNil && y < nHeight; s = m_store.NextVisible(s)) {
        nWidth = std::max(nWidth, LayoutRow(s, y).rcLabel.right + m_nScrollX);
        y += RowHeight() * m_store.Integral(s);
    }
    return nWidth;
}

TreeScrollInfo CTreeCtrl::GetScrollInfo(int nBar) const {
    TreeScrollInfo info;
    if (nBar == SB_VERT) {
        // nMax is the last row, not the count, so an empty tree gives -1.
        info.nMax = ClampToInt(m_store.TotalRows() - 1);
        info.nPage = FullRowsInView();
        info.nPos = ClampToInt(TopRow());
    } else {
        // The range includes what is scrolled into view even if the rows now shown are narrower.
        // Content 180, client 200 and scroll 50 give 249, so the current position stays valid.
        info.nMax = std::max(ContentWidth(), m_nScrollX + ClientWidth()) - 1;
        info.nPage = ClientWidth();
        info.nPos = m_nScrollX;
    }
    return info;
}

void CTreeCtrl::SetScrollPos(int nBar, int nPos) {
    if (nBar == SB_VERT) {
        SetTopRow(nPos);
        return;
    }
    // Uses the same range as GetScrollInfo. In a 200-pixel client scrolled to 50 with content of
    // 180, the limit is 250 - 200 = 50: the position may stay or shrink, but not grow.
    const int nLimit = std::max(0, std::max(ContentWidth(), m_nScrollX + ClientWidth()) - ClientWidth());
    const int nNew = std::clamp(nPos, 0, nLimit);
    if (nNew == m_nScrollX) return;
    m_nScrollX = nNew;
    Invalidate();
}

// The whole view is repainted: finding the item's row would cost more than painting its neighbours.
void CTreeCtrl::InvalidateSlot(Slot /*s*/) { Invalidate(FALSE); }

TreePaintData CTreeCtrl::BuildPaintData() {
    TreePaintData data;
    GetClientRect(&data.rcClient);
    // The flag is reset before the message is sent, so it reflects this paint and not an earlier
    // one.
    m_bEraseRequested = false;
    SendMessage(WM_ERASEBKGND);
    data.bEraseBackground = m_bEraseRequested;
    data.clrBk = EffectiveBkColor();
    data.clrText = EffectiveTextColor();
    data.clrLine = EffectiveLineColor();
    data.bHasFocus = GetFocus() == this;
    data.pImageList = m_pImageList;
    data.pStateImageList = m_pStateImageList;

    // Custom-draw handlers run in the middle of this method and may change the tree. A differing
    // version means that the slots and positions in use may no longer hold.
    const unsigned nVersion = m_nStructureVersion;
    NMTVCUSTOMDRAW draw;
    draw.nmcd.dwDrawStage = CDDS_PREPAINT;
    draw.nmcd.rc = data.rcClient;
    const bool bItemNotify = (Notify(draw.nmcd.hdr, NM_CUSTOMDRAW) & CDRF_NOTIFYITEMDRAW) != 0;
    if (nVersion != m_nStructureVersion) return data;  // the handler changed the tree: paint again
    ResolveTop();
    int y = 0;  // the top item starts at the top of the view
    // Rows are laid out until one starts below the client area, so the last one may be cut off.
    // The cost depends on the view, not on the tree.
    for (Slot s = m_nTop; s != kNil && y < data.rcClient.bottom; s = m_store.NextVisible(s)) {
        TreePaintRow row;
        const RowGeometry g = LayoutRow(s, y);
        FillPaintRow(row, s, g, data.bHasFocus);
        if (bItemNotify) {
            ApplyItemCustomDraw(row, s);
            // The row just built is dropped and the loop stops, because moving on from s would
            // walk a changed tree.
            if (nVersion != m_nStructureVersion) break;
        }
        data.vecRows.push_back(std::move(row));
        y = g.rcRow.bottom;
    }
    return data;
}

void CTreeCtrl::FillPaintRow(TreePaintRow& row, Slot s, const RowGeometry& g, bool bFocus) const {
    const UINT state = m_store.State(s);
    row.hItem = m_store.ToHandle(s);
    row.nDepth = m_store.Depth(s);
    row.nLevel = g.nLevel;
    row.rcRow = g.rcRow;
    row.rcButton = g.rcButton;
    row.rcStateIcon = g.rcStateIcon;
    row.rcIcon = g.rcIcon;
    row.rcLabel = g.rcLabel;
    row.strLabel.assign(m_store.Text(s));
    row.nState = state;
    row.bCaret = s == m_nCaret;
    row.nImage = m_pImageList ? RowImage(row.hItem, row.bCaret ? m_store.SelectedImage(s) : m_store.Image(s)) : -1;
    row.nStateImage = static_cast<int>((state & TVIS_STATEIMAGEMASK) >> 12);
    row.nOverlay = static_cast<int>((state & TVIS_OVERLAYMASK) >> 8);
    row.bHasChildren = m_store.FirstChild(s) != kNil;
    row.bExpanded = m_store.IsExpanded(s);
    row.bFocused = row.bCaret && bFocus;
    row.bSelected = (state & TVIS_SELECTED) != 0;
    row.bDropHilited = (state & TVIS_DROPHILITED) != 0;
    // While a drop target is shown it alone carries the highlight.
    const bool bShowSelection = bFocus || (GetStyle() & TVS_SHOWSELALWAYS);
    row.bHighlighted = m_nDropTarget != kNil ? row.bDropHilited : row.bSelected && bShowSelection;
    const bool bActive = bFocus || row.bDropHilited;
    row.clrText = row.bHighlighted && bActive ? GetSysColor(COLOR_HIGHLIGHTTEXT) : EffectiveTextColor();
    if (!row.bHighlighted)
        row.clrTextBk = EffectiveBkColor();
    else
        row.clrTextBk = GetSysColor(bActive ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
    FillLines(row, s, g);
}

void CTreeCtrl::FillLines(TreePaintRow& row, Slot s, const RowGeometry& g) const {
    if (g.nLevel == 0) return;
    row.vecLevelContinues.assign(static_cast<std::size_t>(g.nLevel), false);
    Slot x = s;
    // Goes from the item up through its ancestors, filling one column each from right to left. At
    // level 3, column 2 is the item itself, column 1 its parent and column 0 the grandparent. An
    // entry is true when that item has a later sibling.
    for (int col = g.nLevel - 1; col >= 0 && x != kRoot && x != kNil; --col, x = m_store.Parent(x))
        row.vecLevelContinues[static_cast<std::size_t>(col)] = m_store.Next(x) != kNil;
    // The continuation flags are filled in even without TVS_HASLINES; only the line segments are
    // left out.
    if (!(GetStyle() & TVS_HASLINES)) return;
    const int nTop = g.rcRow.top;
    const int nBottom = g.rcRow.bottom;
    const int nMiddle = nTop + RowHeight() / 2;
    const auto columnX = [this](int col) { return col * m_nIndent + m_nIndent / 2 - m_nScrollX; };
    // Ancestor columns get a line through the whole row where that ancestor has a later sibling
    // further down. The item's own column is excluded and handled below.
    for (int col = 0; col + 1 < g.nLevel; ++col) {
        if (row.vecLevelContinues[static_cast<std::size_t>(col)])
            row.vecLines.push_back({{columnX(col), nTop}, {columnX(col), nBottom}});
    }
    const int xOwn = columnX(g.nLevel - 1);
    // The upper half is missing only for the first top-level item, which has nothing to connect
    // to. A last sibling stops at the middle, which forms the corner.
    const bool bLineAbove = m_store.Prev(s) != kNil || m_store.Parent(s) != kRoot;
    const bool bLineBelow = m_store.Next(s) != kNil;
    if (bLineAbove || bLineBelow)
        row.vecLines.push_back({{xOwn, bLineAbove ? nTop : nMiddle}, {xOwn, bLineBelow ? nBottom : nMiddle}});
    // The branch runs from the centre of the own column to the left edge of the body: from 28 to
    // 38 at level 2 with indent 19 and no scroll.
    row.vecLines.push_back({{xOwn, nMiddle}, {g.nLevel * m_nIndent - m_nScrollX, nMiddle}});
}

// Offers the row's colours to the parent and takes back just the two it may change. The highlight
// is settled before this call, so the handler sees the final colours and can override them.
void CTreeCtrl::ApplyItemCustomDraw(TreePaintRow& row, Slot s) {
    NMTVCUSTOMDRAW draw;
    draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
    draw.nmcd.rc = row.rcRow;
    draw.nmcd.dwItemSpec = SpecFromItem(row.hItem);
    draw.nmcd.uItemState = (row.bSelected ? CDIS_SELECTED : 0) | (row.bFocused ? CDIS_FOCUS : 0);
    draw.nmcd.lItemlParam = m_store.Param(s);
    draw.clrText = row.clrText;
    draw.clrTextBk = row.clrTextBk;
    draw.iLevel = row.nDepth;
    Notify(draw.nmcd.hdr, NM_CUSTOMDRAW);
    row.clrText = draw.clrText;
    row.clrTextBk = draw.clrTextBk;
}
