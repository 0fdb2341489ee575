/*
 * Keeps the process-wide pointer to the text metrics, which is never null.
 */
#include "platform/textmetrics.h"

namespace {

const CFixedTextMetrics s_defaultMetrics;
const ITextMetrics* s_pMetrics = &s_defaultMetrics;

}  // namespace

const ITextMetrics& GetTextMetrics() { return *s_pMetrics; }

const ITextMetrics* SetTextMetrics(const ITextMetrics* pMetrics) {
    const ITextMetrics* pOld = s_pMetrics;
    s_pMetrics = pMetrics ? pMetrics : &s_defaultMetrics;
    // Null stands for the default, so passing the result back restores it.
    return pOld == &s_defaultMetrics ? nullptr : pOld;
}
