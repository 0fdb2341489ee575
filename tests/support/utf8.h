// ASCII text as the bytes of a UTF-16LE file, for files in that encoding. (Readable UTF-8 dumps of
// UTF-16 text come from base/utfconversion.h, which this header brings along.)
#pragma once

#include "base/utfconversion.h"

#include <string>
#include <string_view>

// FF FE and then each character of ascii as two bytes, low byte first.
std::string Utf16Le(std::string_view ascii);
