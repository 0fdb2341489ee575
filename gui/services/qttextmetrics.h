// CQtTextMetrics: label widths and the line height from the font the tree draws its labels with.
#pragma once

#include "platform/draw/textmetrics.h"

#include <QFontMetrics>

class CQtTextMetrics : public ITextMetrics {
public:
    explicit CQtTextMetrics(const QFont& font) : m_metrics(font) {}
    int TextWidth(std::u16string_view text) const override;
    int LineHeight() const override;

private:
    QFontMetrics m_metrics;
};
