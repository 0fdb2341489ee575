// Icons: pictures with a transparency mask, made by CImageList::ExtractIcon, drawn with DrawIconEx
// and freed with DestroyIcon.
#pragma once

#include "platform/core/wintypes.h"
#include "platform/draw/maskedimage.h"

class CDC;
using HDC = CDC*;

struct IconImage {
    MaskedImage image;
};
using HICON = IconImage*;

constexpr UINT DI_MASK = 0x0001;
constexpr UINT DI_IMAGE = 0x0002;
constexpr UINT DI_NORMAL = 0x0003;  // the picture drawn through its mask

// Makes an icon owned by the caller, to be freed with DestroyIcon. Null for an empty image.
HICON CreateIconFromImage(const MaskedImage& image);
// Frees an icon made by the platform. FALSE for null, for an icon freed already, or for one the
// platform did not make.
BOOL DestroyIcon(HICON hIcon);
// Draws the icon into the bitmap selected into hdc with its top-left corner at (x, y), scaled to
// cxWidth x cyWidth (0 keeps the icon's own width or height). Only DI_NORMAL is drawn (the picture
// through its mask). FALSE for a null DC or icon, an unknown icon, or other flags.
// istepIfAniCur and hbrFlickerFreeDraw keep the usual call shape and must be 0 and null.
BOOL DrawIconEx(HDC hdc, int x, int y, HICON hIcon, int cxWidth, int cyWidth, UINT istepIfAniCur,
                const void* hbrFlickerFreeDraw, UINT diFlags);
