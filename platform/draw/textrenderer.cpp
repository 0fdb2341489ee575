/*
 * Draws a line of text as filled boxes, one per character, placed by the installed metrics and cut
 * to the clip. The font plays no part in the result.
 */
#include "platform/draw/textrenderer.h"

#include "base/utfconversion.h"

#include "platform/draw/bitmap.h"
#include "platform/draw/textmetrics.h"

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == 0x00A0 || c == 0x3000; }

}  // namespace

void CGlyphBoxRenderer::DrawTextLine(CBitmap& bitmap, const RECT& rcClip, POINT ptOrigin, std::u16string_view line,
                                     const CFont& /*font*/, COLORREF crText) const {
    const ITextMetrics& metrics = GetTextMetrics();
    const int nLineHeight = metrics.LineHeight();
    for (std::size_t i = 0; i < line.size();) {
        // A character may take more than one code unit; stepping by its full length gives it one
        // box instead of one per unit.
        const std::size_t nLength = CodeUnitsOfCharacterAt(line, i);
        // Measured as prefixes, so that a metrics with kerning places every box where its text goes.
        const int xStart = metrics.TextWidth(line.substr(0, i));
        const int xEnd = metrics.TextWidth(line.substr(0, i + nLength));
        if (!IsBlank(line[i])) {
            // With 8 by 16 metrics and origin (0, 0), the second character runs from 8 to 16, so
            // its box is (9, 1) to (15, 15), leaving a two-pixel gap between neighbours.
            CRect rcBox(ptOrigin.x + xStart + 1, ptOrigin.y + 1, ptOrigin.x + xEnd - 1, ptOrigin.y + nLineHeight - 1);
            if (rcBox.IntersectRect(rcBox, rcClip)) bitmap.FillSolidRect(rcBox, crText);
        }
        i += nLength;
    }
}
