// TXMLParserXerces: editing the tree: the root, children, renames, values and attributes.
#include "model/xmlparserxerces.h"

#include <algorithm>
#include <new>

#include <xercesc/dom/DOMAttr.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNamedNodeMap.hpp>
#include <xercesc/dom/DOMText.hpp>

#include "model/xerces/xercesguard.h"
#include "model/xerces/xmldepth.h"
#include "model/xerces/xmlparserxerces_handles.h"
#include "model/xerces/xmltreesync.h"

// Changes the DOM tree through node handles and keeps the notes that go with it. A typical edit
// checks its handles or names, tells m_spans what is about to change, runs the DOM call inside
// CallGuarded with a result code for failure, and only then binds the handle to the resulting
// node. The note has to come before the DOM call, while the tree still shows the old state.
// m_depthPath must hear of changes to the element tree as well: AppendChild extends it, and the
// other edits make it forget or adjust what it knows. SetNodeValue passes through ApplyNodeValue,
// while WriteTree hands a whole tree to TXMLTreeSync.
XERCES_CPP_NAMESPACE_USE

namespace {

// A null handle and a handle without a DOM node count alike, so one test comes before any use of
// GetDOMNode.
bool IsBound(const TXMLNode* handle) { return handle && handle->GetDOMNode(); }

// Callers go on to use the handle once IsValidName accepts this result, so that check has to
// refuse a null name.
const XMLCh* NameOf(const TXMLNode* handle) { return handle ? handle->GetName() : nullptr; }

// Sets node's text content; an empty value, like a null one, leaves an element without children.
void SetTextContent(DOMNode* node, const XMLCh* value) { node->setTextContent(value && *value ? value : nullptr); }

// A new element of the handle's name holding its value as text, in document; null if refused.
DOMElement* CreateElementFrom(DOMDocument* document, const XMLCh* name, const XMLCh* value) {
    return CallGuarded<DOMElement*>(nullptr, [&] {
        DOMElement* element = document->createElement(name);
        // An empty value adds no text node, which gives the same childless element that
        // SetTextContent leaves.
        if (value && *value) {
            element->appendChild(document->createTextNode(value));
        }
        // The element is owned by the document but not yet attached, so a caller that gives up may
        // simply drop the pointer.
        return element;
    });
}

// Gives target a copy of every attribute of source, in the order of source's attribute map.
bool CopyAttributes(const DOMElement* source, DOMElement* target) {
    // A failure part way leaves target with some of the attributes, so target should not be in the
    // tree yet.
    return CallGuarded(false, [&] {
        const DOMNamedNodeMap* attributes = source->getAttributes();
        for (XMLSize_t i = 0; i < attributes->getLength(); ++i) {
            const DOMNode* attribute = attributes->item(i);
            target->setAttribute(attribute->getNodeName(), attribute->getNodeValue());
        }
        return true;
    });
}

// Notes, before a change to node's children, that they change (node: an element, else nothing).
void NoteChildren(TSourceSpans& spans, DOMNode* node) {
    // The type test protects the cast: the parent of a root element is the document node, for
    // which nothing is noted.
    if (node && node->getNodeType() == DOMNode::ELEMENT_NODE) {
        spans.NoteChildrenChange(*static_cast<DOMElement*>(node));
    }
}

// Notes, before node moves, that the children of its parent and of its new parent change.
void NoteMove(TSourceSpans& spans, DOMNode* parent, DOMNode* node) {
    // The old parent can be read only until the move. A detached node has none, and then just the
    // new parent is noted.
    NoteChildren(spans, node ? node->getParentNode() : nullptr);
    NoteChildren(spans, parent);
}

// True when placing subtree under parent would make elements nest deeper than the limit.
bool WouldNestTooDeep(const DOMNode* parent, const DOMNode* subtree) {
    // The depth is capped so that the unsigned subtraction below cannot wrap. Were the limit 100,
    // a parent at depth 98 would leave room for 2 levels, and one at 100 or deeper would leave 0.
    const unsigned parentDepth = std::min(ElementDepthOf(parent), kMaxElementDepth);
    return ElementDepthExceeds(subtree, kMaxElementDepth - parentDepth);
}

}  // namespace

int TXMLParserXerces::AddRoot(TXMLNode* node) {
    if (!m_pDocument) {
        return XML_NO_DOCUMENT;
    }
    if (!IsValidName(NameOf(node))) {
        return XML_INVALID_NAME;
    }
    m_depthPath.Forget();
    DOMElement* element = CreateElementFrom(m_pDocument, node->GetName(), node->GetValue());
    if (!element) {
        return XML_CANNOT_CREATE_ELEMENT;
    }
    // A document that already has a root element refuses a second one; the new element then
    // stays unattached in the document.
    if (!CallGuarded(false, [&] { return m_pDocument->appendChild(element) != nullptr; })) {
        return XML_NOT_ATTACHED;
    }
    // The handle is bound only after the attachment succeeded, so a refused root leaves it as it
    // was.
    node->SetDOMNode(element);
    node->SetType(element->getNodeType());
    return XML_OK;
}

