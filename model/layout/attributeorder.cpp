/*
 * Keeps attribute orders that differ from the DOM's in a map keyed by element address, and answers
 * order questions from it. Record, Set and SetLayout write entries; Ordered merges an entry with
 * the attributes the element has now, and CopyFrom and At build on that. At also caches its last
 * answer in mutable members, so whatever changes an entry calls Forget, and calls on one object
 * must not overlap, even const ones.
 */
#include "model/layout/attributeorder.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include <xercesc/dom/DOMNamedNodeMap.hpp>
#include <xercesc/dom/DOMNode.hpp>
#include <xercesc/util/XMLString.hpp>

XERCES_CPP_NAMESPACE_USE

TAttributeOrder::~TAttributeOrder() = default;

void TAttributeOrder::Record(DOMElement& element, const RefVectorOf<XMLAttr>& attributes, XMLSize_t count) {
    if (count < 2) {
        return;
    }
    const DOMNamedNodeMap* map = element.getAttributes();
    bool same = map->getLength() == count;
    for (XMLSize_t i = 0; i < count && same; ++i) {
        // A tag with b before a meets the DOM's a at index 0, so the loop stops there and the
        // order b, a is noted.
        same = XMLString::equals(map->item(i)->getNodeName(), attributes.elementAt(i)->getQName());
    }
    if (same) {
        return;
    }
    std::vector<const XMLCh*> names;
    names.reserve(count);
    for (XMLSize_t i = 0; i < count; ++i) {
        if (const DOMAttr* node = element.getAttributeNode(attributes.elementAt(i)->getQName())) {
            // The node's name is kept rather than the parser's string, because the entry outlives
            // the parser's attribute list.
            names.push_back(node->getNodeName());
        }
    }
    m_mapOrders[&element].names = TAttributeNames(names);
    // At compares only the address and the attribute count, so it would not notice a new order by
    // itself.
    Forget();
}

void TAttributeOrder::Set(const DOMElement& element, const std::vector<const XMLCh*>& names) {
    Forget();
    TEntry* entry = m_mapOrders.Find(&element);
    // An entry with a layout keeps its names even in the DOM's order, since the layout goes with a
    // written-out list. An emptied entry no longer counts for Holds, though IsEmpty still sees it.
    if (IsDomOrder(element, names) && !(entry && entry->layout)) {
        // The DOM's order again: the entry stays, empty.
        if (entry) entry->names.clear();
    } else {
        m_mapOrders[&element].names = TAttributeNames(names);
    }
}

void TAttributeOrder::SetLayout(const DOMElement& element, std::unique_ptr<TTagLayout> layout) {
    Forget();
    TEntry& entry = m_mapOrders[&element];
    if (entry.names.empty()) {
        // The DOM's order is the tag's: it has no entry of its own yet.
        const DOMNamedNodeMap* map = element.getAttributes();
        std::vector<const XMLCh*> names;
        for (XMLSize_t i = 0; map && i < map->getLength(); ++i) names.push_back(map->item(i)->getNodeName());
        entry.names = TAttributeNames(names);
    }
    // Counted before the move, while the entry still shows whether it had a layout; replacing one
    // adds nothing.
    m_nLayouts += entry.layout ? 0 : 1;
    entry.layout = std::move(layout);
}

const TTagLayout* TAttributeOrder::LayoutOf(const DOMElement& element) const {
    const TEntry* entry = m_mapOrders.Find(&element);
    return entry ? entry->layout.get() : nullptr;
}

