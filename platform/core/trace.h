// The debugging trace output: lines for the developer, not for the person using the program
// (a bar that could not be made, for instance). Debug builds write them to standard error; a test
// can catch them by installing its own sink.
#pragma once

#include <functional>
#include <string_view>

using TraceSink = std::function<void(std::string_view text)>;

// Writes text to the trace output as it stands (the caller ends it with "\n").
void AfxTrace(std::string_view text);

// Installs a sink (null: the default one) and answers the sink installed before.
TraceSink SetTraceSink(TraceSink sink);
