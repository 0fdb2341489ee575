/*
 * Converts values between the platform's types and Qt's; the functions share no state, and the
 * strings and pictures they return own their data.
 */
#include "gui/services/qtconvert.h"

QString ToQString(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

std::u16string ToU16String(const QString& text) { return text.toStdU16String(); }

QColor ToQColor(COLORREF color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }

COLORREF ToColorRef(QRgb rgb) {
    return RGB(static_cast<BYTE>(qRed(rgb)), static_cast<BYTE>(qGreen(rgb)), static_cast<BYTE>(qBlue(rgb)));
}

QPoint ToQPoint(POINT pt) { return QPoint(pt.x, pt.y); }

POINT ToPoint(QPoint pt) { return POINT{pt.x(), pt.y()}; }

// Left 10 and right 30 give x 10 and width 20.
QRect ToQRect(const RECT& rc) { return QRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top); }

// The edges come from the width and height because QRect::right() is one less than the exclusive
// edge: left 10 and width 20 give 30, where right() is 29.
CRect ToCRect(const QRect& rc) { return CRect(rc.left(), rc.top(), rc.left() + rc.width(), rc.top() + rc.height()); }

QImage ToQImage(const MaskedImage& image) {
    // An empty picture becomes a null QImage, which callers can test with isNull().
    if (image.IsEmpty()) return QImage();
    QImage result(image.nWidth, image.nHeight, QImage::Format_ARGB32);
    for (int y = 0; y < image.nHeight; ++y) {
        auto* pLine = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < image.nWidth; ++x) {
            const COLORREF color = image.PixelAt(x, y);
            // qRgb sets the alpha to 255, so a pixel is either fully opaque or fully transparent.
            pLine[x] = image.IsTransparentAt(x, y) ? qRgba(0, 0, 0, 0)
                                                   : qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
        }
    }
    return result;
}
