// Mouse cursors: shapes made from monochrome AND and XOR planes (CreateCursor) or the desktop's
// standard shapes (LoadStandardCursor), the cursor in effect (SetCursor / GetCursor), and the
// cursor position in screen coordinates. The installed ICursorService hears of changes; the Qt host
// turns a shape into a real cursor and keeps the position up to date from mouse events.
#pragma once

#include "platform/core/wintypes.h"

#include <vector>

// How one pixel of a monochrome cursor looks, from its AND bit and XOR bit.
enum class CursorPixel {
    Black,        // AND 0, XOR 0
    White,        // AND 0, XOR 1
    Transparent,  // AND 1, XOR 0: the screen shows through
    Inverted,     // AND 1, XOR 1: the screen shows through inverted
};

// Standard cursor ids.
constexpr UINT IDC_ARROW = 32512;
constexpr UINT IDC_IBEAM = 32513;
constexpr UINT IDC_WAIT = 32514;
constexpr UINT IDC_CROSS = 32515;
constexpr UINT IDC_SIZENWSE = 32642;
constexpr UINT IDC_SIZENESW = 32643;
constexpr UINT IDC_SIZEWE = 32644;
constexpr UINT IDC_SIZENS = 32645;
constexpr UINT IDC_SIZEALL = 32646;
constexpr UINT IDC_NO = 32648;
constexpr UINT IDC_HAND = 32649;

struct CursorShape {
    // Largest width or height of a made cursor.
    static constexpr int kMaxSide = 256;

    int nWidth = 0;
    int nHeight = 0;
    int xHotSpot = 0;
    int yHotSpot = 0;
    // Each plane: nHeight rows of BytesPerRow(nWidth) bytes, top row first, the leftmost pixel in the
    // most significant bit. Empty for a standard cursor.
    std::vector<BYTE> vecAndPlane;
    std::vector<BYTE> vecXorPlane;
    UINT nStandardId = 0;  // the IDC_ value of a standard cursor, 0 for a made one

    // Rows of a plane are padded to whole 16-bit words.
    static int BytesPerRow(int nWidth) { return (nWidth + 15) / 16 * 2; }
    // Transparent outside the planes.
    CursorPixel PixelAt(int x, int y) const;
};

// Opaque instance handle of a module of the program.
struct ModuleInstance;
using HINSTANCE = const ModuleInstance*;

// The program's own instance for a null name; null for any other module (there are none).
HINSTANCE GetModuleHandle(const char16_t* pszModuleName);

// Makes a cursor of nWidth x nHeight pixels from the two planes, each BytesPerRow(nWidth) * nHeight
// bytes long, with the hot spot inside it. The cursor lives until DestroyCursor or the end of the
// process. Null for a size that is not positive or beyond kMaxSide, a hot spot outside, or a null
// plane. hInst keeps the usual call shape.
HCURSOR CreateCursor(HINSTANCE hInst, int xHotSpot, int yHotSpot, int nWidth, int nHeight, const void* pvAndPlane,
                     const void* pvXorPlane);
// Frees a cursor made by CreateCursor; when it is the cursor in effect the arrow takes its place.
// FALSE for standard cursors, null, and cursors freed already.
BOOL DestroyCursor(HCURSOR hCursor);
// A standard cursor, or null for an unknown id. Standard cursors are never freed.
HCURSOR LoadStandardCursor(UINT nIdCursor);

// Makes hCursor the cursor in effect (null hides the cursor) and answers the previous one. A cursor
// that does not exist is refused: nothing changes and the answer is null.
HCURSOR SetCursor(HCURSOR hCursor);
// The cursor in effect; the arrow at start.
HCURSOR GetCursor();

// The cursor position in screen coordinates. FALSE for a null argument.
BOOL GetCursorPos(POINT* pPoint);
// Moves the cursor (the service moves the real pointer).
BOOL SetCursorPos(int x, int y);
// Records where the pointer is, for hosts that follow the real pointer; no service is told.
void NoteCursorPos(POINT ptScreen);

// Hears of cursor changes made by the program. Each notification does nothing unless overridden;
// the headless default is this class itself.
class ICursorService {
public:
    virtual ~ICursorService() = default;
    virtual void OnCursorChanged(HCURSOR /*hCursor*/) {}
    virtual void OnCursorMoved(POINT /*ptScreen*/) {}
};
