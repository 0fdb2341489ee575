/*
 * Answers colour lookups by index: the free function forwards to the ISysColors in force, and the
 * built-in class answers from a fixed table.
 */
#include "platform/draw/syscolors.h"

#include "platform/core/services.h"

COLORREF CDefaultSysColors::GetSysColor(int nIndex) const {
    switch (nIndex) {
        case COLOR_WINDOW:
            return RGB(255, 255, 255);
        case COLOR_WINDOWTEXT:
        case COLOR_BTNTEXT:
            return RGB(0, 0, 0);
        case COLOR_HIGHLIGHT:
            return RGB(0, 120, 215);
        case COLOR_HIGHLIGHTTEXT:
            return RGB(255, 255, 255);
        case COLOR_BTNFACE:
            return RGB(240, 240, 240);
        case COLOR_BTNSHADOW:
            return RGB(160, 160, 160);
        case COLOR_GRAYTEXT:
            return RGB(109, 109, 109);
        // An unknown index gets the same value as black, so a caller cannot tell the two apart.
        default:
            return 0;
    }
}

COLORREF GetSysColor(int nIndex) {
    return ServiceOrHeadless<const ISysColors, CDefaultSysColors>(GetPlatformServices().pSysColors).GetSysColor(nIndex);
}
