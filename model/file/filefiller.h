#pragma once

#include <functional>

class TFileByteSink;

// Produces a new file's content into the sink: XML_OK, or a result code for a failure of its own.
// It must not throw.
using TFileFiller = std::function<int(TFileByteSink&)>;
