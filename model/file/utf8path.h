#pragma once

#include <optional>
#include <string>

#include <xercesc/util/XercesDefs.hpp>

// The UTF-8 form of a UTF-16 file path, for the POSIX file calls. Nothing for a null or empty
// path, for an unpaired surrogate and for a path holding U+0000 (none can name a file).
std::optional<std::string> ToUtf8Path(const XMLCh* path);

// The UTF-16 form of a UTF-8 path that the system gave (a catalog's answer); bytes that are no
// valid UTF-8 are taken one by one as Latin-1.
std::u16string FromUtf8Path(const std::string& path);
