#pragma once

#include <xercesc/util/XMLEntityResolver.hpp>

// Lets the parser load DTDs and external entities from local files only: a resource named by a
// network address is refused (never fetched), and the refusal is remembered so the load can say
// why it failed. Local resources are left to the parser's default resolution.
class TLocalOnlyEntityResolver : public XERCES_CPP_NAMESPACE::XMLEntityResolver {
public:
    XERCES_CPP_NAMESPACE::InputSource* resolveEntity(
        XERCES_CPP_NAMESPACE::XMLResourceIdentifier* resourceIdentifier) override;

    // True when a resource was refused since the last Reset().
    bool RefusedAny() const { return m_bRefused; }
    void Reset() { m_bRefused = false; }

private:
    bool m_bRefused = false;
};
