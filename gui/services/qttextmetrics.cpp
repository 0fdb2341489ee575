/*
 * Measures text with QFontMetrics; the line height is ascent plus descent, without leading.
 */
#include "gui/services/qttextmetrics.h"

#include "gui/services/qtconvert.h"

int CQtTextMetrics::TextWidth(std::u16string_view text) const { return m_metrics.horizontalAdvance(ToQString(text)); }

int CQtTextMetrics::LineHeight() const { return m_metrics.height(); }
