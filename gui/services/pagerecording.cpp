/*
 * Stores each page as a list of steps and later issues the same steps to a QPainter. StartPage has
 * to come before any drawing, because fills and lines of text go to the last page and are dropped
 * while there is none. Replay leaves the recording as it is, so a page can be drawn more than
 * once.
 */
#include "gui/services/pagerecording.h"

#include "gui/services/qtconvert.h"
#include "gui/services/qttextrenderer.h"
#include "platform/core/services.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

void CPageRecording::StartPage() { m_vecPages.emplace_back(); }

void CPageRecording::Clear() { m_vecPages.clear(); }

void CPageRecording::FillRect(const RECT& rc, COLORREF color) {
    if (m_vecPages.empty()) return;
    m_vecPages.back().push_back({ToQRect(rc), ToQColor(color), {}, {}, {}});
}

void CPageRecording::TextLine(const RECT& rcClip, POINT ptOrigin, std::u16string_view line, const CFont& font,
                              COLORREF crText) {
    // An empty line must not be stored: Replay takes a step without text for a fill and would
    // paint the clip rectangle in the text colour.
    if (m_vecPages.empty() || line.empty()) return;
    const QFont printFont = PrintFontOf(font);
    // QPainter places text by its baseline, while ptOrigin is the top of the line: with y 100 and
    // an ascent of 12 the baseline is 112.
    const QPoint ptBaseline(ptOrigin.x, ptOrigin.y + QFontMetrics(printFont).ascent());
    m_vecPages.back().push_back({ToQRect(rcClip), ToQColor(crText), ptBaseline, ToQString(line), printFont});
}

QFont CPageRecording::PrintFontOf(const CFont& font) {
    const auto* pRenderer = dynamic_cast<const CQtTextRenderer*>(GetPlatformServices().pTextRenderer);
    QFont result = pRenderer ? pRenderer->QtFontOf(font) : QApplication::font();
    // A size in pixels of the page, which the printer's painter scales; smooth glyphs on paper.
    result.setPixelSize(QFontInfo(result).pixelSize());
    result.setStyleStrategy(QFont::PreferDefault);
    return result;
}

void CPageRecording::Replay(QPainter& painter, std::size_t nPage) const {
    if (nPage >= m_vecPages.size()) return;
    for (const Step& step : m_vecPages[nPage]) {
        if (step.text.isEmpty()) {
            painter.fillRect(step.rc, step.color);
            continue;
        }
        // Each line has its own clip; without the save and restore it would also cut off the steps
        // that follow.
        painter.save();
        painter.setClipRect(step.rc);
        painter.setFont(step.font);
        painter.setPen(step.color);
        painter.drawText(step.ptBaseline, step.text);
        painter.restore();
    }
}
