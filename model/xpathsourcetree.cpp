#include "model/xpathsourcetree.h"

#include <xalanc/XalanSourceTree/XalanSourceTreeElement.hpp>
#include <xalanc/XalanSourceTree/XalanSourceTreeHelper.hpp>
#include <xalanc/XalanSourceTree/XalanSourceTreeText.hpp>
#include <xercesc/sax/AttributeList.hpp>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The pool of attribute values has a bucket for every few attributes, so that its chains stay
// short on documents of millions of attributes (the library's fixed default of 997 makes the copy
// of such a document quadratic), and no more than the library's default on small documents.
constexpr std::size_t kAttributesPerBucket = 4;
constexpr std::size_t kMinValueBuckets = 997;
constexpr std::size_t kMaxValueBuckets = 4194301;
constexpr unsigned kNodesBetweenChecks = 4096;
const XMLCh kCdata[] = u"CDATA";

// An element's attributes as the copy takes them.
class TDomAttributeList : public xercesc::AttributeList {
public:
    explicit TDomAttributeList(const xercesc::DOMNamedNodeMap* pAttributes) : m_pAttributes(pAttributes) {}

    XMLSize_t getLength() const override { return m_pAttributes ? m_pAttributes->getLength() : 0; }
    const XMLCh* getName(const XMLSize_t index) const override {
        return Item(index) ? Item(index)->getNodeName() : nullptr;
    }
    const XMLCh* getType(const XMLSize_t /*index*/) const override { return kCdata; }
    const XMLCh* getValue(const XMLSize_t index) const override {
        return Item(index) ? Item(index)->getNodeValue() : nullptr;
    }
    const XMLCh* getType(const XMLCh* const /*name*/) const override { return kCdata; }
    const XMLCh* getValue(const XMLCh* const name) const override {
        const xercesc::DOMNode* pItem = m_pAttributes ? m_pAttributes->getNamedItem(name) : nullptr;
        return pItem ? pItem->getNodeValue() : nullptr;
    }
    const XMLCh* getValue(const char* const /*name*/) const override { return nullptr; }

private:
    const xercesc::DOMNode* Item(XMLSize_t index) const { return m_pAttributes ? m_pAttributes->item(index) : nullptr; }

    const xercesc::DOMNamedNodeMap* m_pAttributes;
};

xalanc::XalanDOMString::size_type LengthOf(const XMLCh* text) {
    return text ? static_cast<xalanc::XalanDOMString::size_type>(std::char_traits<XMLCh>::length(text)) : 0;
}

}  // namespace

xalanc::XalanSourceTreeDocument::bucket_count_type TXPathSourceTree::ValueBucketsFor(std::size_t nAttributes) {
    const std::size_t buckets = std::clamp(nAttributes / kAttributesPerBucket, kMinValueBuckets, kMaxValueBuckets) | 1;
    return static_cast<xalanc::XalanSourceTreeDocument::bucket_count_type>(buckets);
}

TXPathSourceTree::TXPathSourceTree(xalanc::XalanSourceTreeDocument::bucket_count_type valueBuckets)
    : m_document(xalanc::XalanMemMgrs::getDefaultXercesMemMgr(), false,
                 xalanc::XalanSourceTreeDocument::eDefaultNamesStringPoolBlockSize,
                 xalanc::XalanSourceTreeDocument::eDefaultNamesStringPoolBucketCount,
                 xalanc::XalanSourceTreeDocument::eDefaultNamesStringPoolBucketSize,
                 xalanc::XalanSourceTreeDocument::eDefaultValuesStringPoolBlockSize, valueBuckets,
                 xalanc::XalanSourceTreeDocument::eDefaultValuesStringPoolBucketSize) {}

TXPathSourceTree::~TXPathSourceTree() = default;

xercesc::DOMElement* TXPathSourceTree::ElementOf(const xalanc::XalanNode* pCopy) const {
    const auto it = m_elements.find(pCopy);
    return it == m_elements.end() ? nullptr : it->second;
}

xalanc::XalanSourceTreeElement* TXPathSourceTree::CopyElement(const xercesc::DOMElement& element, TOpen* pParent) {
    const TDomAttributeList attributes(element.getAttributes());
    xalanc::XalanSourceTreeElement* pCopy =
        m_document.createElementNode(element.getNodeName(), attributes, pParent ? pParent->pCopy : nullptr);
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
    const xercesc::DOMElement* pRoot = document.getDocumentElement();
    if (!pRoot) {
        return true;
    }
    // Open elements, innermost last; an entity reference's children stand in its place, so its
    // own children are walked with the element that holds it.
    std::vector<TOpen> open;
    open.push_back({pRoot->getFirstChild(), CopyElement(*pRoot, nullptr), nullptr, false});
    unsigned nSinceCheck = 0;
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
