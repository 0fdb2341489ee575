/*
 * Draws one TreePaintData snapshot, taking positions and colours from it. Paint clears the client
 * area when asked and then goes row by row; the order of calls in PaintRow is the stacking order.
 * Rectangles are half-open, with right and bottom just outside. The methods share one painter:
 * clip and font changes are undone by save and restore, while the pen is set anew before it is
 * used.
 */
#include "gui/widgets/treepainter.h"

#include "gui/services/qtconvert.h"
#include "platform/draw/imagelist.h"

#include <QPainter>

#include <algorithm>
#include <utility>

namespace {

constexpr int kLabelPad = 2;   // the engine's label rectangle holds this much room left of the text
constexpr int kSignInset = 2;  // room between the button's frame and its + / - sign

}  // namespace

CTreePainter::CTreePainter(QPainter& painter, const QFont& font, bool bFullRowSelect)
    : m_painter(painter), m_font(font), m_bFullRowSelect(bFullRowSelect) {}

void CTreePainter::Paint(const TreePaintData& data) {
    // Without the erase flag, whatever lies outside the rows stays as it was; each row fills its
    // own background anyway.
    if (data.bEraseBackground) m_painter.fillRect(ToQRect(data.rcClient), ToQColor(data.clrBk));
    for (const TreePaintRow& row : data.vecRows) PaintRow(data, row);
}

void CTreePainter::PaintRow(const TreePaintData& data, const TreePaintRow& row) {
    m_painter.fillRect(ToQRect(row.rcRow), ToQColor(data.clrBk));
    PaintLines(row, data.clrLine);
    // Follows the lines, because the button's fill has to cover the ones passing behind it.
    PaintButton(row, data);
    if (!row.rcStateIcon.IsRectEmpty()) PaintImage(data.pStateImageList, row.nStateImage, row.rcStateIcon);
    if (!row.rcIcon.IsRectEmpty()) PaintImage(data.pImageList, row.nImage, row.rcIcon);
    PaintLabel(row);
}

void CTreePainter::PaintLines(const TreePaintRow& row, COLORREF clrLine) {
    m_painter.setPen(ToQColor(clrLine));
    for (const TreeLineSegment& line : row.vecLines) {
        // The segments end at the row's bottom edge, which belongs to the next row.
        if (line.ptFrom.y == line.ptTo.y) {
            DottedHorizontal(line.ptFrom.x, line.ptTo.x, line.ptFrom.y);
        } else {
            // ptTo.x is not read: a segment that is not horizontal is taken as vertical.
            DottedVertical(line.ptFrom.x, line.ptFrom.y, line.ptTo.y);
        }
    }
}

// The greater end is excluded. Parity of x + y picks the dots, so separate segments continue one
// pattern wherever they start: from 3 to 8 at y = 2, the dots fall on x = 4 and 6.
void CTreePainter::DottedHorizontal(int x1, int x2, int y) {
    if (x1 > x2) std::swap(x1, x2);
    for (int x = x1; x < x2; ++x) {
        if (((x + y) & 1) == 0) m_painter.drawPoint(x, y);
    }
}

void CTreePainter::DottedVertical(int x, int y1, int y2) {
    if (y1 > y2) std::swap(y1, y2);
    for (int y = y1; y < y2; ++y) {
        if (((x + y) & 1) == 0) m_painter.drawPoint(x, y);
    }
}

void CTreePainter::PaintButton(const TreePaintRow& row, const TreePaintData& data) {
    if (row.rcButton.IsRectEmpty() || !row.bHasChildren) return;
    const QRect box = ToQRect(row.rcButton);
    m_painter.fillRect(box, ToQColor(data.clrBk));
    m_painter.setPen(ToQColor(data.clrLine));
    // A QRect outline covers width + 1 pixels: shrink by one so the frame stays inside the box.
    m_painter.drawRect(box.adjusted(0, 0, -1, -1));
    m_painter.setPen(ToQColor(data.clrText));
    // A box 9 wide at left 10 has its middle at 14 and QRect::right at 18, so the sign runs from
    // 12 to 16, even on both sides.
    const int xMid = box.left() + box.width() / 2;
    const int yMid = box.top() + box.height() / 2;
    m_painter.drawLine(box.left() + kSignInset, yMid, box.right() - kSignInset, yMid);
    if (!row.bExpanded) m_painter.drawLine(xMid, box.top() + kSignInset, xMid, box.bottom() - kSignInset);
}

void CTreePainter::PaintImage(CImageList* pImageList, int nImage, const CRect& rcPlace) {
    const MaskedImage* pImage = pImageList ? pImageList->GetImage(nImage) : nullptr;
    if (!pImage) return;
    const QImage image = ToQImage(*pImage);
    // Centred vertically in the row, at the left of its place.
    const int y = rcPlace.top + (rcPlace.Height() - image.height()) / 2;
    m_painter.save();
    // The clip trims an oversized image: one 20 high in a place 18 high starts a pixel above it
    // and loses one pixel at the top and one at the bottom.
    m_painter.setClipRect(ToQRect(rcPlace));
    m_painter.drawImage(QPoint(rcPlace.left, y), image);
    m_painter.restore();
}

void CTreePainter::PaintLabel(const TreePaintRow& row) {
    CRect rcBack = row.rcLabel;
    // The maximum keeps a label that already reaches past the row's edge from being shortened.
    if (m_bFullRowSelect && row.bHighlighted) rcBack.right = std::max(rcBack.right, row.rcRow.right);
    m_painter.fillRect(ToQRect(rcBack), ToQColor(row.clrTextBk));
    QFont font = m_font;
    // Set on a copy, so one bold row does not make the following rows bold.
    font.setBold((row.nState & TVIS_BOLD) != 0);
    m_painter.save();
    m_painter.setFont(font);
    m_painter.setPen(ToQColor(row.clrText));
    m_painter.setClipRect(ToQRect(rcBack));
    // The text is placed by the label's own rectangle, even where the background was widened to
    // the full row.
    const QRect rcText = ToQRect(row.rcLabel).adjusted(kLabelPad, 0, 0, 0);
    m_painter.drawText(rcText, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, ToQString(row.strLabel));
    m_painter.restore();
    if (row.bFocused) PaintFocusRect(rcBack, row.clrText);
}

void CTreePainter::PaintFocusRect(const CRect& rc, COLORREF color) {
    if (rc.IsRectEmpty()) return;
    m_painter.setPen(ToQColor(color));
    DottedHorizontal(rc.left, rc.right, rc.top);
    // The last pixel row inside the half-open rectangle: for top 0 and bottom 10 the dots lie at y
    // = 0 and y = 9.
    DottedHorizontal(rc.left, rc.right, rc.bottom - 1);
    DottedVertical(rc.left, rc.top, rc.bottom);
    DottedVertical(rc.right - 1, rc.top, rc.bottom);
}
