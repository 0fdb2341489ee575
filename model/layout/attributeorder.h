#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <xercesc/dom/DOMAttr.hpp>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/framework/XMLAttr.hpp>
#include <xercesc/util/RefVectorOf.hpp>

#include "model/layout/attributenames.h"
#include "model/layout/taglayout.h"
#include "model/xerces/pointermap.h"

// The order in which an element's attributes stand in the file and in the tree, and how the
// file's start tag laid them out. The DOM keeps an element's attributes sorted by name, so an
// element whose start tag has them in another order ("<test qual='any' name='family'>") is noted
// here with the names in their order; every other element's order is the DOM's own. The writer,
// the tree fill and the write-back all go by Ordered(), so a save writes each start tag's
// attributes as they stood, and in the order the user gave them in the tree. A start tag not in
// the writer's form (attributes on lines of their own, single quotes) has its layout noted too
// (model/layout/taglayout.h), and the writer writes the tag in it.
//
// The parser that owns a document holds its order and hands it to the tree sync, the writers and
// the serializer filter; nothing finds it from the document.
// The names held are the document's own pooled strings, which live as long as the document.
// Costs: one entry for each element whose order is not its names' order or whose tag has a layout
// of its own, of 48 bytes for up to four attributes and one pointer per attribute beyond (and the
// layout's white space), plus its place in the map; Ordered() is O(a) for an element of a
// attributes without an entry, O(a log a) with one.
class TAttributeOrder {
public:
    using DOMAttr = XERCES_CPP_NAMESPACE::DOMAttr;
    using DOMDocument = XERCES_CPP_NAMESPACE::DOMDocument;
    using DOMElement = XERCES_CPP_NAMESPACE::DOMElement;

    TAttributeOrder() = default;
    ~TAttributeOrder();
    TAttributeOrder(const TAttributeOrder&) = delete;
    TAttributeOrder& operator=(const TAttributeOrder&) = delete;

    // Takes the orders noted in other (a parse's), dropping its own.
    void Take(TAttributeOrder&& other) {
        m_mapOrders = std::move(other.m_mapOrders);
        m_mapOrders.ShrinkToFit();  // a parse's orders are complete: no room kept for more
        m_nLayouts = other.m_nLayouts;
        Forget();
    }

    // Notes the order of a start tag just parsed into element: the attributes as the tag had
    // them (defaults from a DTD after them).
    void Record(DOMElement& element, const XERCES_CPP_NAMESPACE::RefVectorOf<XERCES_CPP_NAMESPACE::XMLAttr>& attributes,
                XMLSize_t count);
    // Puts the element's attributes in the order given (names of attributes it holds); an order
    // that is the DOM's own is forgotten, unless the tag has a layout.
    void Set(const DOMElement& element, const std::vector<const XMLCh*>& names);
    // Notes the layout of the element's start tag in the file, whose attributes stand in the
    // element's order now.
    void SetLayout(const DOMElement& element, std::unique_ptr<TTagLayout> layout);
    // The layout of the element's start tag, or null for the writer's form.
    const TTagLayout* LayoutOf(const DOMElement& element) const;
    // For the elements of the subtree from that the other order notes, notes the same order for
    // the elements of to, a copy of from (in another document, say).
    void CopyFrom(const TAttributeOrder& other, const XERCES_CPP_NAMESPACE::DOMNode& from,
                  XERCES_CPP_NAMESPACE::DOMNode& to);
    // The element's attributes in their order: those noted, then any others in the DOM's order.
    void Ordered(const DOMElement& element, std::vector<DOMAttr*>& out) const;
    // The index-th of them, or null. The order of the element asked about last is kept, so that
    // asking for each of an element's attributes in turn costs O(a log a) in all.
    DOMAttr* At(const DOMElement& element, XMLSize_t index) const;
    void Clear() {
        m_mapOrders.Clear();
        m_nLayouts = 0;
        Forget();
    }
    // Whether any element, or this one, has an order or a layout of its own.
    bool IsEmpty() const { return m_mapOrders.Empty(); }
    bool Holds(const DOMElement& element) const {
        const TEntry* entry = m_mapOrders.Find(&element);
        return entry && (!entry->names.empty() || entry->layout);
    }
    // Whether any element's tag has a layout of its own.
    bool HasLayouts() const { return m_nLayouts > 0; }

private:
    // Whether the element's attributes in the DOM stand in the order of names.
    static bool IsDomOrder(const DOMElement& element, const std::vector<const XMLCh*>& names);

    struct TEntry {
        TAttributeNames names;
        std::unique_ptr<TTagLayout> layout;
    };

    // Drops what At keeps of the element asked about last.
    void Forget() const { m_pAskedElement = nullptr; }

    TPointerMap<TEntry> m_mapOrders;
    std::size_t m_nLayouts = 0;
    // What At found for the element asked about last: whether it has an entry and, if so, the
    // names of its attributes in their order; the count tells that attributes came or went.
    mutable const DOMElement* m_pAskedElement = nullptr;
    mutable XMLSize_t m_nAskedCount = 0;
    mutable bool m_bAskedHeld = false;
    mutable std::vector<const XMLCh*> m_vecAskedNames;
};
