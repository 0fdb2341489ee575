// UTF-16 to UTF-8, for readable dumps and failure messages in tests; ASCII text as the bytes of a
// UTF-16LE file, for files in that encoding.
#pragma once

#include <string>
#include <string_view>

// Unpaired surrogates become U+FFFD.
std::string ToUtf8(std::u16string_view text);

// FF FE and then each character of ascii as two bytes, low byte first.
std::string Utf16Le(std::string_view ascii);
