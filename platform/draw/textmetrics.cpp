/*
 * Looks up the text metrics in force, with fixed-width ones as default.
 */
#include "platform/draw/textmetrics.h"

#include "platform/core/services.h"

const ITextMetrics& GetTextMetrics() {
    return ServiceOrHeadless<const ITextMetrics, CFixedTextMetrics>(GetPlatformServices().pTextMetrics);
}
