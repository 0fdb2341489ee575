#pragma once

#include <string>

#include <xercesc/dom/DOMElement.hpp>

// The namespace declarations that the text of an element's subtree needs to stand on its own:
// for each prefix its element and attribute names use (and the default namespace, for element
// names without one) that no start tag inside the subtree declares, the nearest declaration of
// it on the element or above it in the document, as attributes to add to the element's start
// tag: ` xmlns:p="urn:p" xmlns="urn:d"`, in the order the names first use them. A declaration a
// document type gave without a start tag writing it counts as made above. Declarations that the
// subtree does not use are left out, and so are prefixes that nothing declares (the text stays as
// it was) and "xml", which is declared always. Costs: one walk over the subtree; only when a start
// tag inside declares a prefix that is used, a second one that looks, at each use of a prefix not
// yet found needed, at the start tags from the use up to the element.
std::u16string InheritedNamespaceDeclarations(const XERCES_CPP_NAMESPACE::DOMElement& element);
