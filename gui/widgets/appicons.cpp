/*
 * Makes icons from two sources: vector drawings for toolbar commands and character pictures from
 * the resources. ToolbarButtonIcon looks the command up in Painters and has Render run its drawing
 * function once per size. ResourceIcon instead builds one pixel image with ImageFromResource and
 * scales that to the sizes the resource lists. The drawing functions work in grid units and set
 * their own pens and brushes, as each rendering starts with a new painter.
 */
#include "gui/widgets/appicons.h"

#include "app/resource.h"
#include "gui/services/qtconvert.h"
#include "platform/core/cmdids.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <functional>
#include <map>

namespace {

// Pictures are drawn on a 16 by 16 grid and rendered at these sizes.
constexpr int kGrid = 16;
// On the 16 unit grid these give scales of 1, 1.5 and 2.
const int kRenderedSizes[] = {16, 24, 32};

using Painter = std::function<void(QPainter&)>;

const QColor kOutline(40, 40, 40);
const QColor kPaper(255, 255, 255);

// Coordinates ending in .5 put a one unit pen on the middle of a grid cell: at 16 pixels a line at
// 3.5 covers just the cell from 3 to 4. The corner cut off at the top right is 3.5 units wide, and
// the two last lines draw the turned-down fold. The outline pen and paper brush stay set for the
// caller.
void DrawPage(QPainter& p, QRectF rc) {
    const qreal fold = 3.5;
    QPainterPath page;
    page.moveTo(rc.left(), rc.top());
    page.lineTo(rc.right() - fold, rc.top());
    page.lineTo(rc.right(), rc.top() + fold);
    page.lineTo(rc.right(), rc.bottom());
    page.lineTo(rc.left(), rc.bottom());
    page.closeSubpath();
    p.setPen(QPen(kOutline, 1));
    p.setBrush(kPaper);
    p.drawPath(page);
    p.drawLine(QPointF(rc.right() - fold, rc.top()), QPointF(rc.right() - fold, rc.top() + fold));
    p.drawLine(QPointF(rc.right() - fold, rc.top() + fold), QPointF(rc.right(), rc.top() + fold));
}

void PaintNew(QPainter& p) {
    DrawPage(p, QRectF(3.5, 1.5, 9, 13));
    p.setPen(QPen(QColor(230, 170, 0), 1.5));
    p.drawLine(QPointF(11, 9), QPointF(15, 13));
    p.drawLine(QPointF(15, 9), QPointF(11, 13));
}

// The flap comes last because it has to cover the lower part of the folder's back, from 7.5 down.
void PaintOpen(QPainter& p) {
    p.setPen(QPen(QColor(120, 90, 0), 1));
    p.setBrush(QColor(240, 200, 80));
    p.drawRect(QRectF(1.5, 4.5, 11, 9));
    p.drawRect(QRectF(1.5, 3.5, 4, 1));
    QPainterPath flap;
    flap.moveTo(3.5, 7.5);
    flap.lineTo(14.5, 7.5);
    flap.lineTo(12.5, 13.5);
    flap.lineTo(1.5, 13.5);
    flap.closeSubpath();
    p.setBrush(QColor(255, 225, 120));
    p.drawPath(flap);
}

void PaintSave(QPainter& p) {
    p.setPen(QPen(QColor(20, 40, 110), 1));
    p.setBrush(QColor(60, 100, 200));
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(4.5, 9.5, 7, 5));
}

void PaintCut(QPainter& p) {
    p.setPen(QPen(kOutline, 1.2));
    p.drawLine(QPointF(5, 1.5), QPointF(10.5, 10));
    p.drawLine(QPointF(11, 1.5), QPointF(5.5, 10));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(180, 0, 0), 1.5));
    p.drawEllipse(QPointF(4.5, 12), 2.5, 2.5);
    p.drawEllipse(QPointF(11.5, 12), 2.5, 2.5);
}

// The second page overlaps the first between x 6.5 and 9.5, so the drawing order decides which one
// lies in front.
void PaintCopy(QPainter& p) {
    DrawPage(p, QRectF(1.5, 1.5, 8, 10));
    DrawPage(p, QRectF(6.5, 4.5, 8, 10));
}

void PaintPaste(QPainter& p) {
    p.setPen(QPen(QColor(90, 60, 20), 1));
    p.setBrush(QColor(190, 140, 70));
    p.drawRect(QRectF(1.5, 2.5, 10, 12));
    p.setBrush(QColor(170, 170, 170));
    p.drawRect(QRectF(4.5, 1.5, 4, 2));
    DrawPage(p, QRectF(7.5, 6.5, 7, 8));
}

// Drawn from back to front: the sheet going in, the body, then the sheet coming out, which covers
// the body's lower edge from 11.5 to 12.5.
void PaintPrint(QPainter& p) {
    DrawPage(p, QRectF(4.5, 1.5, 7, 6));
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(170, 170, 170));
    p.drawRect(QRectF(1.5, 7.5, 13, 5));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 11.5, 7, 3));
    p.setPen(QPen(QColor(0, 160, 0), 1));
    p.drawPoint(QPointF(12.5, 9.5));
}

