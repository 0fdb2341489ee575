#pragma once

#include <xercesc/dom/DOMNode.hpp>

// The element levels from node up to the top of its tree, node included when it is an element:
// 1 for a root element, 0 for the document node.
unsigned ElementDepthOf(const XERCES_CPP_NAMESPACE::DOMNode* node);

// True when elements below node (node itself counting as level 1 if it is an element) nest
// deeper than maxDepth levels. Walks without recursion, so any depth is safe to measure.
bool ElementDepthExceeds(const XERCES_CPP_NAMESPACE::DOMNode* node, unsigned maxDepth);
