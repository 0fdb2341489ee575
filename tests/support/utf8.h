// ASCII text as the bytes of a UTF-16 file of either byte order, for files in that encoding.
// (Readable UTF-8 dumps of UTF-16 text come from base/utfconversion.h, which this header brings.)
#pragma once

#include "base/utfconversion.h"

#include <string>
#include <string_view>

// FF FE and then each character of ascii as two bytes, low byte first.
std::string Utf16Le(std::string_view ascii);
// FE FF and then each character of ascii as two bytes, high byte first.
std::string Utf16Be(std::string_view ascii);
