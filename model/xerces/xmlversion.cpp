/*
 * Finds the document a node belongs to and compares its version text with Xerces' 1.1 constant.
 */
#include "model/xerces/xmlversion.h"

#include <string_view>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/util/XMLUni.hpp>

XERCES_CPP_NAMESPACE_USE

bool IsXml11Document(const DOMNode& node) {
    // A document node's getOwnerDocument() is null, so it is cast instead.
    const DOMDocument* document =
        node.getNodeType() == DOMNode::DOCUMENT_NODE ? static_cast<const DOMDocument*>(&node) : node.getOwnerDocument();
    const XMLCh* version = document ? document->getXmlVersion() : nullptr;
    return version && std::u16string_view(version) == std::u16string_view(XMLUni::fgVersion1_1);
}
