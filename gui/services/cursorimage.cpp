/*
 * Turns a platform cursor handle into a cursor Qt can show. MakeQtCursor settles the null handle
 * and the standard shapes first; for a made shape CursorImage classifies each pixel with PixelAt,
 * and PlainColour or the outline rule gives its colour. A made shape without a usable size ends as
 * the arrow.
 */
#include "gui/services/cursorimage.h"

#include <QPixmap>

#include <array>
#include <utility>

namespace {

// The top byte is the opacity, so black needs 0xFF there; plain zero would be invisible.
constexpr QRgb kTransparent = 0x00000000;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;

// Ids without a case of their own show the arrow.
Qt::CursorShape StandardShape(UINT nStandardId) {
    switch (nStandardId) {
        case IDC_IBEAM:
            return Qt::IBeamCursor;
        case IDC_WAIT:
            return Qt::WaitCursor;
        case IDC_CROSS:
            return Qt::CrossCursor;
        case IDC_SIZENWSE:
            return Qt::SizeFDiagCursor;
        case IDC_SIZENESW:
            return Qt::SizeBDiagCursor;
        case IDC_SIZEWE:
            return Qt::SizeHorCursor;
        case IDC_SIZENS:
            return Qt::SizeVerCursor;
        case IDC_SIZEALL:
            return Qt::SizeAllCursor;
        case IDC_NO:
            return Qt::ForbiddenCursor;
        case IDC_HAND:
            return Qt::PointingHandCursor;
        default:
            return Qt::ArrowCursor;
    }
}

QRgb PlainColour(CursorPixel pixel) {
    switch (pixel) {
        case CursorPixel::Black:
        case CursorPixel::Inverted:
            return kBlack;
        case CursorPixel::White:
            return kWhite;
        default:
            return kTransparent;
    }
}

// Looks left, right, up and down, not diagonally. At the border it asks for positions outside the
// shape, such as x = -1, so PixelAt has to accept them.
bool HasInvertedNeighbour(const CursorShape& shape, int x, int y) {
    constexpr std::array<std::pair<int, int>, 4> kNeighbours = {{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
    for (const auto& [dx, dy] : kNeighbours) {
        if (shape.PixelAt(x + dx, y + dy) == CursorPixel::Inverted) return true;
    }
    return false;
}

}  // namespace

QImage CursorImage(const CursorShape& shape) {
    if (shape.nStandardId != 0 || shape.nWidth <= 0 || shape.nHeight <= 0) return QImage();
    QImage image(shape.nWidth, shape.nHeight, QImage::Format_ARGB32);
    for (int y = 0; y < shape.nHeight; ++y) {
        auto* pLine = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < shape.nWidth; ++x) {
            const CursorPixel pixel = shape.PixelAt(x, y);
            // Only transparent pixels turn into outline: a row of transparent, inverted,
            // transparent becomes white, black, white, while a black pixel beside an inverted one
            // stays black.
            const bool bOutline = pixel == CursorPixel::Transparent && HasInvertedNeighbour(shape, x, y);
            pLine[x] = bOutline ? kWhite : PlainColour(pixel);
        }
    }
    return image;
}

QCursor MakeQtCursor(HCURSOR hCursor) {
    if (!hCursor) return QCursor(Qt::BlankCursor);
    if (hCursor->nStandardId != 0) return QCursor(StandardShape(hCursor->nStandardId));
    const QImage image = CursorImage(*hCursor);
    if (image.isNull()) return QCursor(Qt::ArrowCursor);
    // The picture has one pixel per cursor pixel, so the hot spot needs no scaling.
    return QCursor(QPixmap::fromImage(image), hCursor->xHotSpot, hCursor->yHotSpot);
}
