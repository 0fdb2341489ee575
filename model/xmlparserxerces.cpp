#include "model/xmlparserxerces.h"

#include <algorithm>
#include <string_view>

#include <xercesc/dom/DOMAttr.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNamedNodeMap.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "model/freshnodelinks.h"
#include "model/guardeddomparser.h"
#include "model/loadrefusal.h"
#include "model/localfileinputsource.h"
#include "model/xercesguard.h"
#include "model/xmldepth.h"

XERCES_CPP_NAMESPACE_USE

int TXMLParserXerces::s_nXercesRefCount = 0;

namespace {

bool IsBound(const TXMLNode* handle)
{
    return handle && handle->GetDOMNode();
}

DOMNode* NodeOf(const TXMLNode* handle)
{
    return handle ? handle->GetDOMNode() : nullptr;
}

// The handle's node as an element, or null when it is unbound or not an element.
DOMElement* ElementOf(const TXMLNode* handle)
{
    DOMNode* node = NodeOf(handle);
    if (!node || node->getNodeType() != DOMNode::ELEMENT_NODE) {
        return nullptr;
    }
    return static_cast<DOMElement*>(node);
}

const XMLCh* NameOf(const TXMLNode* handle)
{
    return handle ? handle->GetName() : nullptr;
}

bool SameText(const XMLCh* left, const XMLCh* right)
{
    return std::u16string_view(left ? left : u"") == std::u16string_view(right ? right : u"");
}

// Sets node's text content; an empty value, like a null one, leaves an element without children.
void SetTextContent(DOMNode* node, const XMLCh* value)
{
    node->setTextContent(value && *value ? value : nullptr);
}

// A new element of the handle's name holding its value as text, in document; null if refused.
DOMElement* CreateElementFrom(DOMDocument* document, const XMLCh* name, const XMLCh* value)
{
    return CallGuarded<DOMElement*>(nullptr, [&] {
        DOMElement* element = document->createElement(name);
        if (value && *value) {
            SetFreshElementText(element, value);
        }
        return element;
    });
}

// Gives target a copy of every attribute of source, in the order of source's attribute map.
bool CopyAttributes(const DOMElement* source, DOMElement* target)
{
    return CallGuarded(false, [&] {
        const DOMNamedNodeMap* attributes = source->getAttributes();
        for (XMLSize_t i = 0; i < attributes->getLength(); ++i) {
            const DOMNode* attribute = attributes->item(i);
            target->setAttribute(attribute->getNodeName(), attribute->getNodeValue());
        }
        return true;
    });
}

// True when placing subtree under parent would make elements nest deeper than the limit.
bool WouldNestTooDeep(const DOMNode* parent, const DOMNode* subtree)
{
    const unsigned parentDepth = std::min(ElementDepthOf(parent), kMaxElementDepth);
    return ElementDepthExceeds(subtree, kMaxElementDepth - parentDepth);
}

} // namespace

TXMLParserXerces::TXMLParserXerces(bool elementsOnly)
    : m_bElementsOnly(elementsOnly)
{
    m_bXercesReady = CallGuarded(false, [] {
        if (s_nXercesRefCount == 0) {
            XMLPlatformUtils::Initialize();
        }
        return true;
    });
    if (m_bXercesReady) {
        ++s_nXercesRefCount;
    }
}

TXMLParserXerces::~TXMLParserXerces()
{
    Close();
    // Every Xerces object of this parser is gone now; the library may be terminated.
    if (m_bXercesReady && --s_nXercesRefCount == 0) {
        XMLPlatformUtils::Terminate();
    }
}

void TXMLParserXerces::Release()
{
    delete this;
}

int TXMLParserXerces::NewDocument()
{
    if (!m_bXercesReady) {
        return XML_NO_IMPLEMENTATION;
    }
    return CallGuarded(XML_NO_NEW_DOCUMENT, [&] {
        DOMImplementation* implementation = GetLSImplementation();
        if (!implementation) {
            return XML_NO_IMPLEMENTATION;
        }
        DOMDocument* document = implementation->createDocument(XMLPlatformUtils::fgMemoryManager);
        if (!document) {
            return XML_NO_NEW_DOCUMENT;
        }
        TakeDocument(document, true);
        return XML_OK;
    });
}

int TXMLParserXerces::LoadFile(const XMLCh* path)
{
    if (!m_bXercesReady) {
        return XML_NO_DOCUMENT;
    }
    try {
        return ParseIntoDocument(path);
    } catch (const TLoadRefusal& refusal) {
        return refusal.m_nCode;
    } catch (...) {
        return XML_NOT_WELL_FORMED;
    }
}

