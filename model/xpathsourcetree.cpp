#include "model/xpathsourcetree.h"

#include <xalanc/XalanSourceTree/XalanSourceTreeElement.hpp>
#include <xalanc/XalanSourceTree/XalanSourceTreeHelper.hpp>
#include <xalanc/XalanSourceTree/XalanSourceTreeText.hpp>
#include <xercesc/sax/AttributeList.hpp>

#include <algorithm>
#include <cstring>
#include <vector>

#include "model/xerces/domattributevalue.h"

namespace {

// The pool of attribute values has a bucket for every few attributes, so that its chains stay
// short on documents of millions of attributes (the library's fixed default of 997 makes the copy
// of such a document quadratic), and no more than the library's default on small documents.
constexpr std::size_t kAttributesPerBucket = 4;
constexpr std::size_t kMinValueBuckets = 997;
constexpr std::size_t kMaxValueBuckets = 4194301;
constexpr unsigned kNodesBetweenChecks = 4096;
// A size hint counts about this many elements and attributes for each element.
constexpr std::size_t kItemsPerElement = 3;
const XMLCh kCdata[] = u"CDATA";

}  // namespace

// An element's attributes as the copy takes them: each read from the DOM once, into buffers kept
// from element to element.
class TXPathSourceTree::TAttributeList : public xercesc::AttributeList {
public:
    void Take(const xercesc::DOMNamedNodeMap* pAttributes) {
        m_names.clear();
        m_values.clear();
        const XMLSize_t count = pAttributes ? pAttributes->getLength() : 0;
        for (XMLSize_t i = 0; i < count; ++i) {
            const xercesc::DOMNode* pAttribute = pAttributes->item(i);
            m_names.push_back(pAttribute->getNodeName());
            m_values.push_back(DomAttributeValue(*pAttribute));
        }
    }

    XMLSize_t getLength() const override { return m_names.size(); }
    const XMLCh* getName(const XMLSize_t index) const override {
        return index < m_names.size() ? m_names[index] : nullptr;
    }
    const XMLCh* getType(const XMLSize_t /*index*/) const override { return kCdata; }
    const XMLCh* getValue(const XMLSize_t index) const override {
        return index < m_values.size() ? m_values[index] : nullptr;
    }
    const XMLCh* getType(const XMLCh* const /*name*/) const override { return kCdata; }
    const XMLCh* getValue(const XMLCh* const name) const override {
        for (std::size_t i = 0; i < m_names.size(); ++i) {
            if (std::char_traits<XMLCh>::compare(m_names[i], name, std::char_traits<XMLCh>::length(name) + 1) == 0) {
                return m_values[i];
            }
        }
        return nullptr;
    }
    const XMLCh* getValue(const char* const /*name*/) const override { return nullptr; }

private:
    std::vector<const XMLCh*> m_names;
    std::vector<const XMLCh*> m_values;
};

namespace {

xalanc::XalanDOMString::size_type LengthOf(const XMLCh* text) {
    return text ? static_cast<xalanc::XalanDOMString::size_type>(std::char_traits<XMLCh>::length(text)) : 0;
}

}  // namespace

namespace {

// Enough buckets for about nAttributes attributes.
xalanc::XalanSourceTreeDocument::bucket_count_type ValueBucketsFor(std::size_t nAttributes) {
    const std::size_t buckets = std::clamp(nAttributes / kAttributesPerBucket, kMinValueBuckets, kMaxValueBuckets) | 1;
    return static_cast<xalanc::XalanSourceTreeDocument::bucket_count_type>(buckets);
}

}  // namespace

TXPathSourceTree::TXPathSourceTree(std::size_t nSizeHint)
    : m_document(xalanc::XalanMemMgrs::getDefaultXercesMemMgr(), false,
                 xalanc::XalanSourceTreeDocument::eDefaultNamesStringPoolBlockSize,
                 xalanc::XalanSourceTreeDocument::eDefaultNamesStringPoolBucketCount,
                 xalanc::XalanSourceTreeDocument::eDefaultNamesStringPoolBucketSize,
                 xalanc::XalanSourceTreeDocument::eDefaultValuesStringPoolBlockSize, ValueBucketsFor(nSizeHint),
                 xalanc::XalanSourceTreeDocument::eDefaultValuesStringPoolBucketSize),
      m_pAttributes(std::make_unique<TAttributeList>()) {
    // The map grows without rehashing on a document about as large as the hint says.
    m_elements.reserve(nSizeHint / kItemsPerElement);
}

