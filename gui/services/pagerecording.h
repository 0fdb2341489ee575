// CPageRecording: printed pages kept as drawing steps (filled rectangles and lines of text) rather
// than pixels, and drawn again at whatever resolution a printer or a preview asks for. A DC draws
// into it through IDrawingRecorder (CDC::SetRecorder); the coordinates are those of the page as the
// view laid it out (pixels at 96 dots per inch). A page of text rows takes a few kilobytes.
#pragma once

#include "platform/draw/dc.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <vector>

class QPainter;

class CPageRecording : public IDrawingRecorder {
public:
    // Starts a new page: the steps from now on belong to it.
    void StartPage();
    void Clear();
    std::size_t PageCount() const { return m_vecPages.size(); }
    // Draws page nPage (0-based) with painter, whose coordinates are the page's.
    void Replay(QPainter& painter, std::size_t nPage) const;

    void FillRect(const RECT& rc, COLORREF color) override;
    void TextLine(const RECT& rcClip, POINT ptOrigin, std::u16string_view line, const CFont& font,
                  COLORREF crText) override;

private:
    struct Step {
        QRect rc;  // the fill, or the text's clip
        QColor color;
        QPoint ptBaseline;  // text only
        QString text;       // empty for a fill
        QFont font;
    };
    // The font a line of text is printed in: the one the screen shows it in, sized in page pixels.
    static QFont PrintFontOf(const CFont& font);

    std::vector<std::vector<Step>> m_vecPages;
};