int TXMLParserXerces::ParseIntoDocument(const XMLCh* path)
{
    const TLocalFileInputSource source(path);
    if (!source.IsOpen()) {
        return XML_CANNOT_READ_INPUT;
    }
    TGuardedDOMParser* parser = GetDOMParser();
    parser->SetInputSize(source.Size());
    parser->parse(source);
    if (const int refusal = parser->Refusal(); refusal != XML_OK) {
        return refusal;
    }
    DOMDocument* document = parser->getDocument();
    if (!document) {
        return XML_NO_DOCUMENT;
    }
    if (!document->getDocumentElement()) {
        return XML_NO_ROOT;
    }
    TakeDocument(document, false);
    return XML_OK;
}

void TXMLParserXerces::TakeDocument(DOMDocument* document, bool madeByImplementation)
{
    m_depthPath.Forget();
    m_pNewDocument.reset(madeByImplementation ? document : nullptr);
    m_pDocument = document;
    m_bLoaded = true;
}

int TXMLParserXerces::SaveFile(const XMLCh* path)
{
    return TXMLWriter().WriteFile(path, m_pDocument);
}

int TXMLParserXerces::SaveToBuffer(XMLCh** ppBuffer, unsigned* pLength)
{
    return TXMLWriter().WriteBuffer(ppBuffer, pLength, m_pDocument);
}

int TXMLParserXerces::Close()
{
    m_bLoaded = false;
    for (std::unique_ptr<TXMLNode>& node : m_vecNodes) {
        node.reset();
    }
    m_vecNodes.clear();
    // Deleting the DOM parser discards every document it parsed.
    m_pDOMParser.reset();
    m_pNewDocument.reset();
    m_pDocument = nullptr;
    m_depthPath.Forget();
    return XML_OK;
}

int TXMLParserXerces::GetRoot(TXMLNode* out)
{
    if (!m_pDocument) {
        return XML_NO_DOCUMENT;
    }
    DOMElement* root = m_pDocument->getDocumentElement();
    if (!root) {
        return XML_NO_ROOT;
    }
    return FillIfFound(root, out) ? XML_OK : XML_NO_ROOT;
}

unsigned TXMLParserXerces::GetChildCount(TXMLNode* node)
{
    DOMNode* parent = NodeOf(node);
    if (!parent) {
        return 0;
    }
    unsigned count = 0;
    for (DOMNode* child = parent->getFirstChild(); child; child = child->getNextSibling()) {
        count += IsChildType(child->getNodeType()) ? 1 : 0;
    }
    return count;
}

bool TXMLParserXerces::GetChild(unsigned index, TXMLNode* parent, TXMLNode* out)
{
    DOMNode* node = NodeOf(parent);
    if (!node) {
        return false;
    }
    DOMNode* child = SkipHidden(node->getFirstChild(), true);
    for (unsigned position = 0; child && position < index; ++position) {
        child = SkipHidden(child->getNextSibling(), true);
    }
    return FillIfFound(child, out);
}

bool TXMLParserXerces::GetFirstChild(TXMLNode* parent, TXMLNode* out)
{
    DOMNode* node = NodeOf(parent);
    return node && FillIfFound(SkipHidden(node->getFirstChild(), true), out);
}

bool TXMLParserXerces::GetLastChild(TXMLNode* parent, TXMLNode* out)
{
    DOMNode* node = NodeOf(parent);
    return node && FillIfFound(SkipHidden(node->getLastChild(), false), out);
}

bool TXMLParserXerces::GetNextSibling(TXMLNode* node, TXMLNode* out)
{
    DOMNode* current = NodeOf(node);
    return current && FillIfFound(SkipHidden(current->getNextSibling(), true), out);
}

bool TXMLParserXerces::GetPrevSibling(TXMLNode* node, TXMLNode* out)
{
    DOMNode* current = NodeOf(node);
    return current && FillIfFound(SkipHidden(current->getPreviousSibling(), false), out);
}

bool TXMLParserXerces::GetParent(TXMLNode* node, TXMLNode* out)
{
    DOMNode* current = NodeOf(node);
    return current && FillIfFound(current->getParentNode(), out);
}

unsigned TXMLParserXerces::GetAttributeCount(TXMLNode* node)
{
    const DOMElement* element = ElementOf(node);
    return element ? static_cast<unsigned>(element->getAttributes()->getLength()) : 0;
}

