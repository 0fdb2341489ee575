// CEditTreeCtrlEx::CreateMultiDragImage: the picture that follows the mouse while the selection is
// dragged. With two or more selected items it is one bitmap with a row per item, in display order:
// the item's icon at x = 4 drawn 16 x 16, then its label from 4 + the list's icon width, black on a
// white background that the image list's mask makes transparent.
#include "treectrl/edittreectrlex.h"

#include "platform/draw/dc.h"
#include "platform/draw/icon.h"
#include "platform/draw/imagelist.h"

#include <algorithm>
#include <string>

namespace {

constexpr COLORREF kBackground = RGB(255, 255, 255);  // also the transparent colour
constexpr COLORREF kText = RGB(0, 0, 0);
constexpr int kRowOrigin = 1;  // the first row's rectangle starts at (1, 1)
constexpr int kIconInset = 3;  // from the row's left edge to the icon
constexpr int kIconSide = 16;  // the icon is drawn this size whatever the list's size
constexpr int kRowGap = 2;     // added to the label height for the row pitch
constexpr UINT kMeasure = DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX;
constexpr UINT kDraw = DT_SINGLELINE | DT_NOPREFIX;

// The composite's geometry: W covers the widest label after an icon's width, H is one label line.
struct MultiImageLayout {
    int cxIcon = 0;
    int nWidth = 0;       // W
    int nLineHeight = 0;  // H
    int nRows = 0;
    int BitmapWidth() const { return nWidth + 2; }
    long long BitmapHeight() const { return static_cast<long long>(nLineHeight + kRowGap) * nRows; }
};

CSize MeasureLabel(CDC& dc, const std::u16string& strLabel) {
    CRect rc(0, 0, 0, 0);
    dc.DrawText(strLabel, &rc, kMeasure);
    return {rc.Width(), rc.Height()};
}

// Labels are measured on the window's DC in the font they are drawn in, the tree's. False when
// the window gives no DC.
bool MeasureSelection(CEditTreeCtrlEx& tree, MultiImageLayout& layout) {
    CDC* pDC = tree.GetDC();
    if (!pDC) return false;
    CFont* pOldFont = pDC->SelectObject(tree.GetFont());
    for (HTREEITEM h = tree.GetFirstSelectedItem(); h; h = tree.GetNextSelectedItem(h)) {
        layout.nWidth = std::max(layout.nWidth, MeasureLabel(*pDC, tree.GetItemText(h)).cx + layout.cxIcon);
        ++layout.nRows;
    }
    layout.nLineHeight = MeasureLabel(*pDC, tree.GetItemText(tree.GetFirstSelectedItem())).cy;
    pDC->SelectObject(pOldFont);
    tree.ReleaseDC(pDC);
    return true;
}

void DrawRow(CDC& dc, CImageList& icons, const MultiImageLayout& layout, int nImage, const std::u16string& strLabel,
             int nTop) {
    if (const HICON hIcon = icons.ExtractIcon(nImage)) {
        DrawIconEx(&dc, kRowOrigin + kIconInset, nTop, hIcon, kIconSide, kIconSide, 0, nullptr, DI_NORMAL);
        DestroyIcon(hIcon);
    }
    CRect rcText(kRowOrigin + kIconInset + layout.cxIcon, nTop, layout.nWidth, nTop + layout.nLineHeight - 1);
    dc.DrawText(strLabel, &rcText, kDraw);
}

// Makes the bitmap and draws every selected item's row into it; false when no memory DC or no
// bitmap can be had.
bool DrawSelection(CEditTreeCtrlEx& tree, CImageList& icons, const MultiImageLayout& layout, CBitmap& bitmap) {
    CClientDC clientDC(&tree);
    CDC memDC;
    if (!memDC.CreateCompatibleDC(&clientDC)) return false;
    const int cy = static_cast<int>(layout.BitmapHeight());
    if (!bitmap.CreateCompatibleBitmap(&clientDC, layout.BitmapWidth(), cy)) {
        memDC.DeleteDC();
        return false;
    }
    CBitmap* pOldBitmap = memDC.SelectObject(&bitmap);
    CFont* pOldFont = memDC.SelectObject(tree.GetFont());
    CBrush brush(kBackground);
    const CRect rcAll(0, 0, layout.BitmapWidth(), cy);
    memDC.FillRect(&rcAll, &brush);
    memDC.SetBkColor(kBackground);
    memDC.SetBkMode(TRANSPARENT);
    memDC.SetTextColor(kText);
    int nTop = kRowOrigin;
    for (HTREEITEM h = tree.GetFirstSelectedItem(); h; h = tree.GetNextSelectedItem(h)) {
        int nImage = 0;
        int nSelectedImage = 0;
        tree.GetItemImage(h, nImage, nSelectedImage);
        DrawRow(memDC, icons, layout, nImage, tree.GetItemText(h), nTop);
        nTop += layout.nLineHeight + kRowGap;
    }
    memDC.SelectObject(pOldFont);
    memDC.SelectObject(pOldBitmap);
    memDC.DeleteDC();
    return true;
}

}  // namespace

std::unique_ptr<CImageList> CEditTreeCtrlEx::CreateMultiDragImage() {
    const int nCount = GetSelectedCount();
    if (nCount == 0) return nullptr;
    if (nCount == 1) return std::unique_ptr<CImageList>(CreateDragImage(GetFirstSelectedItem()));

    CImageList* pIcons = GetImageList(TVSIL_NORMAL);
    MultiImageLayout layout;
    int cyIcon = 0;
    if (!pIcons || !ImageList_GetIconSize(pIcons, &layout.cxIcon, &cyIcon) || !MeasureSelection(*this, layout)) {
        return nullptr;
    }
    // A selection too tall for one bitmap gets no picture; the drag goes on without one.
    if (layout.BitmapHeight() > CBitmap::kMaxSide) return nullptr;
    CBitmap bitmap;
    if (!DrawSelection(*this, *pIcons, layout, bitmap)) return nullptr;

    auto pImage = std::make_unique<CImageList>();
    const CSize size = bitmap.GetSize();
    if (!pImage->Create(size.cx, size.cy, ILC_MASK, 0, 1) || pImage->Add(&bitmap, kBackground) < 0) {
        return nullptr;
    }
    return pImage;
}