int TXMLParserXerces::RemoveRoot() {
    if (!m_pDocument) {
        return XML_NO_DOCUMENT;
    }
    m_depthPath.Forget();
    DOMElement* root = m_pDocument->getDocumentElement();
    // A document without a root and a refused removal get the same answer. The removed element
    // still belongs to the document's memory.
    if (!root || !CallGuarded(false, [&] { return m_pDocument->removeChild(root) != nullptr; })) {
        return XML_NO_ROOT;
    }
    return XML_OK;
}

int TXMLParserXerces::AppendChild(TXMLNode* parent, TXMLNode* child) {
    if (!m_pDocument) {
        return XML_NO_DOCUMENT;
    }
    if (!IsValidName(NameOf(child))) {
        return XML_INVALID_NAME;
    }
    DOMElement* element = CreateElementFrom(m_pDocument, child->GetName(), child->GetValue());
    if (!element) {
        return XML_CANNOT_CREATE_ELEMENT;
    }
    DOMNode* parentNode = NodeOf(parent);
    if (!parentNode) {
        return XML_NOT_ATTACHED;
    }
    // The new element has no child elements and so adds exactly one level: a parent at the limit
    // is refused, a parent one level above it is accepted.
    if (m_depthPath.DepthOf(parentNode) >= kMaxElementDepth) {
        return XML_TOO_DEEP;
    }
    NoteChildren(m_spans, parentNode);
    if (!CallGuarded(false, [&] {
            parentNode->appendChild(element);
            return true;
        })) {
        return XML_NOT_ATTACHED;
    }
    // Reported only after the DOM accepted the element; otherwise the path would describe a chain
    // that is not in the tree.
    m_depthPath.Appended(parentNode, element);
    child->SetDOMNode(element);
    child->SetType(element->getNodeType());
    return XML_OK;
}

int TXMLParserXerces::RemoveChild(TXMLNode* parent, TXMLNode*& child) {
    if (!IsBound(parent) || !IsBound(child)) {
        return XML_NOT_ATTACHED;
    }
    m_depthPath.Forget();
    NoteChildren(m_spans, parent->GetDOMNode());
    DOMNode* removed =
        CallGuarded<DOMNode*>(nullptr, [&] { return parent->GetDOMNode()->removeChild(child->GetDOMNode()); });
    if (!removed) {
        return XML_CANNOT_REMOVE;
    }
    // removeChild returns the node it took out, so the handle stays bound to the detached node and
    // can be passed to InsertBefore or ReplaceChild later.
    child->SetDOMNode(removed);
    return XML_OK;
}

int TXMLParserXerces::InsertBefore(TXMLNode* parent, TXMLNode* newChild, TXMLNode* refChild) {
    if (!IsBound(parent) || !IsBound(newChild) || !IsBound(refChild)) {
        return XML_NOT_ATTACHED;
    }
    // Checked before the notes and the move, so a refusal for depth changes nothing.
    if (WouldNestTooDeep(parent->GetDOMNode(), newChild->GetDOMNode())) {
        return XML_TOO_DEEP;
    }
    m_depthPath.Forget();
    // newChild may still stand elsewhere in the tree; the DOM takes it out of there as part of the
    // insertion, so both parents are noted first.
    NoteMove(m_spans, parent->GetDOMNode(), newChild->GetDOMNode());
    DOMNode* inserted = CallGuarded<DOMNode*>(
        nullptr, [&] { return parent->GetDOMNode()->insertBefore(newChild->GetDOMNode(), refChild->GetDOMNode()); });
    if (!inserted) {
        return XML_CANNOT_INSERT;
    }
    newChild->SetDOMNode(inserted);
    return XML_OK;
}

int TXMLParserXerces::ReplaceChild(TXMLNode* parent, TXMLNode* newChild, TXMLNode* oldChild) {
    if (!IsBound(parent) || !IsBound(newChild) || !IsBound(oldChild)) {
        return XML_NOT_ATTACHED;
    }
    if (WouldNestTooDeep(parent->GetDOMNode(), newChild->GetDOMNode())) {
        return XML_TOO_DEEP;
    }
    m_depthPath.Forget();
    NoteMove(m_spans, parent->GetDOMNode(), newChild->GetDOMNode());
    DOMNode* replaced = CallGuarded<DOMNode*>(
        nullptr, [&] { return parent->GetDOMNode()->replaceChild(newChild->GetDOMNode(), oldChild->GetDOMNode()); });
    if (!replaced) {
        return XML_CANNOT_REPLACE;
    }
    // replaceChild returns the node that was replaced: oldChild stays bound to it, now detached,
    // while newChild keeps its own node.
    oldChild->SetDOMNode(replaced);
    return XML_OK;
}

