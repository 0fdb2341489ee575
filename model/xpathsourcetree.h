// The XPath library's own tree of a DOM document, built for one search: the library walks its
// own trees far faster than it walks a DOM through its DOM bridge (whose node maps grow slower
// than linearly on large documents). Elements, their attributes, texts (CDATA sections and the
// text of entity references included), comments and processing instructions below the document
// element are copied in document order; each element of the copy is mapped back to its DOM
// element.
// Costs: one walk over the DOM, reading each node once and checking the cancel flag every few
// thousand nodes; memory about a third of the DOM's, plus one map entry per element.
#pragma once

#include <atomic>
#include <memory>
#include <unordered_map>

#include <xalanc/XalanSourceTree/XalanSourceTreeDOMSupport.hpp>
#include <xalanc/XalanSourceTree/XalanSourceTreeDocument.hpp>
#include <xercesc/dom/DOM.hpp>

class TXPathSourceTree {
public:
    // nSizeHint: about how many elements and attributes the document holds (it sizes the copy's
    // tables; 0 for a small document).
    explicit TXPathSourceTree(std::size_t nSizeHint);
    ~TXPathSourceTree();
    TXPathSourceTree(const TXPathSourceTree&) = delete;
    TXPathSourceTree& operator=(const TXPathSourceTree&) = delete;

    // Copies document's tree; false when the cancel flag stopped the copy.
    bool Build(const xercesc::DOMDocument& document, const std::atomic<bool>& cancelled);

    // The DOM document the copy was made of; null before Build.
    const xercesc::DOMDocument* Source() const { return m_pSource; }
    xalanc::XalanDocument& Document() { return m_document; }
    xalanc::DOMSupport& Support() { return m_support; }
    // The DOM element a copied element stands for, or null.
    xercesc::DOMElement* ElementOf(const xalanc::XalanNode* pCopy) const;

private:
    // An open element of the copy: where its next child goes.
    struct TOpen {
        const xercesc::DOMNode* pNext;  // the next DOM child to copy, or null
        xalanc::XalanSourceTreeElement* pCopy;
        xalanc::XalanNode* pLastChild;  // the copy's last child so far, or null
        bool bEntity;                   // the children of an entity reference in the element
    };

    class TAttributeList;

    xalanc::XalanSourceTreeElement* CopyElement(const xercesc::DOMElement& element, TOpen* pParent);
    void CopyChild(const xercesc::DOMNode& node, TOpen& parent);
    void Append(TOpen& parent, xalanc::XalanSourceTreeElement* pChild);
    template <typename Child>
    void Append(TOpen& parent, Child* pChild);

    xalanc::XalanSourceTreeDOMSupport m_support;
    xalanc::XalanSourceTreeDocument m_document;
    std::unordered_map<const xalanc::XalanNode*, xercesc::DOMElement*> m_elements;
    const xercesc::DOMDocument* m_pSource = nullptr;
    std::unique_ptr<TAttributeList> m_pAttributes;
};
