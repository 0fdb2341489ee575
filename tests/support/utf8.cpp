/*
 * Builds UTF-16 bytes from ASCII by adding a zero byte to each character after the byte order
 * mark.
 */
#include "tests/support/utf8.h"

namespace {

std::string Utf16Of(std::string_view ascii, bool lowByteFirst) {
    std::string bytes = lowByteFirst ? "\xFF\xFE" : "\xFE\xFF";
    for (const char c : ascii) {
        // 'A' gives 41 00 or 00 41.
        bytes += lowByteFirst ? c : '\0';
        bytes += lowByteFirst ? '\0' : c;
    }
    return bytes;
}

}  // namespace

std::string Utf16Le(std::string_view ascii) { return Utf16Of(ascii, true); }

std::string Utf16Be(std::string_view ascii) { return Utf16Of(ascii, false); }
