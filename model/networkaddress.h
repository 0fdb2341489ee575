#pragma once

#include <xercesc/util/XercesDefs.hpp>

// True when a system identifier names a resource by a network address: any URL scheme other than
// "file" (http, https, ftp, ...), or a file URL naming a host other than "localhost". Plain paths,
// relative or absolute, are local.
bool IsNetworkAddress(const XMLCh* systemId);
