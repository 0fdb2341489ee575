// MaskedImage: a picture with a transparency mask, the form in which an image list keeps its
// images, an icon holds its picture and the drag-image layer shows the image being dragged.
#pragma once

#include "platform/core/wintypes.h"

#include <cstdint>
#include <vector>

class CBitmap;

struct MaskedImage {
    int nWidth = 0;
    int nHeight = 0;
    std::vector<COLORREF> vecPixels;           // row by row, top row first
    std::vector<std::uint8_t> vecTransparent;  // 1 where the pixel is not drawn

    bool IsEmpty() const { return nWidth <= 0 || nHeight <= 0; }
    // Black for points outside the image.
    COLORREF PixelAt(int x, int y) const;
    // True for points outside the image.
    bool IsTransparentAt(int x, int y) const;
};

// Copies the nWidth x nHeight area at (xSource, ySource) of a bitmap. With bUseMask, pixels of
// crMask become transparent; parts of the area outside the bitmap are transparent with bUseMask and
// black without it.
MaskedImage CopyFromBitmap(const CBitmap& bitmap, int xSource, int ySource, int nWidth, int nHeight, bool bUseMask,
                           COLORREF crMask);

// Draws the image into the bitmap with its top-left corner at (x, y), scaled to cx x cy by taking
// the nearest pixel, inside rcClip only. Transparent pixels leave the bitmap as it was.
void DrawMaskedImage(const MaskedImage& image, CBitmap& target, int x, int y, int cx, int cy, const RECT& rcClip);
