/*
 * Reads a lone text child directly; an attribute with no child, several or another kind uses
 * getNodeValue().
 */
#include "model/xerces/domattributevalue.h"

const XMLCh* DomAttributeValue(const xercesc::DOMNode& attribute) {
    const xercesc::DOMNode* pText = attribute.getFirstChild();
    if (pText && !pText->getNextSibling() && pText->getNodeType() == xercesc::DOMNode::TEXT_NODE) {
        return pText->getNodeValue();
    }
    return attribute.getNodeValue();
}
