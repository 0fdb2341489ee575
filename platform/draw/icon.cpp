/*
 * Keeps icons in a process-wide registry and uses their addresses as handles. Creating, destroying
 * and drawing all go through that registry, so drawing looks a handle up before reading its image.
 */
#include "platform/draw/icon.h"

#include "platform/core/handleregistry.h"
#include "platform/draw/dc.h"

namespace {

CHandleRegistry<IconImage>& Icons() {
    // Built on first use, so it is ready even when called during the start-up of other static
    // objects.
    static CHandleRegistry<IconImage> s_icons;
    return s_icons;
}

}  // namespace

HICON CreateIconFromImage(const MaskedImage& image) {
    if (image.IsEmpty()) return nullptr;
    auto pIcon = std::make_unique<IconImage>();
    pIcon->image = image;
    return Icons().Add(std::move(pIcon));
}

BOOL DestroyIcon(HICON hIcon) { return Icons().Remove(hIcon) ? TRUE : FALSE; }

BOOL DrawIconEx(HDC hdc, int x, int y, HICON hIcon, int cxWidth, int cyWidth, UINT istepIfAniCur,
                const void* hbrFlickerFreeDraw, UINT diFlags) {
    const IconImage* pIcon = Icons().Find(hIcon);
    if (!hdc || !hdc->GetSafeHdc() || !pIcon || diFlags != DI_NORMAL || istepIfAniCur != 0 || hbrFlickerFreeDraw)
        return FALSE;
    if (cxWidth < 0 || cyWidth < 0) return FALSE;
    CBitmap* pBitmap = hdc->GetCurrentBitmap();
    if (!pBitmap || !pBitmap->IsCreated()) return TRUE;  // a DC without pixels takes the drawing and shows nothing
    // Each side falls back by itself: a 32 x 32 icon drawn with width 0 and height 16 comes out 32
    // x 16.
    const int cx = cxWidth ? cxWidth : pIcon->image.nWidth;
    const int cy = cyWidth ? cyWidth : pIcon->image.nHeight;
    const CSize size = pBitmap->GetSize();
    DrawMaskedImage(pIcon->image, *pBitmap, x, y, cx, cy, CRect(0, 0, size.cx, size.cy));
    return TRUE;
}
