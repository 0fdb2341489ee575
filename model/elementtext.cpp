/*
 * Extracts the text of a node's children and sorts child nodes into content and layout. Both
 * classifiers decide text nodes by the same white space test, so a text node is always exactly one
 * of the two, while an element is neither.
 */
#include "model/elementtext.h"

XERCES_CPP_NAMESPACE_USE

const XMLCh* JoinedChildText(const DOMNode* node, bool textNodesOnly, std::u16string& scratch) {
    // Most nodes have at most one text child: its value is used as it stands, without a copy.
    const XMLCh* single = nullptr;
    bool joined = false;
    for (const DOMNode* child = node->getFirstChild(); child; child = child->getNextSibling()) {
        if (textNodesOnly && child->getNodeType() != DOMNode::TEXT_NODE) {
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
        // The first text is copied only when a second turns up: "a", "", "b" keeps "a" as single,
        // skips the empty one, then builds "ab".
        if (!joined) {
            scratch.assign(single);
            joined = true;
        }
        scratch.append(text);
    }
    // The result is valid only until scratch changes or the DOM text it points to does.
    return joined ? scratch.c_str() : single;
}

bool IsXmlWhiteSpace(std::u16string_view text) {
    return text.find_first_not_of(u" \t\r\n") == std::u16string_view::npos;
}

namespace {

bool IsWhiteSpaceText(const DOMNode* node) {
    const XMLCh* value = node->getNodeValue();
    return IsXmlWhiteSpace(value ? std::u16string_view(value) : std::u16string_view());
}

}  // namespace

bool IsContentNode(const DOMNode* node) {
    switch (node->getNodeType()) {
        case DOMNode::TEXT_NODE:
            return !IsWhiteSpaceText(node);
        // Counts as content even when it holds only white space, unlike a text node.
        case DOMNode::CDATA_SECTION_NODE:
        case DOMNode::ENTITY_REFERENCE_NODE:
            return true;
        default:
            return false;
    }
}

bool IsLayoutNode(const DOMNode* node) {
    switch (node->getNodeType()) {
        case DOMNode::TEXT_NODE:
            return IsWhiteSpaceText(node);
        case DOMNode::COMMENT_NODE:
        case DOMNode::PROCESSING_INSTRUCTION_NODE:
            return true;
        default:
            return false;
    }
}
