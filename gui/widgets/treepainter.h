// CTreePainter: draws a tree control's paint data with a QPainter, exactly where the engine laid
// each part out: background, dotted connecting lines, expand buttons, icons, labels in their
// colours, the selected and drop-highlighted looks and the caret's focus rectangle.
#pragma once

#include "platform/treeview/treectrl.h"

#include <QFont>

class QPainter;

class CTreePainter {
public:
    // font draws the labels; bFullRowSelect extends a label's highlight to the right edge.
    CTreePainter(QPainter& painter, const QFont& font, bool bFullRowSelect);

    void Paint(const TreePaintData& data);

private:
    void PaintRow(const TreePaintData& data, const TreePaintRow& row);
    void PaintLines(const TreePaintRow& row, COLORREF clrLine);
    void PaintButton(const TreePaintRow& row, const TreePaintData& data);
    void PaintImage(CImageList* pImageList, int nImage, const CRect& rcPlace);
    void PaintLabel(const TreePaintRow& row);
    void PaintFocusRect(const CRect& rc, COLORREF color);
    // One-pixel dots on every other pixel, in step with the client origin.
    void DottedHorizontal(int x1, int x2, int y);
    void DottedVertical(int x, int y1, int y2);

    QPainter& m_painter;
    QFont m_font;
    bool m_bFullRowSelect;
};