void PaintAbout(QPainter& p) {
    p.setPen(QPen(QColor(10, 50, 140), 1));
    p.setBrush(QColor(50, 110, 220));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    // The default square cap adds half the pen width at each end. The dot therefore reaches from
    // 3.8 to 5.8 and the stem starts at 6.2, which leaves a narrow gap between them.
    p.setPen(QPen(Qt::white, 2));
    p.drawPoint(QPointF(8, 4.8));
    p.drawLine(QPointF(8, 7.2), QPointF(8, 12));
}

void PaintWebPage(QPainter& p) {
    p.setPen(QPen(QColor(0, 90, 60), 1));
    p.setBrush(QColor(110, 200, 230));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(5, 1.5, 6, 13));
    p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
    p.drawLine(QPointF(8, 1.5), QPointF(8, 14.5));
    // At 3.5 units from the centre the circle of radius 6.5 is about 5.5 wide to each side, so
    // lines from 3 to 13 stay inside the rim.
    p.drawLine(QPointF(3, 4.5), QPointF(13, 4.5));
    p.drawLine(QPointF(3, 11.5), QPointF(13, 11.5));
}

void PaintValidate(QPainter& p) {
    DrawPage(p, QRectF(2.5, 1.5, 9, 13));
    p.setPen(QPen(QColor(0, 140, 40), 2));
    p.drawLine(QPointF(6, 9.5), QPointF(9, 12.5));
    // The tick runs past the page's right edge at 11.5 on purpose of the shape, ending at 14.5
    // inside the grid.
    p.drawLine(QPointF(9, 12.5), QPointF(14.5, 5));
}

void PaintOther(QPainter& p) {
    p.setPen(QPen(kOutline, 1));
    p.setBrush(QColor(210, 210, 210));
    p.drawRect(QRectF(2.5, 2.5, 11, 11));
}

// Built on the first call and shared afterwards. A command without an entry here gets PaintOther,
// so a new button picture needs a drawing function and a line in this table.
const std::map<UINT, Painter>& Painters() {
    static const std::map<UINT, Painter> s_painters = {
        {ID_FILE_NEW, PaintNew},          {ID_FILE_OPEN, PaintOpen},  {ID_FILE_SAVE, PaintSave},
        {ID_EDIT_CUT, PaintCut},          {ID_EDIT_COPY, PaintCopy},  {ID_EDIT_PASTE, PaintPaste},
        {ID_FILE_PRINT, PaintPrint},      {ID_APP_ABOUT, PaintAbout}, {ID_OPEN_WEB_PAGE, PaintWebPage},
        {ID_XML_VALIDATE, PaintValidate},
    };
    return s_painters;
}

QPixmap Render(const Painter& paint, int nSize) {
    QPixmap pixmap(nSize, nSize);
    // A new pixmap has undefined contents, so it must be cleared before a drawing that leaves
    // parts uncovered.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(static_cast<qreal>(nSize) / kGrid, static_cast<qreal>(nSize) / kGrid);
    paint(painter);
    return pixmap;
}

}  // namespace

QIcon ToolbarButtonIcon(UINT nCommandID) {
    const auto it = Painters().find(nCommandID);
    // The conditional yields a temporary Painter, which the const reference keeps alive until the
    // function returns.
    const Painter& paint = it == Painters().end() ? Painter(PaintOther) : it->second;
    QIcon icon;
    for (int nSize : kRenderedSizes) icon.addPixmap(Render(paint, nSize));
    return icon;
}

QImage ImageFromResource(const ImageResource& image) {
    // A picture without an area gives a null image, which ResourceIcon tests for.
    if (image.cx <= 0 || image.cy <= 0) return {};
    QImage result(image.cx, image.cy, QImage::Format_ARGB32);
    result.fill(Qt::transparent);
    // Rows and columns may be fewer or more than cx and cy say. With cx 4, the row "ab" fills two
    // pixels and leaves two transparent, and characters beyond the fourth are ignored.
    const int nRows = std::min(image.cy, static_cast<int>(image.vecRows.size()));
    for (int y = 0; y < nRows; ++y) {
        const std::string& row = image.vecRows[static_cast<std::size_t>(y)];
        const int nColumns = std::min(image.cx, static_cast<int>(row.size()));
        for (int x = 0; x < nColumns; ++x) {
            const auto it = image.mapPalette.find(row[static_cast<std::size_t>(x)]);
            if (it != image.mapPalette.end()) result.setPixelColor(x, y, ToQColor(it->second));
        }
    }
    return result;
}

QIcon ResourceIcon(UINT nIconID) {
    const IconResource* pIcon = AfxGetResources().FindIcon(nIconID);
    if (!pIcon) return {};
    const QImage picture = ImageFromResource(pIcon->picture);
    if (picture.isNull()) return {};
    QIcon icon;
    // The pixel picture is scaled without smoothing, so that its lines stay sharp.
    for (int nSize : pIcon->vecSizes) {
        // Sizes of zero or less are skipped. Each result is square, so a picture that is not
        // square gets stretched.
        if (nSize > 0)
            icon.addPixmap(
                QPixmap::fromImage(picture.scaled(nSize, nSize, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    }
    return icon;
}
