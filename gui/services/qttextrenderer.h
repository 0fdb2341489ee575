// CQtTextRenderer: draws real glyphs into a CBitmap with QPainter. The part of the bitmap inside
// the clip is copied into a QImage, the text drawn there and the changed pixels written back
// (CBitmap hands out its pixels read-only). The default GUI font draws as the base font (the
// tree's font, which the text metrics measure with); other fonts are made from their description.
// Glyphs are drawn without antialiasing, so every pixel is either the text's colour or untouched:
// pictures that use a colour as their transparency mask stay clean.
#pragma once

#include "platform/draw/textrenderer.h"

#include <QFont>

class CQtTextRenderer : public ITextRenderer {
public:
    explicit CQtTextRenderer(const QFont& baseFont) : m_baseFont(baseFont) {}
    void DrawTextLine(CBitmap& bitmap, const RECT& rcClip, POINT ptOrigin, std::u16string_view line, const CFont& font,
                      COLORREF crText) const override;

    // The Qt font for a platform font.
    QFont QtFontOf(const CFont& font) const;

private:
    QFont m_baseFont;
};
