// TXMLParserXerces: navigation through handles, attribute reads and searches.
#include "model/xmlparserxerces.h"

#include <string_view>

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNamedNodeMap.hpp>

#include "model/layout/elementtext.h"
#include "model/xerces/xercesguard.h"
#include "model/xerces/xmlparserxerces_handles.h"

XERCES_CPP_NAMESPACE_USE

namespace {

// Null counts as the empty string on either side, so a node without a value matches a search for
// an empty value and a null search value.
bool SameText(const XMLCh* left, const XMLCh* right) {
    return std::u16string_view(left ? left : u"") == std::u16string_view(right ? right : u"");
}

}  // namespace

// Both failures before the fill have their own code. A null out or a fill that fails also ends as
// XML_NO_ROOT, because FillIfFound answers false for it.
int TXMLParserXerces::GetRoot(TXMLNode* out) {
    if (!m_pDocument) {
        return XML_NO_DOCUMENT;
    }
    DOMElement* root = m_pDocument->getDocumentElement();
    if (!root) {
        return XML_NO_ROOT;
    }
    return FillIfFound(root, out) ? XML_OK : XML_NO_ROOT;
}

unsigned TXMLParserXerces::GetChildCount(TXMLNode* node) {
    DOMNode* parent = NodeOf(node);
    if (!parent) {
        return 0;
    }
    unsigned count = 0;
    // Counts with the same IsChildType filter that GetChild steps by, so each index below the
    // count names a child GetChild can reach.
    for (DOMNode* child = parent->getFirstChild(); child; child = child->getNextSibling()) {
        count += IsChildType(child->getNodeType()) ? 1 : 0;
    }
    return count;
}

bool TXMLParserXerces::GetChild(unsigned index, TXMLNode* parent, TXMLNode* out) {
    DOMNode* node = NodeOf(parent);
    if (!node) {
        return false;
    }
    // With elements only and the children text, a, text, b, the first skip lands on a. Index 1
    // takes one step to b; index 2 steps on to null, which ends the loop and makes FillIfFound
    // answer false. Each call starts again at the first child, so going through a long list by
    // GetNextSibling is cheaper than by index.
    DOMNode* child = SkipHidden(node->getFirstChild(), true);
    for (unsigned position = 0; child && position < index; ++position) {
        child = SkipHidden(child->getNextSibling(), true);
    }
    return FillIfFound(child, out);
}

bool TXMLParserXerces::GetFirstChild(TXMLNode* parent, TXMLNode* out) {
    DOMNode* node = NodeOf(parent);
    return node && FillIfFound(SkipHidden(node->getFirstChild(), true), out);
}

bool TXMLParserXerces::GetLastChild(TXMLNode* parent, TXMLNode* out) {
    DOMNode* node = NodeOf(parent);
    return node && FillIfFound(SkipHidden(node->getLastChild(), false), out);
}

bool TXMLParserXerces::GetNextSibling(TXMLNode* node, TXMLNode* out) {
    DOMNode* current = NodeOf(node);
    return current && FillIfFound(SkipHidden(current->getNextSibling(), true), out);
}

bool TXMLParserXerces::GetPrevSibling(TXMLNode* node, TXMLNode* out) {
    DOMNode* current = NodeOf(node);
    return current && FillIfFound(SkipHidden(current->getPreviousSibling(), false), out);
}

// The parent is not passed through SkipHidden, so the document element's parent is the document
// node even when only elements are shown.
bool TXMLParserXerces::GetParent(TXMLNode* node, TXMLNode* out) {
    DOMNode* current = NodeOf(node);
    return current && FillIfFound(current->getParentNode(), out);
}

unsigned TXMLParserXerces::GetAttributeCount(TXMLNode* node) {
    const DOMElement* element = ElementOf(node);
    return element ? static_cast<unsigned>(element->getAttributes()->getLength()) : 0;
}

bool TXMLParserXerces::GetAttribute(unsigned index, TXMLNode* element, TXMLNode* out) {
    const DOMElement* node = ElementOf(element);
    if (!node) {
        return false;
    }
    // The attributes as the start tag had them (or as the tree last put them).
    return FillIfFound(m_attributeOrder.At(*node, index), out);
}

bool TXMLParserXerces::FindNode(const XMLCh* name, TXMLNode* start, TXMLNode* out) {
    return FindInSubtree({name, nullptr, false}, start, out);
}

bool TXMLParserXerces::FindNodeFromRoot(const XMLCh* name, TXMLNode* out) {
    return FindFromRoot({name, nullptr, false}, out);
}

bool TXMLParserXerces::FindNodeByValue(const XMLCh* name, const XMLCh* value, TXMLNode* start, TXMLNode* out) {
    return FindInSubtree({name, value, true}, start, out);
}

bool TXMLParserXerces::FindNodeByValueFromRoot(const XMLCh* name, const XMLCh* value, TXMLNode* out) {
    return FindFromRoot({name, value, true}, out);
}

