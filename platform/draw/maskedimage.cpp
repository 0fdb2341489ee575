/*
 * Moves pixels between bitmaps and images that carry a transparency flag for each pixel.
 * CopyFromBitmap fills both arrays of an image row by row, and DrawMaskedImage later walks the
 * target pixels and looks up a source pixel for each. Both paths go through IndexOf, so pixels are
 * read in the layout in which they were stored.
 */
#include "platform/draw/maskedimage.h"

#include "platform/draw/bitmap.h"

namespace {

bool IsInside(const MaskedImage& image, int x, int y) {
    return x >= 0 && y >= 0 && x < image.nWidth && y < image.nHeight;
}

// In an image 10 pixels wide, (3, 2) has index 2 * 10 + 3 = 23. The point must already be known to
// lie inside the image.
std::size_t IndexOf(const MaskedImage& image, int x, int y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(image.nWidth) + static_cast<std::size_t>(x);
}

// The source coordinate that a target coordinate maps to when nSource pixels are scaled to nTarget.
int ScaledSource(int nTargetOffset, int nSource, int nTarget) {
    // The product is formed in long long so that it cannot overflow an int. Scaling 16 pixels to
    // 32, target offset 5 takes source 5 * 16 / 32 = 2.
    return static_cast<int>(static_cast<long long>(nTargetOffset) * nSource / nTarget);
}

}  // namespace

COLORREF MaskedImage::PixelAt(int x, int y) const {
    return IsInside(*this, x, y) ? vecPixels[IndexOf(*this, x, y)] : RGB(0, 0, 0);
}

bool MaskedImage::IsTransparentAt(int x, int y) const {
    return !IsInside(*this, x, y) || vecTransparent[IndexOf(*this, x, y)] != 0;
}

MaskedImage CopyFromBitmap(const CBitmap& bitmap, int xSource, int ySource, int nWidth, int nHeight, bool bUseMask,
                           COLORREF crMask) {
    MaskedImage image;
    // The image returned here has no pixels, and DrawMaskedImage ignores it.
    if (nWidth <= 0 || nHeight <= 0) return image;
    image.nWidth = nWidth;
    image.nHeight = nHeight;
    const std::size_t nCount = static_cast<std::size_t>(nWidth) * static_cast<std::size_t>(nHeight);
    image.vecPixels.assign(nCount, RGB(0, 0, 0));
    image.vecTransparent.assign(nCount, 0);
    for (int y = 0; y < nHeight; ++y) {
        for (int x = 0; x < nWidth; ++x) {
            const COLORREF color = bitmap.GetPixel(xSource + x, ySource + y);
            const bool bOutside = color == CLR_INVALID;
            const std::size_t i = IndexOf(image, x, y);
            image.vecPixels[i] = bOutside ? RGB(0, 0, 0) : color;
            image.vecTransparent[i] = bUseMask && (bOutside || color == crMask) ? 1 : 0;
        }
    }
    return image;
}

void DrawMaskedImage(const MaskedImage& image, CBitmap& target, int x, int y, int cx, int cy, const RECT& rcClip) {
    if (image.IsEmpty() || cx <= 0 || cy <= 0) return;
    CRect rcDraw;
    // Walking just the clipped area keeps the offsets from 0 to cx - 1 and cy - 1, so the scaled
    // coordinates fall inside the image.
    if (!rcDraw.IntersectRect(ClipToBitmap(target, rcClip), CRect(x, y, x + cx, y + cy))) return;
    for (LONG yTarget = rcDraw.top; yTarget < rcDraw.bottom; ++yTarget) {
        const int ySource = ScaledSource(yTarget - y, image.nHeight, cy);
        for (LONG xTarget = rcDraw.left; xTarget < rcDraw.right; ++xTarget) {
            const int xSource = ScaledSource(xTarget - x, image.nWidth, cx);
            if (!image.IsTransparentAt(xSource, ySource))
                target.SetPixel(xTarget, yTarget, image.PixelAt(xSource, ySource));
        }
    }
}
