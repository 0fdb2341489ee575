#pragma once

#include <xercesc/dom/DOMAttr.hpp>
#include <xercesc/dom/DOMElement.hpp>

// Links nodes that were created a moment ago, and are therefore known to be unattached, into
// the tree. The DOM's public appendChild and setAttributeNode check on every call what such a
// node cannot violate (it is no ancestor of the parent, it has no parent, it belongs to the same
// document), and reach the node's internal parts through cross-casts that compare type names;
// rebuilding a document element of a million elements spent most of its time there. These
// functions set the same links directly on the library's node classes, and use the public calls
// wherever the shortcut's conditions do not hold (a read-only parent, another document). They
// throw what the DOM throws.

// Appends freshElement, just created by parent's owner document and not yet attached anywhere,
// as parent's last child.
void AppendFreshElement(XERCES_CPP_NAMESPACE::DOMNode* parent, XERCES_CPP_NAMESPACE::DOMElement* freshElement);

// Gives freshElement, just created and without children, a text child holding value.
void SetFreshElementText(XERCES_CPP_NAMESPACE::DOMElement* freshElement, const XMLCh* value);

// Sets the attribute of that name on element to value (empty for null), as setAttribute does,
// and answers its attribute node: an existing attribute keeps its node and takes the new value,
// a new one is created and added after the others.
XERCES_CPP_NAMESPACE::DOMAttr* SetAttributeNode(XERCES_CPP_NAMESPACE::DOMElement* element, const XMLCh* name,
                                                const XMLCh* value);
