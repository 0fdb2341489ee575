#include "model/localonlyentityresolver.h"

#include <xercesc/util/XMLResourceIdentifier.hpp>

#include "model/loadrefusal.h"
#include "model/networkaddress.h"
#include "model/xmlresult.h"

XERCES_CPP_NAMESPACE_USE

InputSource* TLocalOnlyEntityResolver::resolveEntity(XMLResourceIdentifier* resourceIdentifier) {
    if (resourceIdentifier && IsNetworkAddress(resourceIdentifier->getSystemId())) {
        m_bRefused = true;
        // The library turns this into a fatal error of the parse.
        throw TLoadRefusal{XML_NETWORK_REFUSED};
    }
    return nullptr;
}
