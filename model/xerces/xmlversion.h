#pragma once

#include <xercesc/dom/DOMNode.hpp>

// True when node is, or belongs to, a document that declares XML version 1.1; false for XML 1.0,
// for a document without a declaration and for a node of no document.
bool IsXml11Document(const XERCES_CPP_NAMESPACE::DOMNode& node);