// Carries over names only, not layouts. An element held just for its layout, with its names in the
// DOM's order, therefore gets no entry for its copy.
void TAttributeOrder::CopyFrom(const TAttributeOrder& other, const DOMNode& from, DOMNode& to) {
    if (other.IsEmpty()) {
        return;
    }
    // Both subtrees side by side, without recursion: they may nest deeply.
    std::vector<std::pair<const DOMNode*, DOMNode*>> pending{{&from, &to}};
    std::vector<DOMAttr*> ordered;
    while (!pending.empty()) {
        const auto [source, copy] = pending.back();
        pending.pop_back();
        if (source->getNodeType() == DOMNode::ELEMENT_NODE && other.Holds(*static_cast<const DOMElement*>(source))) {
            other.Ordered(*static_cast<const DOMElement*>(source), ordered);
            auto* element = static_cast<DOMElement*>(copy);
            std::vector<const XMLCh*> names;
            for (const DOMAttr* attribute : ordered) {
                if (const DOMAttr* own = element->getAttributeNode(attribute->getNodeName())) {
                    // The name comes from the copy's own attribute, as its string must live as
                    // long as the copy's document.
                    names.push_back(own->getNodeName());
                }
            }
            Set(*element, names);
        }
        const DOMNode* sourceChild = source->getFirstChild();
        DOMNode* copyChild = copy->getFirstChild();
        // The children are paired by position, so the copy must have the same shape; the walk ends
        // with the shorter list.
        for (; sourceChild && copyChild;
             sourceChild = sourceChild->getNextSibling(), copyChild = copyChild->getNextSibling()) {
            pending.emplace_back(sourceChild, copyChild);
        }
    }
}

void TAttributeOrder::Ordered(const DOMElement& element, std::vector<DOMAttr*>& out) const {
    out.clear();
    const DOMNamedNodeMap* map = element.getAttributes();
    const XMLSize_t count = map ? map->getLength() : 0;
    const TEntry* entry = m_mapOrders.Find(&element);
    if (!entry) {
        for (XMLSize_t i = 0; i < count; ++i) out.push_back(static_cast<DOMAttr*>(map->item(i)));
        return;
    }
    // The attributes placed so far, so that a start tag of a million attributes is ordered in
    // O(a log a) rather than by searching what was placed for each one.
    std::unordered_set<const DOMAttr*> placed;
    placed.reserve(entry->names.size());
    for (const XMLCh* name : entry->names) {
        DOMAttr* node = element.getAttributeNode(name);
        // A noted name whose attribute is gone finds no node, and a repeated name fails the
        // insert; both are skipped.
        if (node && placed.insert(node).second) {
            out.push_back(node);
        }
    }
    // Attributes the entry does not name come last: with c, a noted and a, b, c in the DOM, the
    // result is c, a, b.
    for (XMLSize_t i = 0; i < count; ++i) {
        auto* node = static_cast<DOMAttr*>(map->item(i));
        if (!placed.count(node)) {
            out.push_back(node);
        }
    }
}

DOMAttr* TAttributeOrder::At(const DOMElement& element, XMLSize_t index) const {
    const DOMNamedNodeMap* map = element.getAttributes();
    const XMLSize_t count = map ? map->getLength() : 0;
    if (&element != m_pAskedElement || count != m_nAskedCount) {
        m_pAskedElement = &element;
        m_nAskedCount = count;
        // A single attribute has only one order, so the map lookup is skipped for it.
        m_bAskedHeld = count > 1 && Holds(element);
        m_vecAskedNames.clear();
        if (m_bAskedHeld) {
            std::vector<DOMAttr*> ordered;
            Ordered(element, ordered);
            for (const DOMAttr* attribute : ordered) m_vecAskedNames.push_back(attribute->getNodeName());
        }
    }
    if (!m_bAskedHeld) {
        return map ? static_cast<DOMAttr*>(map->item(index)) : nullptr;
    }
    // By name: a node of the element, never one it let go.
    return index < m_vecAskedNames.size() ? element.getAttributeNode(m_vecAskedNames[index]) : nullptr;
}

bool TAttributeOrder::IsDomOrder(const DOMElement& element, const std::vector<const XMLCh*>& names) {
    const DOMNamedNodeMap* map = element.getAttributes();
    // A list that leaves out an attribute is not the DOM's order, so Set stores it and Ordered
    // appends the rest.
    if (!map || map->getLength() != names.size()) {
        return false;
    }
    for (XMLSize_t i = 0; i < names.size(); ++i) {
        if (!XMLString::equals(map->item(i)->getNodeName(), names[i])) {
            return false;
        }
    }
    return true;
}
