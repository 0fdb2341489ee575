/*
 * Looks up a DOM implementation in the Xerces registry by feature string.
 */
#include "model/lsimplementation.h"

#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/util/XMLString.hpp>

XERCES_CPP_NAMESPACE_USE

DOMImplementation* GetLSImplementation() {
    constexpr XMLSize_t kFeatureBufferUnits = 100;
    XMLCh feature[kFeatureBufferUnits];
    // The limit does not count the terminating null.
    XMLString::transcode("LS", feature, kFeatureBufferUnits - 1);
    return DOMImplementationRegistry::getDOMImplementation(feature);
}
