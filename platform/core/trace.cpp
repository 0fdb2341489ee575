/*
 * Routes trace text to the sink held in a static made on first use, or else to standard error;
 * with NDEBUG defined and no sink, the text is dropped.
 */
#include "platform/core/trace.h"

#include <iostream>
#include <utility>

namespace {

void WriteToStandardError(std::string_view text) {
#ifndef NDEBUG
    std::cerr << text << std::flush;
#else
    static_cast<void>(text);
#endif
}

TraceSink& CurrentSink() {
    static TraceSink s_sink;
    return s_sink;
}

}  // namespace

void AfxTrace(std::string_view text) {
    const TraceSink& sink = CurrentSink();
    if (sink) {
        sink(text);
    } else {
        WriteToStandardError(text);
    }
}

TraceSink SetTraceSink(TraceSink sink) { return std::exchange(CurrentSink(), std::move(sink)); }
