#pragma once

// The DOM node behind a handle, for the source files of TXMLParserXerces.

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNode.hpp>

#include "model/xmlnode.h"

inline XERCES_CPP_NAMESPACE::DOMNode* NodeOf(const TXMLNode* handle) { return handle ? handle->GetDOMNode() : nullptr; }

// The handle's node as an element, or null when it is unbound or not an element.
inline XERCES_CPP_NAMESPACE::DOMElement* ElementOf(const TXMLNode* handle) {
    XERCES_CPP_NAMESPACE::DOMNode* node = NodeOf(handle);
    if (!node || node->getNodeType() != XERCES_CPP_NAMESPACE::DOMNode::ELEMENT_NODE) {
        return nullptr;
    }
    return static_cast<XERCES_CPP_NAMESPACE::DOMElement*>(node);
}
