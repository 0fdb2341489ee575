/*
 * Cuts bitmaps into equally sized masked images, keeps them in a vector and draws them or turns
 * them into icons. Image indices are positions in that vector, and GetImage is the shared bounds
 * check behind the members that take an index. The drag members hold no state of their own: they
 * look up the image where one is needed and pass the call to the drag-image layer.
 */
#include "platform/draw/imagelist.h"

#include "platform/draw/bitmap.h"
#include "platform/draw/dc.h"
#include "platform/draw/dragimage.h"

#include <algorithm>

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow) {
    if (m_bCreated || cx <= 0 || cy <= 0 || cx > CBitmap::kMaxSide || cy > CBitmap::kMaxSide) return FALSE;
    if (static_cast<long long>(cx) * cy > CBitmap::kMaxPixels || nInitial < 0 || nGrow < 0) return FALSE;
    m_bCreated = true;
    m_cx = cx;
    m_cy = cy;
    m_nFlags = nFlags;
    // nInitial only reserves space and is capped at 64, so a huge hint costs no memory. nGrow is
    // checked above but not otherwise used.
    m_vecImages.reserve(static_cast<std::size_t>(std::min(nInitial, 64)));
    return TRUE;
}

BOOL CImageList::DeleteImageList() {
    if (!m_bCreated) return FALSE;
    m_bCreated = false;
    m_cx = m_cy = 0;
    m_nFlags = 0;
    m_vecImages.clear();
    return TRUE;
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask) {
    if (!m_bCreated || !pbmImage || !pbmImage->IsCreated()) return -1;
    // With m_cx 16, a bitmap 70 wide gives 70 / 16 = 4 images and its last 6 columns are left out;
    // one 10 wide gives 0, raised to 1.
    const int nCount = std::max(1, pbmImage->GetSize().cx / m_cx);
    // Tested for the whole strip before the first image is added, so a refused bitmap leaves the
    // list as it was.
    if (GetImageCount() + nCount > kMaxImages) return -1;
    const int nFirst = GetImageCount();
    const bool bUseMask = (m_nFlags & ILC_MASK) != 0;
    for (int i = 0; i < nCount; ++i)
        m_vecImages.push_back(CopyFromBitmap(*pbmImage, i * m_cx, 0, m_cx, m_cy, bUseMask, crMask));
    return nFirst;
}

BOOL CImageList::GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const {
    if (!GetImage(nImage) || !pImageInfo) return FALSE;
    pImageInfo->rcImage = CRect(0, 0, m_cx, m_cy);
    return TRUE;
}

const MaskedImage* CImageList::GetImage(int nImage) const {
    if (nImage < 0 || nImage >= GetImageCount()) return nullptr;
    // Points into the vector, so a later Add may move the image and DeleteImageList destroys it;
    // don't keep the pointer across either.
    return &m_vecImages[static_cast<std::size_t>(nImage)];
}

HICON CImageList::ExtractIcon(int nImage) {
    const MaskedImage* pImage = GetImage(nImage);
    return pImage ? CreateIconFromImage(*pImage) : nullptr;
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) {
    const MaskedImage* pImage = GetImage(nImage);
    // Style bits other than ILD_TRANSPARENT are refused. A list that does not exist holds no
    // images, so it fails through the null image.
    if (!pImage || !pDC || !pDC->GetSafeHdc() || (nStyle & ~ILD_TRANSPARENT) != 0) return FALSE;
    CBitmap* pBitmap = pDC->GetCurrentBitmap();
    if (!pBitmap || !pBitmap->IsCreated()) return TRUE;  // a DC without pixels takes the drawing and shows nothing
    const CSize size = pBitmap->GetSize();
    DrawMaskedImage(*pImage, *pBitmap, pt.x, pt.y, m_cx, m_cy, CRect(0, 0, size.cx, size.cy));
    return TRUE;
}

BOOL CImageList::BeginDrag(int nImage, CPoint ptHotSpot) {
    const MaskedImage* pImage = GetImage(nImage);
    return pImage ? DragImageBegin(*pImage, ptHotSpot) : FALSE;
}

BOOL CImageList::DragEnter(CWnd* pWndLock, CPoint point) { return DragImageEnter(pWndLock, point); }

BOOL CImageList::DragMove(CPoint point) { return DragImageMove(point); }

BOOL CImageList::DragLeave(CWnd* pWndLock) { return DragImageLeave(pWndLock); }

void CImageList::EndDrag() { DragImageEnd(); }

// BOOL is an integer type; the comparison makes any nonzero value count as true.
BOOL CImageList::DragShowNolock(BOOL bShow) { return DragImageShow(bShow != FALSE); }

BOOL CImageList::SetDragCursorImage(int nDrag, CPoint ptHotSpot) {
    const MaskedImage* pImage = GetImage(nDrag);
    return pImage ? DragImageSetCursor(*pImage, ptHotSpot) : FALSE;
}

BOOL ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy) {
    // GetSafeHandle is null for a list not created or already deleted, so that fails too, with cx
    // and cy left unwritten.
    if (!himl || !himl->GetSafeHandle() || !cx || !cy) return FALSE;
    *cx = himl->GetImageWidth();
    *cy = himl->GetImageHeight();
    return TRUE;
}
