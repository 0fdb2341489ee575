#include "model/freshnodelinks.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMText.hpp>
#include <xercesc/dom/impl/DOMAttrImpl.hpp>
#include <xercesc/dom/impl/DOMAttrMapImpl.hpp>
#include <xercesc/dom/impl/DOMElementImpl.hpp>
#include <xercesc/dom/impl/DOMTextImpl.hpp>

XERCES_CPP_NAMESPACE_USE

// The library keeps each parent's children as a list whose first child's previousSibling points
// to the last child, marks the first child with a flag, and gives every child its parent as
// owner node. Its own shortcut (DOMParentNode::appendChildFast) reaches these fields through six
// cross-casts per call. Here the node types are known, so the fields are reached directly: every
// element node of the library is a DOMElementImpl (or derives from one) and every text node a
// DOMTextImpl, so those downcasts are exact. Where a parent's children include other kinds of
// node, the library's shortcut does the linking.

namespace {

// Room for the attributes of an element whose attribute list is made by the first one added.
constexpr XMLSize_t kFirstAttributeCapacity = 4;

DOMElementImpl* ElementImplOf(DOMNode* element) {
    return static_cast<DOMElementImpl*>(static_cast<DOMElement*>(element));
}

DOMTextImpl* TextImplOf(DOMNode* text) { return static_cast<DOMTextImpl*>(static_cast<DOMText*>(text)); }

// The sibling links of an element or text node; null for any other kind of node.
DOMChildNode* SiblingLinksOf(DOMNode* node) {
    switch (node->getNodeType()) {
        case DOMNode::ELEMENT_NODE:
            return &ElementImplOf(node)->fChild;
        case DOMNode::TEXT_NODE:
            return &TextImplOf(node)->fChild;
        default:
            return nullptr;
    }
}

// Only a read-only element (inside an entity reference) refuses changes; it is left to the
// checked calls, which refuse them.
DOMElementImpl* WritableElementImpl(DOMNode* node) {
    if (!node || node->getNodeType() != DOMNode::ELEMENT_NODE) {
        return nullptr;
    }
    DOMElementImpl* element = ElementImplOf(node);
    return element->fNode.isReadOnly() ? nullptr : element;
}

// Links the unattached child (its own fields given) as the last child of parent.
void LinkLastChild(DOMParentNode& parent, DOMNode* child, DOMNodeImpl& childNode, DOMChildNode& childLinks) {
    DOMChildNode* firstLinks = parent.fFirstChild ? SiblingLinksOf(parent.fFirstChild) : nullptr;
    DOMChildNode* lastLinks = firstLinks ? SiblingLinksOf(firstLinks->previousSibling) : nullptr;
    if (parent.fFirstChild && !lastLinks) {
        parent.appendChildFast(child);
        return;
    }
    childNode.fOwnerNode = parent.fContainingNode;
    childNode.isOwned(true);
    if (lastLinks) {
        lastLinks->nextSibling = child;
        childLinks.previousSibling = firstLinks->previousSibling;
        firstLinks->previousSibling = child;
    } else {
        parent.fFirstChild = child;
        childNode.isFirstChild(true);
        childLinks.previousSibling = child;
    }
    parent.changed();
}

// A new text node holding value, linked as the only child of parent, which has none.
void AddOnlyTextChild(DOMParentNode& parent, const XMLCh* value) {
    DOMTextImpl* text = TextImplOf(parent.fOwnerDocument->createTextNode(value));
    LinkLastChild(parent, text, text->fNode, text->fChild);
}

}  // namespace

void AppendFreshElement(DOMNode* parent, DOMElement* freshElement) {
    DOMElementImpl* parentImpl = WritableElementImpl(parent);
    if (!parentImpl || freshElement->getOwnerDocument() != parentImpl->fParent.fOwnerDocument) {
        parent->appendChild(freshElement);
        return;
    }
    DOMElementImpl* childImpl = ElementImplOf(freshElement);
    LinkLastChild(parentImpl->fParent, freshElement, childImpl->fNode, childImpl->fChild);
}

void SetFreshElementText(DOMElement* freshElement, const XMLCh* value) {
    AddOnlyTextChild(ElementImplOf(freshElement)->fParent, value);
}

DOMAttr* SetAttributeNode(DOMElement* element, const XMLCh* name, const XMLCh* value) {
    const XMLCh* newValue = value ? value : u"";
    DOMAttr* attribute = element->getAttributeNode(name);
    if (attribute) {
        attribute->setValue(newValue);
        return attribute;
    }
    attribute = element->getOwnerDocument()->createAttribute(name);
    DOMElementImpl* elementImpl = WritableElementImpl(element);
    if (!elementImpl || !elementImpl->fAttributes) {
        attribute->setValue(newValue);
        element->setAttributeNode(attribute);
        return attribute;
    }
    // A new attribute of the library's own making: a DOMAttrImpl without children, its value
    // held by one text child. The map's shortcut needs its node list to exist; reserve makes one
    // only where there is none yet.
    DOMAttrImpl* attributeImpl = static_cast<DOMAttrImpl*>(attribute);
    AddOnlyTextChild(attributeImpl->fParent, newValue);
    attributeImpl->fNode.isSpecified(true);
    elementImpl->fAttributes->reserve(kFirstAttributeCapacity);
    elementImpl->fAttributes->setNamedItemFast(attribute);
    return attribute;
}
