#pragma once

#include <string>
#include <vector>

#include <xercesc/util/XMLEntityResolver.hpp>

// Decides where the parser reads each DTD and external entity from, local files only:
// - identifiers the system's XML catalog maps to a local file are read from that file;
// - a system identifier that is a local path or file URL is read from that file;
// - anything else (a network address, a "urn:" or other non-file identifier) and a local file
//   that is missing or cannot be read is skipped: the parser gets an empty resource instead, and
//   the document opens without it. Nothing is ever fetched from the network.
// A schema import that names no file gets nothing (the library then reads nothing).
// The skipped resources are remembered, each with its reason, so the document can say what it
// opened without.
class TLocalOnlyEntityResolver : public XERCES_CPP_NAMESPACE::XMLEntityResolver {
public:
    struct TSkipped {
        // The identifier's last part ("fonts.dtd").
        std::u16string m_strName;
        // "not a local file", "no such file", "permission denied", "not a regular file", ...
        std::u16string m_strReason;
        // The whole identifier, as the document or DTD wrote it.
        std::u16string m_strId;
    };

    XERCES_CPP_NAMESPACE::InputSource* resolveEntity(
        XERCES_CPP_NAMESPACE::XMLResourceIdentifier* resourceIdentifier) override;

    // The resources skipped since the last Reset(), in the order the parser asked for them.
    const std::vector<TSkipped>& Skipped() const { return m_vecSkipped; }
    void Reset() { m_vecSkipped.clear(); }

    // Reads the external entity systemId names from the local file at path (UTF-8) instead, for
    // validating against a DTD the user chose in place of the one the document type names.
    void Redirect(std::u16string systemId, std::string path) {
        m_strRedirectedId = std::move(systemId);
        m_strRedirectPath = std::move(path);
    }

private:
    XERCES_CPP_NAMESPACE::InputSource* Skip(const XMLCh* systemId, std::u16string reason);

    std::vector<TSkipped> m_vecSkipped;
    std::u16string m_strRedirectedId;
    std::string m_strRedirectPath;
};