bool TXMLParserXerces::GetAttribute(unsigned index, TXMLNode* element, TXMLNode* out)
{
    const DOMElement* node = ElementOf(element);
    return node && FillIfFound(node->getAttributes()->item(index), out);
}

bool TXMLParserXerces::FindNode(const XMLCh* name, TXMLNode* start, TXMLNode* out)
{
    return FindInSubtree({name, nullptr, false}, start, out);
}

bool TXMLParserXerces::FindNodeFromRoot(const XMLCh* name, TXMLNode* out)
{
    return FindFromRoot({name, nullptr, false}, out);
}

bool TXMLParserXerces::FindNodeByValue(const XMLCh* name, const XMLCh* value, TXMLNode* start,
                                       TXMLNode* out)
{
    return FindInSubtree({name, value, true}, start, out);
}

bool TXMLParserXerces::FindNodeByValueFromRoot(const XMLCh* name, const XMLCh* value,
                                               TXMLNode* out)
{
    return FindFromRoot({name, value, true}, out);
}

bool TXMLParserXerces::HasAttribute(TXMLNode* element, const XMLCh* attrName,
                                    const XMLCh* /*attrValue*/)
{
    const DOMElement* node = ElementOf(element);
    if (!node || !attrName) {
        return false;
    }
    const DOMNamedNodeMap* attributes = node->getAttributes();
    for (XMLSize_t i = 0; i < attributes->getLength(); ++i) {
        if (std::u16string_view(attributes->item(i)->getNodeName()) == attrName) {
            return true;
        }
    }
    return false;
}

bool TXMLParserXerces::NodeHasAttribute(const XMLCh* nodeName, const XMLCh* attrName,
                                        const XMLCh* attrValue)
{
    TXMLNode found;
    return FindNodeFromRoot(nodeName, &found) && HasAttribute(&found, attrName, attrValue);
}

bool TXMLParserXerces::IsLoaded()
{
    return m_bLoaded;
}

TXMLNode* TXMLParserXerces::NewNode()
{
    return AddOwnedNode(DOMNode::ELEMENT_NODE);
}

TXMLNode* TXMLParserXerces::NewRootNode()
{
    return AddOwnedNode(DOMNode::ELEMENT_NODE);
}

TXMLNode* TXMLParserXerces::NewAttributeNode()
{
    return AddOwnedNode(DOMNode::ATTRIBUTE_NODE);
}

TXMLNode* TXMLParserXerces::AddOwnedNode(short type)
{
    return CallGuarded<TXMLNode*>(nullptr, [&] {
        auto node = std::make_unique<TXMLNode>();
        node->SetType(type);
        m_vecNodes.push_back(std::move(node));
        return m_vecNodes.back().get();
    });
}

int TXMLParserXerces::AddRoot(TXMLNode* node)
{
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
    node->SetDOMNode(element);
    node->SetType(element->getNodeType());
    return XML_OK;
}

int TXMLParserXerces::RemoveRoot()
{
    if (!m_pDocument) {
        return XML_NO_DOCUMENT;
    }
    m_depthPath.Forget();
    DOMElement* root = m_pDocument->getDocumentElement();
    if (!root || !CallGuarded(false, [&] { return m_pDocument->removeChild(root) != nullptr; })) {
        return XML_NO_ROOT;
    }
    return XML_OK;
}

int TXMLParserXerces::AppendChild(TXMLNode* parent, TXMLNode* child)
{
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
    if (m_depthPath.DepthOf(parentNode) >= kMaxElementDepth) {
        return XML_TOO_DEEP;
    }
    if (!CallGuarded(false, [&] {
            AppendFreshElement(parentNode, element);
            return true;
        })) {
        return XML_NOT_ATTACHED;
    }
    m_depthPath.Appended(parentNode, element);
    child->SetDOMNode(element);
    child->SetType(element->getNodeType());
    return XML_OK;
}

int TXMLParserXerces::RemoveChild(TXMLNode* parent, TXMLNode*& child)
{
    if (!IsBound(parent) || !IsBound(child)) {
        return XML_NOT_ATTACHED;
    }
    m_depthPath.Forget();
    DOMNode* removed = CallGuarded<DOMNode*>(nullptr, [&] {
        return parent->GetDOMNode()->removeChild(child->GetDOMNode());
    });
    if (!removed) {
        return XML_CANNOT_REMOVE;
    }
    child->SetDOMNode(removed);
    return XML_OK;
}

