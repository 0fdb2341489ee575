// Turning text into pixels. CDC::DrawText lays text out with the installed text metrics and asks
// the installed ITextRenderer to put each line into the bitmap. The built-in renderer draws every
// character as a filled box of its measured width; the Qt binding installs one that draws real
// glyphs, so that pictures made by the program (the composite drag image) show real text.
#pragma once

#include "platform/core/wintypes.h"

#include <string_view>

class CBitmap;
class CFont;

class ITextRenderer {
public:
    virtual ~ITextRenderer() = default;
    // Draws one line of text whose top-left corner is at ptOrigin, in crText and in the font's look,
    // touching only pixels inside rcClip (which lies within the bitmap). The background stays.
    virtual void DrawTextLine(CBitmap& bitmap, const RECT& rcClip, POINT ptOrigin, std::u16string_view line,
                              const CFont& font, COLORREF crText) const = 0;
};

// Each character is a box as wide as the text metrics measure it and one line high, inset by one
// pixel on every side; white space leaves no mark.
class CGlyphBoxRenderer : public ITextRenderer {
public:
    void DrawTextLine(CBitmap& bitmap, const RECT& rcClip, POINT ptOrigin, std::u16string_view line, const CFont& font,
                      COLORREF crText) const override;
};