bool TXMLParserXerces::HasAttribute(TXMLNode* element, const XMLCh* attrName, const XMLCh* /*attrValue*/) {
    const DOMElement* node = ElementOf(element);
    if (!node || !attrName) {
        return false;
    }
    // Order does not matter for a test by name, so this reads the DOM map directly instead of
    // m_attributeOrder.
    const DOMNamedNodeMap* attributes = node->getAttributes();
    for (XMLSize_t i = 0; i < attributes->getLength(); ++i) {
        // getNodeName gives the qualified name: an attribute x:id is found as "x:id", not as "id".
        if (std::u16string_view(attributes->item(i)->getNodeName()) == attrName) {
            return true;
        }
    }
    return false;
}

// Asks only the first node of that name in document order; when that one lacks the attribute,
// later nodes of the same name are not tried.
bool TXMLParserXerces::NodeHasAttribute(const XMLCh* nodeName, const XMLCh* attrName, const XMLCh* attrValue) {
    TXMLNode found;
    return FindNodeFromRoot(nodeName, &found) && HasAttribute(&found, attrName, attrValue);
}

const XMLCh* TXMLParserXerces::GetTextContent(TXMLNode* node) {
    DOMNode* current = NodeOf(node);
    if (!current) {
        return nullptr;
    }
    return CallGuarded<const XMLCh*>(nullptr, [&] { return current->getTextContent(); });
}

void TXMLParserXerces::FillNode(DOMNode* node, TXMLNode* out) {
    out->SetName(node->getNodeName());
    out->SetType(node->getNodeType());
    // The DOM gives an element no node value of its own, so with elements only the value is
    // composed from the children's text.
    if (m_bElementsOnly) {
        out->SetValue(ComposeValue(node, m_strValueScratch));
    } else {
        out->SetValue(node->getNodeValue());
    }
    out->SetDOMNode(node);
}

const XMLCh* TXMLParserXerces::ComposeValue(DOMNode* node, std::u16string& scratch) const {
    return JoinedChildText(node, m_bElementsOnly, scratch);
}

bool TXMLParserXerces::IsChildType(short type) const { return !m_bElementsOnly || type == DOMNode::ELEMENT_NODE; }

// Answers candidate itself when it is shown, so callers pass the neighbour they want to start at;
// passing the current node would not advance.
DOMNode* TXMLParserXerces::SkipHidden(DOMNode* candidate, bool forward) const {
    while (candidate && !IsChildType(candidate->getNodeType())) {
        candidate = forward ? candidate->getNextSibling() : candidate->getPreviousSibling();
    }
    return candidate;
}

bool TXMLParserXerces::FillIfFound(DOMNode* candidate, TXMLNode* out) {
    if (!candidate || !out) {
        return false;
    }
    return CallGuarded(false, [&] {
        FillNode(candidate, out);
        return true;
    });
}

// Gives the node after current in pre-order, or null at the end. For a root holding a (with child
// b) and c, the walk goes a, b, then climbs from b to a and finds c. Climbing stops at root before
// its siblings are looked at, so the walk cannot leave the subtree. current must be root or lie
// below it. A hidden node is passed over together with all that is below it.
DOMNode* TXMLParserXerces::NextInWalk(DOMNode* current, DOMNode* root) const {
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

// m_pszName must not be null, since the string view comparison reads it; FindInSubtree checks that
// before walking.
bool TXMLParserXerces::Matches(DOMNode* node, const TSearchKey& key) const {
    if (std::u16string_view(node->getNodeName()) != key.m_pszName) {
        return false;
    }
    if (!key.m_bCompareValue) {
        return true;
    }
    // A local buffer keeps the comparisons of a search out of m_strValueScratch, which FillNode
    // uses. It has to live until SameText has read value, which may point into it.
    std::u16string scratch;
    const XMLCh* value = m_bElementsOnly ? ComposeValue(node, scratch) : node->getNodeValue();
    return SameText(value, key.m_pszValue);
}

bool TXMLParserXerces::FindInSubtree(const TSearchKey& key, TXMLNode* start, TXMLNode* out) {
    DOMNode* root = NodeOf(start);
    if (!root || !key.m_pszName) {
        return false;
    }
    // The start node is judged by its handle's own name and value, its descendants as
    // navigation would fill them; the walk is depth-first and pre-order, like document order.
    const bool startMatches = start->GetName() && std::u16string_view(start->GetName()) == key.m_pszName &&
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

// The root element itself can be the match, as FindInSubtree tests its start first. A missing
// document or root is answered as false, like a search without a hit.
bool TXMLParserXerces::FindFromRoot(const TSearchKey& key, TXMLNode* out) {
    TXMLNode root;
    return GetRoot(&root) == XML_OK && FindInSubtree(key, &root, out);
}
