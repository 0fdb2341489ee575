#pragma once

#include <xercesc/dom/DOMImplementation.hpp>

// The DOM implementation registered under the feature string "LS", or null when there is none.
// Xerces-C must be initialised.
XERCES_CPP_NAMESPACE::DOMImplementation* GetLSImplementation();
