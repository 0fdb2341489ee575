/*
 * Keeps the pixels in one vector, row after row, and gives bounds-checked access to them. The
 * width doubles as the sign that the bitmap exists, so creation and deletion change the size and
 * the vector together. After deletion both sides are 0, which puts every point outside.
 */
#include "platform/draw/bitmap.h"

BOOL CBitmap::CreateCompatibleBitmap(CDC* /*pDC*/, int nWidth, int nHeight) {
    if (IsCreated() || nWidth <= 0 || nHeight <= 0 || nWidth > kMaxSide || nHeight > kMaxSide) return FALSE;
    // Each side can pass alone and the area still be too large: 32767 * 32767 is over a thousand
    // million, against a limit of 67108864. The product is taken in long long.
    if (static_cast<long long>(nWidth) * nHeight > kMaxPixels) return FALSE;
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    m_vecPixels.assign(static_cast<std::size_t>(nWidth) * static_cast<std::size_t>(nHeight), RGB(0, 0, 0));
    return TRUE;
}

BOOL CBitmap::DeleteObject() {
    if (!IsCreated()) return FALSE;
    m_nWidth = m_nHeight = 0;
    m_vecPixels.clear();
    m_vecPixels.shrink_to_fit();
    return TRUE;
}

COLORREF CBitmap::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return CLR_INVALID;
    // In a bitmap 10 wide, (3, 2) is element 2 * 10 + 3 = 23.
    return m_vecPixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_nWidth) + static_cast<std::size_t>(x)];
}

void CBitmap::SetPixel(int x, int y, COLORREF color) {
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return;
    m_vecPixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_nWidth) + static_cast<std::size_t>(x)] = color;
}

void CBitmap::FillSolidRect(const RECT& rc, COLORREF color) {
    // Clipping first keeps the loops to pixels that exist, however large rc is.
    const CRect rcFill = ClipToBitmap(*this, rc);
    for (LONG y = rcFill.top; y < rcFill.bottom; ++y) {
        for (LONG x = rcFill.left; x < rcFill.right; ++x) SetPixel(x, y, color);
    }
}

CRect ClipToBitmap(const CBitmap& bitmap, const RECT& rc) {
    const CSize size = bitmap.GetSize();
    CRect rcClipped;
    rcClipped.IntersectRect(rc, CRect(0, 0, size.cx, size.cy));
    return rcClipped;
}
