/*
 * Converts paths between UTF-16 and UTF-8, refusing invalid units on the way out but accepting
 * them coming in.
 */
#include "model/file/utf8path.h"

#include "base/utfconversion.h"

std::optional<std::string> ToUtf8Path(const XMLCh* path) {
    if (!path || !*path) {
        return std::nullopt;
    }
    return Utf8FromUtf16(path, EInvalidUnits::Refuse);
}

std::u16string FromUtf8Path(const std::string& path) { return *Utf16FromUtf8(path, EInvalidUnits::Latin1); }
