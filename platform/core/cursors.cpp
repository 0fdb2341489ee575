/*
 * Hands out cursors as plain pointers to CursorShape objects: standard ones live in a fixed array,
 * made ones in a registry that owns them. The cursor in effect is one shared handle, which
 * SetCursor and DestroyCursor change through ChangeCursor so that the service hears of each
 * change. The pointer position is kept here too, and GetCursorPos answers from that copy without
 * asking the service.
 */
#include "platform/core/cursors.h"

#include "platform/core/handleregistry.h"
#include "platform/core/services.h"

#include <array>
#include <cstring>

// Has no content because only the address of its one instance matters, as the program's handle.
struct ModuleInstance {};

namespace {

const ModuleInstance s_programInstance;
POINT s_ptCursor{};

// The base interface is its own headless default: it shows nothing.
ICursorService& CursorService() {
    return ServiceOrHeadless<ICursorService, ICursorService>(GetPlatformServices().pCursor);
}

constexpr std::array<UINT, 11> kStandardIds = {IDC_ARROW,    IDC_IBEAM,    IDC_WAIT,   IDC_CROSS,
                                               IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZEWE, IDC_SIZENS,
                                               IDC_SIZEALL,  IDC_NO,       IDC_HAND};

// Built once on first use and never resized, so the address of each element can serve as a lasting
// handle.
const std::array<CursorShape, kStandardIds.size()>& StandardCursors() {
    static const std::array<CursorShape, kStandardIds.size()> s_cursors = [] {
        std::array<CursorShape, kStandardIds.size()> cursors{};
        for (std::size_t i = 0; i < kStandardIds.size(); ++i) cursors[i].nStandardId = kStandardIds[i];
        return cursors;
    }();
    return s_cursors;
}

CHandleRegistry<CursorShape>& MadeCursors() {
    static CHandleRegistry<CursorShape> s_cursors;
    return s_cursors;
}

HCURSOR& CurrentCursor() {
    // The arrow is set without telling the service, which hears only of later changes.
    static HCURSOR s_hCurrent = LoadStandardCursor(IDC_ARROW);
    return s_hCurrent;
}

// Compares addresses only, so a stale or foreign handle can be checked without being read.
bool IsStandardCursor(HCURSOR hCursor) {
    for (const CursorShape& shape : StandardCursors()) {
        if (hCursor == &shape) return true;
    }
    return false;
}

bool IsBitSet(const std::vector<BYTE>& plane, int nWidth, int x, int y) {
    // For a width of 20 a row takes 4 bytes, so pixel (10, 1) is in byte 1 * 4 + 1 = 5, under the
    // mask 0x80 >> 2 = 0x20. A byte beyond the plane counts as clear.
    const std::size_t nByte = static_cast<std::size_t>(y) * static_cast<std::size_t>(CursorShape::BytesPerRow(nWidth)) +
                              static_cast<std::size_t>(x / 8);
    return nByte < plane.size() && (plane[nByte] & (0x80 >> (x % 8))) != 0;
}

void ChangeCursor(HCURSOR hCursor) {
    CurrentCursor() = hCursor;
    CursorService().OnCursorChanged(hCursor);
}

}  // namespace

CursorPixel CursorShape::PixelAt(int x, int y) const {
    // A standard cursor has no planes and a size of 0, so each of its pixels reads as transparent.
    if (x < 0 || y < 0 || x >= nWidth || y >= nHeight || vecAndPlane.empty()) return CursorPixel::Transparent;
    const bool bAnd = IsBitSet(vecAndPlane, nWidth, x, y);
    const bool bXor = IsBitSet(vecXorPlane, nWidth, x, y);
    if (bAnd) return bXor ? CursorPixel::Inverted : CursorPixel::Transparent;
    return bXor ? CursorPixel::White : CursorPixel::Black;
}

HINSTANCE GetModuleHandle(const char16_t* pszModuleName) { return pszModuleName ? nullptr : &s_programInstance; }

HCURSOR CreateCursor(HINSTANCE /*hInst*/, int xHotSpot, int yHotSpot, int nWidth, int nHeight, const void* pvAndPlane,
                     const void* pvXorPlane) {
    // Checking the size first bounds the byte count below: at most 32 bytes a row times 256 rows,
    // 8192 bytes for each plane.
    if (nWidth <= 0 || nHeight <= 0 || nWidth > CursorShape::kMaxSide || nHeight > CursorShape::kMaxSide)
        return nullptr;
    if (xHotSpot < 0 || yHotSpot < 0 || xHotSpot >= nWidth || yHotSpot >= nHeight || !pvAndPlane || !pvXorPlane)
        return nullptr;
    auto pShape = std::make_unique<CursorShape>();
    pShape->nWidth = nWidth;
    pShape->nHeight = nHeight;
    pShape->xHotSpot = xHotSpot;
    pShape->yHotSpot = yHotSpot;
    const std::size_t nBytes =
        static_cast<std::size_t>(CursorShape::BytesPerRow(nWidth)) * static_cast<std::size_t>(nHeight);
    pShape->vecAndPlane.resize(nBytes);
    pShape->vecXorPlane.resize(nBytes);
    // The planes are copied, so the caller may free its own buffers after the call. Each must hold
    // at least nBytes, which cannot be checked here.
    std::memcpy(pShape->vecAndPlane.data(), pvAndPlane, nBytes);
    std::memcpy(pShape->vecXorPlane.data(), pvXorPlane, nBytes);
    return MadeCursors().Add(std::move(pShape));
}

BOOL DestroyCursor(HCURSOR hCursor) {
    if (!MadeCursors().Find(hCursor)) return FALSE;
    // The arrow takes over before the shape is freed, so the current cursor never points at a
    // deleted object and the service is told while the old shape still exists.
    if (CurrentCursor() == hCursor) ChangeCursor(LoadStandardCursor(IDC_ARROW));
    MadeCursors().Remove(hCursor);
    return TRUE;
}

HCURSOR LoadStandardCursor(UINT nIdCursor) {
    for (const CursorShape& shape : StandardCursors()) {
        if (shape.nStandardId == nIdCursor) return &shape;
    }
    return nullptr;
}

HCURSOR SetCursor(HCURSOR hCursor) {
    // Null passes this check because it hides the cursor. A null answer can therefore mean a
    // refused handle or that the cursor was hidden before.
    if (hCursor && !IsStandardCursor(hCursor) && !MadeCursors().Find(hCursor)) return nullptr;
    const HCURSOR hOld = CurrentCursor();
    // Setting the cursor already in effect sends no notification.
    if (hCursor != hOld) ChangeCursor(hCursor);
    return hOld;
}

HCURSOR GetCursor() { return CurrentCursor(); }

BOOL GetCursorPos(POINT* pPoint) {
    if (!pPoint) return FALSE;
    *pPoint = s_ptCursor;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    s_ptCursor = POINT{x, y};
    CursorService().OnCursorMoved(s_ptCursor);
    return TRUE;
}

void NoteCursorPos(POINT ptScreen) { s_ptCursor = ptScreen; }