int TXMLParserXerces::RenameElement(TXMLNode* node, const XMLCh* newName) {
    if (!IsBound(node)) {
        return XML_NOT_ATTACHED;
    }
    DOMElement* oldElement = ElementOf(node);
    // A node that is no element and an element without a parent both end in XML_NOT_ELEMENT. The
    // root passes, because its parent is the document.
    DOMNode* parent = oldElement ? oldElement->getParentNode() : nullptr;
    if (!parent) {
        return XML_NOT_ELEMENT;
    }
    if (!IsValidName(newName)) {
        return XML_INVALID_NAME;
    }
    // The DOM element is not renamed in place; another takes its position. It is built with its
    // attributes before the tree is touched, so a failure here leaves the old element standing.
    DOMElement* newElement = CreateElementFrom(oldElement->getOwnerDocument(), newName, node->GetValue());
    if (!newElement || !CopyAttributes(oldElement, newElement)) {
        return XML_CANNOT_CREATE_ELEMENT;
    }
    m_depthPath.Forget();
    NoteChildren(m_spans, parent);
    if (!CallGuarded(false, [&] { return parent->replaceChild(newElement, oldElement) != nullptr; })) {
        return XML_NOT_ATTACHED;
    }
    // Only this handle moves to the new element; another handle bound to the old one keeps
    // pointing at the replaced element.
    return CallGuarded(XML_NOT_ATTACHED, [&] {
        node->SetName(newName);
        node->SetDOMNode(newElement);
        return XML_OK;
    });
}

int TXMLParserXerces::SetNodeValue(TXMLNode* node, const XMLCh* value) {
    if (!IsBound(node)) {
        return XML_NOT_ATTACHED;
    }
    // The value goes into the handle first, because ApplyNodeValue takes it from there.
    if (!CallGuarded(false, [&] {
            node->SetValue(value);
            return true;
        })) {
        return XML_CANNOT_WRITE_VALUE;
    }
    return ApplyNodeValue(node) ? XML_OK : XML_CANNOT_WRITE_VALUE;
}

bool TXMLParserXerces::ApplyNodeValue(TXMLNode* node) {
    if (!IsBound(node)) {
        return false;
    }
    // Setting text on an element takes out all its children, child elements included, so depths
    // known below it no longer hold.
    m_depthPath.ChildrenReplaced(node->GetDOMNode());
    DOMNode* target = node->GetDOMNode();
    if (target->getNodeType() == DOMNode::ELEMENT_NODE) {
        NoteChildren(m_spans, target);
    } else if (target->getNodeType() == DOMNode::ATTRIBUTE_NODE) {
        // An attribute that belongs to no element has no start tag to note.
        if (DOMElement* owner = static_cast<DOMAttr*>(target)->getOwnerElement()) {
            m_spans.NoteAttributeChange(*owner, target->getNodeName());
        }
    } else {
        m_spans.NoteValueChange(*target);
    }
    return CallGuarded(false, [&] {
        SetTextContent(node->GetDOMNode(), node->GetValue());
        return true;
    });
}

int TXMLParserXerces::WriteTree(IXMLTreeSource& source) {
    if (!m_pDocument) {
        return XML_NO_DOCUMENT;
    }
    m_depthPath.Forget();
    // The check of the names before anything changes needs memory too.
    try {
        // Only lack of memory is turned into a result code here; any other exception leaves the
        // method.
        return TXMLTreeSync(*m_pDocument, m_attributeOrder, source, m_detachedRuns, &m_spans).Run();
    } catch (const std::bad_alloc&) {
        return XML_OUT_OF_MEMORY;
    }
}

int TXMLParserXerces::SetAttribute(TXMLNode* element, TXMLNode* attr) {
    if (!IsBound(element)) {
        return XML_NOT_ATTACHED;
    }
    DOMElement* target = ElementOf(element);
    if (!target) {
        return XML_NOT_ELEMENT;
    }
    if (!IsValidName(NameOf(attr))) {
        return XML_INVALID_NAME;
    }
    const XMLCh* name = attr->GetName();
    const XMLCh* value = attr->GetValue();
    m_spans.NoteAttributeChange(*target, name);
    DOMAttr* attribute = CallGuarded<DOMAttr*>(nullptr, [&] {
        // A null value is written as an empty one. An existing attribute of that name is
        // overwritten, and reading it back gives the node to bind.
        target->setAttribute(name, value ? value : u"");
        return target->getAttributeNode(name);
    });
    if (!attribute) {
        return XML_CANNOT_SET_ATTRIBUTE;
    }
    attr->SetDOMNode(attribute);
    attr->SetType(attribute->getNodeType());
    return XML_OK;
}

int TXMLParserXerces::RemoveAttribute(TXMLNode* element, const XMLCh* name) {
    // The name is checked before the element, so when both are bad the answer concerns the name.
    if (!IsValidName(name)) {
        return XML_INVALID_ATTRIBUTE_NAME;
    }
    DOMElement* target = ElementOf(element);
    if (!target) {
        return XML_NOT_ELEMENT;
    }
    m_spans.NoteAttributeChange(*target, nullptr);
    return CallGuarded(XML_CANNOT_REMOVE, [&] {
        // The DOM takes the removal of an absent attribute as no error, so that answers XML_OK
        // too.
        target->removeAttribute(name);
        return XML_OK;
    });
}