TXPathSourceTree::~TXPathSourceTree() = default;

xercesc::DOMElement* TXPathSourceTree::ElementOf(const xalanc::XalanNode* pCopy) const {
    const auto it = m_elements.find(pCopy);
    return it == m_elements.end() ? nullptr : it->second;
}

xalanc::XalanSourceTreeElement* TXPathSourceTree::CopyElement(const xercesc::DOMElement& element, TOpen* pParent) {
    m_pAttributes->Take(element.getAttributes());
    xalanc::XalanSourceTreeElement* pCopy =
        m_document.createElementNode(element.getNodeName(), *m_pAttributes, pParent ? pParent->pCopy : nullptr);
    m_elements.emplace(pCopy, const_cast<xercesc::DOMElement*>(&element));
    if (pParent) {
        Append(*pParent, pCopy);
    } else {
        m_document.appendChildNode(pCopy);
    }
    return pCopy;
}

void TXPathSourceTree::Append(TOpen& parent, xalanc::XalanSourceTreeElement* pChild) {
    Append<xalanc::XalanSourceTreeElement>(parent, pChild);
}

template <typename Child>
void TXPathSourceTree::Append(TOpen& parent, Child* pChild) {
    if (parent.pLastChild) {
        xalanc::XalanSourceTreeHelper::appendSibling(parent.pLastChild, pChild);
    } else {
        parent.pCopy->appendChildNode(pChild);
    }
    parent.pLastChild = pChild;
}

void TXPathSourceTree::CopyChild(const xercesc::DOMNode& node, TOpen& parent) {
    switch (node.getNodeType()) {
        case xercesc::DOMNode::TEXT_NODE:
        case xercesc::DOMNode::CDATA_SECTION_NODE: {
            const XMLCh* pText = node.getNodeValue();
            Append(parent, m_document.createTextNode(pText, LengthOf(pText), parent.pCopy));
            break;
        }
        case xercesc::DOMNode::COMMENT_NODE: {
            const XMLCh* pText = node.getNodeValue();
            Append(parent, m_document.createCommentNode(pText, LengthOf(pText), parent.pCopy));
            break;
        }
        case xercesc::DOMNode::PROCESSING_INSTRUCTION_NODE:
            Append(parent,
                   m_document.createProcessingInstructionNode(node.getNodeName(), node.getNodeValue(), parent.pCopy));
            break;
        default:
            break;
    }
}

bool TXPathSourceTree::Build(const xercesc::DOMDocument& document, const std::atomic<bool>& cancelled) {
    m_pSource = &document;
    const xercesc::DOMElement* pRoot = document.getDocumentElement();
    if (!pRoot) {
        return true;
    }
    // Open elements, innermost last; an entity reference's children stand in its place, so its
    // own children are walked with the element that holds it.
    std::vector<TOpen> open;
    open.push_back({pRoot->getFirstChild(), CopyElement(*pRoot, nullptr), nullptr, false});
    // The first check comes before the first node: a flag set already stops even a small copy.
    unsigned nSinceCheck = kNodesBetweenChecks - 1;
    while (!open.empty()) {
        if (++nSinceCheck == kNodesBetweenChecks) {
            nSinceCheck = 0;
            if (cancelled.load(std::memory_order_relaxed)) {
                return false;
            }
        }
        TOpen& top = open.back();
        const xercesc::DOMNode* pNode = top.pNext;
        if (!pNode) {
            const TOpen ended = open.back();
            open.pop_back();
            // After an entity reference's children the element around it goes on from its last child.
            if (ended.bEntity) {
                open.back().pLastChild = ended.pLastChild;
            }
            continue;
        }
        top.pNext = pNode->getNextSibling();
        if (pNode->getNodeType() == xercesc::DOMNode::ELEMENT_NODE) {
            const auto& element = static_cast<const xercesc::DOMElement&>(*pNode);
            xalanc::XalanSourceTreeElement* pCopy = CopyElement(element, &top);
            open.push_back({element.getFirstChild(), pCopy, nullptr, false});
        } else if (pNode->getNodeType() == xercesc::DOMNode::ENTITY_REFERENCE_NODE) {
            // The reference's children stand in its place: a level without an element of its own.
            const TOpen inner{pNode->getFirstChild(), top.pCopy, top.pLastChild, true};
            open.push_back(inner);
        } else {
            CopyChild(*pNode, top);
        }
    }
    return true;
}
