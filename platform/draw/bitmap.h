// CBitmap: a bitmap held in memory as 32-bit pixels, the surface a CDC draws into. A pixel is a
// COLORREF (0x00BBGGRR); rows are stored top row first. Tests and hosts read the pixels directly.
#pragma once

#include "platform/core/wintypes.h"

#include <vector>

class CDC;

// What GetPixel answers for a point outside the bitmap.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

class CBitmap {
public:
    // Largest width or height a bitmap may have, and the largest number of pixels.
    static constexpr int kMaxSide = 32767;
    static constexpr long long kMaxPixels = 1LL << 26;

    CBitmap() = default;
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    // Makes a bitmap of nWidth x nHeight black pixels. Every bitmap has the same 32-bit format, so
    // pDC (which may be null) only keeps the usual call shape. Fails when the bitmap exists already
    // or when a side is not positive or the size exceeds the limits above.
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    // Frees the pixels; the object may be created again. FALSE when there was nothing to free.
    BOOL DeleteObject();
    bool IsCreated() const { return m_nWidth > 0; }

    CSize GetSize() const { return {m_nWidth, m_nHeight}; }
    // CLR_INVALID outside the bitmap.
    COLORREF GetPixel(int x, int y) const;
    // Ignored outside the bitmap.
    void SetPixel(int x, int y, COLORREF color);
    // Fills the part of rc that lies inside the bitmap.
    void FillSolidRect(const RECT& rc, COLORREF color);
    // Every pixel, row by row from the top.
    const std::vector<COLORREF>& GetPixels() const { return m_vecPixels; }

private:
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::vector<COLORREF> m_vecPixels;
};

// The intersection of rc with the bitmap's area (empty when the bitmap does not exist).
CRect ClipToBitmap(const CBitmap& bitmap, const RECT& rc);
