// Conversions between the platform's value types and Qt's: strings, colours, points, rectangles
// and masked pictures.
#pragma once

#include "platform/core/wintypes.h"
#include "platform/draw/maskedimage.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <string>
#include <string_view>

// Both sides are UTF-16, so the code units are carried over unchanged.
QString ToQString(std::u16string_view text);
std::u16string ToU16String(const QString& text);

QColor ToQColor(COLORREF color);
COLORREF ToColorRef(QRgb rgb);

QPoint ToQPoint(POINT pt);
POINT ToPoint(QPoint pt);
// A platform rectangle is right/bottom exclusive, which is what QRect's (x, y, width, height) holds.
QRect ToQRect(const RECT& rc);
CRect ToCRect(const QRect& rc);

// An ARGB picture: transparent where the image is transparent, opaque elsewhere.
QImage ToQImage(const MaskedImage& image);
