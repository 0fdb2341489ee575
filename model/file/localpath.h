#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <xercesc/util/XercesDefs.hpp>

// Where a DTD or an external entity named by a system identifier lies, when it is a local file:
// a plain path, or a "file:" URL without a host or with "localhost" (its %XX escapes decoded). A
// relative path is taken from the folder of baseId (the identifier of the entity that names it),
// itself a plain path or a file URL. Nothing for every other URL scheme (http, ftp, urn, ...), a
// file URL naming another host, or an identifier that is no valid UTF-16 or holds U+0000.
std::optional<std::string> LocalPathOf(const XMLCh* systemId, const XMLCh* baseId);

// The same for an identifier already in UTF-8, without a base (a relative path stays relative).
std::optional<std::string> LocalPathOfUtf8(std::string_view id);

// The last part of an identifier, after its last '/' or ':' ("fonts.dtd" for
// "urn:fontconfig:fonts.dtd"); the whole identifier when that part is empty.
std::u16string LeafNameOf(const XMLCh* id);