int TXMLParserXerces::InsertBefore(TXMLNode* parent, TXMLNode* newChild, TXMLNode* refChild)
{
    if (!IsBound(parent) || !IsBound(newChild) || !IsBound(refChild)) {
        return XML_NOT_ATTACHED;
    }
    if (WouldNestTooDeep(parent->GetDOMNode(), newChild->GetDOMNode())) {
        return XML_TOO_DEEP;
    }
    m_depthPath.Forget();
    DOMNode* inserted = CallGuarded<DOMNode*>(nullptr, [&] {
        return parent->GetDOMNode()->insertBefore(newChild->GetDOMNode(), refChild->GetDOMNode());
    });
    if (!inserted) {
        return XML_CANNOT_INSERT;
    }
    newChild->SetDOMNode(inserted);
    return XML_OK;
}

int TXMLParserXerces::ReplaceChild(TXMLNode* parent, TXMLNode* newChild, TXMLNode* oldChild)
{
    if (!IsBound(parent) || !IsBound(newChild) || !IsBound(oldChild)) {
        return XML_NOT_ATTACHED;
    }
    if (WouldNestTooDeep(parent->GetDOMNode(), newChild->GetDOMNode())) {
        return XML_TOO_DEEP;
    }
    m_depthPath.Forget();
    DOMNode* replaced = CallGuarded<DOMNode*>(nullptr, [&] {
        return parent->GetDOMNode()->replaceChild(newChild->GetDOMNode(), oldChild->GetDOMNode());
    });
    if (!replaced) {
        return XML_CANNOT_REPLACE;
    }
    oldChild->SetDOMNode(replaced);
    return XML_OK;
}

int TXMLParserXerces::RenameElement(TXMLNode* node, const XMLCh* newName)
{
    if (!IsBound(node)) {
        return XML_NOT_ATTACHED;
    }
    DOMElement* oldElement = ElementOf(node);
    DOMNode* parent = oldElement ? oldElement->getParentNode() : nullptr;
    if (!parent) {
        return XML_NOT_ELEMENT;
    }
    if (!IsValidName(newName)) {
        return XML_INVALID_NAME;
    }
    DOMElement* newElement =
        CreateElementFrom(oldElement->getOwnerDocument(), newName, node->GetValue());
    if (!newElement || !CopyAttributes(oldElement, newElement)) {
        return XML_CANNOT_CREATE_ELEMENT;
    }
    m_depthPath.Forget();
    if (!CallGuarded(false, [&] { return parent->replaceChild(newElement, oldElement) != nullptr; })) {
        return XML_NOT_ATTACHED;
    }
    return CallGuarded(XML_NOT_ATTACHED, [&] {
        node->SetName(newName);
        node->SetDOMNode(newElement);
        return XML_OK;
    });
}

int TXMLParserXerces::SetNodeValue(TXMLNode* node, const XMLCh* value)
{
    if (!IsBound(node)) {
        return XML_NOT_ATTACHED;
    }
    if (!CallGuarded(false, [&] {
            node->SetValue(value);
            return true;
        })) {
        return XML_CANNOT_WRITE_VALUE;
    }
    return ApplyNodeValue(node) ? XML_OK : XML_CANNOT_WRITE_VALUE;
}

bool TXMLParserXerces::ApplyNodeValue(TXMLNode* node)
{
    if (!IsBound(node)) {
        return false;
    }
    m_depthPath.ChildrenReplaced(node->GetDOMNode());
    return CallGuarded(false, [&] {
        SetTextContent(node->GetDOMNode(), node->GetValue());
        return true;
    });
}

int TXMLParserXerces::SetAttribute(TXMLNode* element, TXMLNode* attr)
{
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
    DOMAttr* attribute = CallGuarded<DOMAttr*>(nullptr, [&] { return SetAttributeNode(target, name, value); });
    if (!attribute) {
        return XML_CANNOT_SET_ATTRIBUTE;
    }
    attr->SetDOMNode(attribute);
    attr->SetType(attribute->getNodeType());
    return XML_OK;
}

int TXMLParserXerces::RemoveAttribute(TXMLNode* element, const XMLCh* name)
{
    if (!IsValidName(name)) {
        return XML_INVALID_ATTRIBUTE_NAME;
    }
    DOMElement* target = ElementOf(element);
    if (!target) {
        return XML_NOT_ELEMENT;
    }
    return CallGuarded(XML_CANNOT_REMOVE, [&] {
        target->removeAttribute(name);
        return XML_OK;
    });
}

