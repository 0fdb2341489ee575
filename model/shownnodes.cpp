/*
 * Picks out the siblings around an element that a tree shows beside the elements. AsShown decides
 * for one node; the list functions walk the sibling chain until an element or its end and gather
 * what AsShown accepts. The results hold views of the DOM's own strings, so they must not outlive
 * the nodes or a change of their text.
 */
#include "model/shownnodes.h"

#include <algorithm>
#include <optional>

#include <xercesc/dom/DOMNode.hpp>
#include <xercesc/dom/DOMProcessingInstruction.hpp>

#include "model/layout/elementtext.h"

XERCES_CPP_NAMESPACE_USE

namespace {

// A string_view made from a null pointer would read through it to find the length, so null becomes
// an empty view.
std::u16string_view ViewOf(const XMLCh* text) { return text ? std::u16string_view(text) : std::u16string_view(); }

std::optional<TShownNode> AsShown(DOMNode* node) {
    switch (node->getNodeType()) {
        case DOMNode::TEXT_NODE:
            if (IsXmlWhiteSpace(ViewOf(node->getNodeValue()))) {
                return std::nullopt;
            }
            return TShownNode{node, EShownNodeKind::Text, {}, ViewOf(node->getNodeValue())};
        case DOMNode::CDATA_SECTION_NODE:
            // No white space test here, unlike text nodes: a CDATA section of blanks only is still
            // shown.
            return TShownNode{node, EShownNodeKind::CData, {}, ViewOf(node->getNodeValue())};
        case DOMNode::COMMENT_NODE:
            return TShownNode{node, EShownNodeKind::Comment, {}, ViewOf(node->getNodeValue())};
        case DOMNode::PROCESSING_INSTRUCTION_NODE: {
            const auto* instruction = static_cast<const DOMProcessingInstruction*>(node);
            return TShownNode{node, EShownNodeKind::ProcessingInstruction, ViewOf(instruction->getTarget()),
                              ViewOf(instruction->getData())};
        }
        default:
            return std::nullopt;
    }
}

}  // namespace

// AsShown dereferences its node, so null is answered here.
std::optional<TShownNode> ShownNodeOf(DOMNode* node) { return node ? AsShown(node) : std::nullopt; }

std::vector<TShownNode> ShownNodesBefore(const DOMNode* node) {
    std::vector<TShownNode> shown;
    for (DOMNode* sibling = node ? node->getPreviousSibling() : nullptr;
         sibling && sibling->getNodeType() != DOMNode::ELEMENT_NODE; sibling = sibling->getPreviousSibling()) {
        if (const std::optional<TShownNode> item = AsShown(sibling)) {
            shown.push_back(*item);
        }
    }
    // The walk went backwards: for <a/><!--1--><!--2--><b/> and node b it gathered 2, then 1.
    std::reverse(shown.begin(), shown.end());
    return shown;
}

std::vector<TShownNode> ShownNodesAfter(const DOMNode* node) {
    std::vector<TShownNode> shown;
    for (DOMNode* sibling = node ? node->getNextSibling() : nullptr;
         sibling && sibling->getNodeType() != DOMNode::ELEMENT_NODE; sibling = sibling->getNextSibling()) {
        if (const std::optional<TShownNode> item = AsShown(sibling)) {
            shown.push_back(*item);
        }
    }
    return shown;
}

std::vector<TShownNode> ShownNodesAfterLastElement(const DOMNode* parent) {
    std::vector<TShownNode> shown;
    // Starting at the last child reads only the nodes behind the last element, however many
    // children come before.
    for (DOMNode* child = parent ? parent->getLastChild() : nullptr;
         child && child->getNodeType() != DOMNode::ELEMENT_NODE; child = child->getPreviousSibling()) {
        if (const std::optional<TShownNode> item = AsShown(child)) {
            shown.push_back(*item);
        }
    }
    std::reverse(shown.begin(), shown.end());
    return shown;
}
