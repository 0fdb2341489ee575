#pragma once

#include <optional>
#include <string>

#include <xercesc/util/XercesDefs.hpp>

// The system's XML catalog (/etc/xml/catalog where the system has one), read through libxml2's
// catalog functions: maps the public and system identifiers of DTDs and entities to local copies.
// Only answers that name a local file are used; the catalog files themselves are read from local
// files only (libxml2's input is closed to every other scheme while the catalog is in use). The
// catalog is loaded once per process, on first use; calls may come from any thread.
class TXMLCatalog {
public:
    // The local path (UTF-8) that the catalog maps the identifiers to, or nothing when it maps
    // neither, maps them to something that is not a local file, or there is no catalog.
    static std::optional<std::string> Resolve(const XMLCh* publicId, const XMLCh* systemId);

    // Reads the catalog from path instead of /etc/xml/catalog from now on (an empty path: no
    // catalog); for tests, which bring a small catalog of their own.
    static void UseCatalogFile(const std::string& path);
};
