/*
 * Draws one line of text by comparing two copies of the clipped area, one left alone and one
 * painted on. DrawTextLine clips, copies, paints with the font from QtFontOf and hands both copies
 * to WriteBackChanges. Bitmap coordinates become image coordinates by subtracting the clip's top
 * left corner, and the write-back adds it again.
 */
#include "gui/services/qttextrenderer.h"

#include "gui/services/qtconvert.h"
#include "platform/draw/bitmap.h"
#include "platform/draw/gdiobjects.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace {

// Only these five fields decide whether a font counts as the default one; a difference in any
// other field is ignored.
bool SameLook(const LOGFONT& a, const LOGFONT& b) {
    return a.lfHeight == b.lfHeight && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           a.lfUnderline == b.lfUnderline && a.lfFaceName == b.lfFaceName;
}

QImage CopyArea(const CBitmap& bitmap, const CRect& rc) {
    QImage image(rc.Width(), rc.Height(), QImage::Format_RGB32);
    for (int y = 0; y < rc.Height(); ++y) {
        auto* pLine = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < rc.Width(); ++x) {
            const COLORREF color = bitmap.GetPixel(rc.left + x, rc.top + y);
            pLine[x] = qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
        }
    }
    return image;
}

// Both images must have the size of rc, since its width and height bound the loops.
void WriteBackChanges(CBitmap& bitmap, const CRect& rc, const QImage& before, const QImage& after) {
    for (int y = 0; y < rc.Height(); ++y) {
        const auto* pBefore = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* pAfter = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        for (int x = 0; x < rc.Width(); ++x) {
            if (pBefore[x] != pAfter[x]) bitmap.SetPixel(rc.left + x, rc.top + y, ToColorRef(pAfter[x]));
        }
    }
}

}  // namespace

QFont CQtTextRenderer::QtFontOf(const CFont& font) const {
    QFont result = m_baseFont;
    LOGFONT look;
    LOGFONT defaultLook;
    const CFont* pDefault = GetDefaultGuiFont();
    const bool bIsDefault =
        pDefault && pDefault->GetLogFont(&defaultLook) && font.GetLogFont(&look) && SameLook(look, defaultLook);
    // The description is fetched again because the test above can stop before it has filled look,
    // for instance when there is no default font.
    if (!bIsDefault && font.GetLogFont(&look)) {
        if (!look.lfFaceName.empty()) result.setFamily(ToQString(look.lfFaceName));
        // A height of zero or less keeps the base font's size.
        if (look.lfHeight > 0) result.setPixelSize(look.lfHeight);
        // Weights collapse to two: 600 draws as normal, 700 (FW_BOLD) and above as bold.
        result.setWeight(look.lfWeight >= FW_BOLD ? QFont::Bold : QFont::Normal);
        result.setItalic(look.lfItalic != 0);
        result.setUnderline(look.lfUnderline != 0);
    }
    result.setStyleStrategy(QFont::NoAntialias);
    return result;
}

void CQtTextRenderer::DrawTextLine(CBitmap& bitmap, const RECT& rcClip, POINT ptOrigin, std::u16string_view line,
                                   const CFont& font, COLORREF crText) const {
    const CRect rc = ClipToBitmap(bitmap, rcClip);
    if (rc.IsRectEmpty() || line.empty()) return;
    const QImage before = CopyArea(bitmap, rc);
    // The two share their pixels until the painter opens the second, which then gets its own copy.
    QImage after = before;
    {
        const QFont qtFont = QtFontOf(font);
        QPainter painter(&after);
        painter.setFont(qtFont);
        painter.setPen(ToQColor(crText));
        // ptOrigin is the top of the line, but drawText wants the baseline. With y 20, a clip top
        // of 15 and an ascent of 11, the baseline is 20 - 15 + 11 = 16.
        const int nBaseline = ptOrigin.y - rc.top + QFontMetrics(qtFont).ascent();
        painter.drawText(QPoint(ptOrigin.x - rc.left, nBaseline), ToQString(line));
    }
    WriteBackChanges(bitmap, rc, before, after);
}
