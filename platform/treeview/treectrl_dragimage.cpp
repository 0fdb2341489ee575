// CTreeCtrl: the picture of one item that follows the mouse during a drag.
#include "platform/treeview/treectrl.h"

#include "platform/draw/dc.h"
#include "platform/draw/imagelist.h"

#include <algorithm>
#include <memory>

namespace {

constexpr COLORREF kTransparent = RGB(255, 255, 255);  // background, made transparent by the mask
constexpr COLORREF kDragText = RGB(0, 0, 0);
constexpr int kDragIconGap = 2;
constexpr int kDragTextPad = 2;

}  // namespace

// The item's icon (when the control has an image list) and its label, on a transparent background.
CImageList* CTreeCtrl::CreateDragImage(HTREEITEM hItem) {
    const Slot s = ItemSlot(hItem);
    if (s == kNil) return nullptr;
    const std::u16string text(m_store.Text(s));
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr)) return nullptr;
    // The screen-compatible DC first serves to measure the label in the control's font, so the
    // bitmap can be sized before it exists.
    CFont* pOldFont = dc.SelectObject(GetFont());
    const CSize extent = dc.GetTextExtent(text);
    const int nIconWidth = m_pImageList ? m_pImageList->GetImageWidth() + kDragIconGap : 0;
    const int nIconHeight = m_pImageList ? m_pImageList->GetImageHeight() : 0;
    // With an 18-pixel icon part and a 40-pixel label the width is 18 + 40 + 4 = 62. The clamp
    // keeps both sides within what a bitmap can have.
    const int cx = std::clamp(nIconWidth + extent.cx + 2 * kDragTextPad, 1, CBitmap::kMaxSide);
    const int cy = std::clamp(std::max<int>(extent.cy, nIconHeight), 1, CBitmap::kMaxSide);
    CBitmap bitmap;
    std::unique_ptr<CImageList> pList;
    if (bitmap.CreateCompatibleBitmap(&dc, cx, cy)) {
        CBitmap* pOldBitmap = dc.SelectObject(&bitmap);
        bitmap.FillSolidRect(CRect(0, 0, cx, cy), kTransparent);
        if (m_pImageList) m_pImageList->Draw(&dc, m_store.Image(s), CPoint(0, (cy - nIconHeight) / 2), ILD_NORMAL);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(kDragText);
        CRect rcText(nIconWidth + kDragTextPad, (cy - extent.cy) / 2, cx, cy);
        dc.DrawText(text, &rcText, DT_SINGLELINE | DT_NOPREFIX);
        // The bitmap leaves the DC before the image list reads it, and the old font goes back
        // before the DC is deleted.
        dc.SelectObject(pOldBitmap);
        pList = std::make_unique<CImageList>();
        // Add answers a negative index on failure. Dropping the half-built list here makes the
        // caller see null rather than a list without a picture.
        if (!pList->Create(cx, cy, ILC_MASK, 1, 1) || pList->Add(&bitmap, kTransparent) < 0) pList.reset();
    }
    dc.SelectObject(pOldFont);
    dc.DeleteDC();
    // The caller owns the returned list and must delete it.
    return pList.release();
}