const XMLCh* TXMLParserXerces::GetTextContent(TXMLNode* node)
{
    DOMNode* current = NodeOf(node);
    if (!current) {
        return nullptr;
    }
    return CallGuarded<const XMLCh*>(nullptr, [&] { return current->getTextContent(); });
}

TGuardedDOMParser* TXMLParserXerces::GetDOMParser()
{
    if (!m_pDOMParser) {
        m_pDOMParser = std::make_unique<TGuardedDOMParser>();
    }
    return m_pDOMParser.get();
}

void TXMLParserXerces::FillNode(DOMNode* node, TXMLNode* out)
{
    out->SetName(node->getNodeName());
    out->SetType(node->getNodeType());
    if (m_bElementsOnly) {
        std::u16string scratch;
        out->SetValue(ComposeValue(node, scratch));
    } else {
        out->SetValue(node->getNodeValue());
    }
    out->SetDOMNode(node);
}

const XMLCh* TXMLParserXerces::ComposeValue(DOMNode* node, std::u16string& scratch) const
{
    // Most nodes have at most one text child: its value is used as it stands, without a copy.
    const XMLCh* single = nullptr;
    bool joined = false;
    for (DOMNode* child = node->getFirstChild(); child; child = child->getNextSibling()) {
        if (!IsValueTextType(child->getNodeType())) {
            continue;
        }
        const XMLCh* text = child->getNodeValue();
        if (!text || !*text) {
            continue;
        }
        if (!single) {
            single = text;
            continue;
        }
        if (!joined) {
            scratch.assign(single);
            joined = true;
        }
        scratch.append(text);
    }
    return joined ? scratch.c_str() : single;
}

bool TXMLParserXerces::IsChildType(short type) const
{
    return !m_bElementsOnly || type == DOMNode::ELEMENT_NODE;
}

bool TXMLParserXerces::IsValueTextType(short type) const
{
    return !m_bElementsOnly || type == DOMNode::TEXT_NODE;
}

DOMNode* TXMLParserXerces::SkipHidden(DOMNode* candidate, bool forward) const
{
    while (candidate && !IsChildType(candidate->getNodeType())) {
        candidate = forward ? candidate->getNextSibling() : candidate->getPreviousSibling();
    }
    return candidate;
}

bool TXMLParserXerces::FillIfFound(DOMNode* candidate, TXMLNode* out)
{
    if (!candidate || !out) {
        return false;
    }
    return CallGuarded(false, [&] {
        FillNode(candidate, out);
        return true;
    });
}

DOMNode* TXMLParserXerces::NextInWalk(DOMNode* current, DOMNode* root) const
{
    if (DOMNode* child = SkipHidden(current->getFirstChild(), true)) {
        return child;
    }
    for (; current != root; current = current->getParentNode()) {
        if (DOMNode* sibling = SkipHidden(current->getNextSibling(), true)) {
            return sibling;
        }
    }
    return nullptr;
}

bool TXMLParserXerces::Matches(DOMNode* node, const TSearchKey& key) const
{
    if (std::u16string_view(node->getNodeName()) != key.m_pszName) {
        return false;
    }
    if (!key.m_bCompareValue) {
        return true;
    }
    std::u16string scratch;
    const XMLCh* value = m_bElementsOnly ? ComposeValue(node, scratch) : node->getNodeValue();
    return SameText(value, key.m_pszValue);
}

bool TXMLParserXerces::FindInSubtree(const TSearchKey& key, TXMLNode* start, TXMLNode* out)
{
    DOMNode* root = NodeOf(start);
    if (!root || !key.m_pszName) {
        return false;
    }
    // The start node is judged by its handle's own name and value, its descendants as
    // navigation would fill them; the walk is depth-first and pre-order, like document order.
    const bool startMatches =
        start->GetName() && std::u16string_view(start->GetName()) == key.m_pszName &&
        (!key.m_bCompareValue || SameText(start->GetValue(), key.m_pszValue));
    if (startMatches) {
        return FillIfFound(root, out);
    }
    for (DOMNode* node = NextInWalk(root, root); node; node = NextInWalk(node, root)) {
        if (Matches(node, key)) {
            return FillIfFound(node, out);
        }
    }
    return false;
}

bool TXMLParserXerces::FindFromRoot(const TSearchKey& key, TXMLNode* out)
{
    TXMLNode root;
    return GetRoot(&root) == XML_OK && FindInSubtree(key, &root, out);
}
