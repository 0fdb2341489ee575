#include "model/layout/elementtext.h"

#include <xercesc/dom/DOMElement.hpp>

XERCES_CPP_NAMESPACE_USE

namespace {

// The text an entity reference stands for: the character data under it, in order.
void AppendEntityText(const DOMNode* reference, std::u16string& text) {
    for (const DOMNode* child = reference->getFirstChild(); child; child = child->getNextSibling()) {
        const short type = child->getNodeType();
        if (type == DOMNode::TEXT_NODE || type == DOMNode::CDATA_SECTION_NODE) {
            text += child->getNodeValue() ? child->getNodeValue() : u"";
        } else if (type == DOMNode::ENTITY_REFERENCE_NODE) {
            AppendEntityText(child, text);
        }
    }
}

}  // namespace

const XMLCh* JoinedChildText(const DOMNode* node, bool textNodesOnly, std::u16string& scratch) {
    // Most nodes have at most one text child: its value is used as it stands, without a copy.
    const XMLCh* single = nullptr;
    bool joined = false;
    std::u16string entityText;
    // Among child elements, white space only is their indentation, not the element's value.
    const bool indented = textNodesOnly && node->getNodeType() == DOMNode::ELEMENT_NODE &&
                          static_cast<const DOMElement*>(node)->getFirstElementChild() != nullptr;
    for (const DOMNode* child = node->getFirstChild(); child; child = child->getNextSibling()) {
        const short type = child->getNodeType();
        const bool entity = textNodesOnly && type == DOMNode::ENTITY_REFERENCE_NODE;
        if (indented && type == DOMNode::TEXT_NODE && IsLayoutNode(child)) {
            continue;
        }
        if (entity) {
            entityText.clear();
            AppendEntityText(child, entityText);
        } else if (textNodesOnly && type != DOMNode::TEXT_NODE && type != DOMNode::CDATA_SECTION_NODE) {
            continue;
        }
        const XMLCh* text = entity ? entityText.c_str() : child->getNodeValue();
        if (!text || !*text) {
            continue;
        }
        // An entity's text lives here only for the turn: it goes into scratch at once, and so
        // does everything after it.
        if (!single && !entity && !joined) {
            single = text;
            continue;
        }
        if (!joined) {
            scratch.assign(single ? single : u"");
            joined = true;
        }
        scratch.append(text);
    }
    return joined ? scratch.c_str() : single;
}

std::u16string ContentTextOf(const DOMNode* node) {
    std::u16string text;
    for (const DOMNode* child = node->getFirstChild(); child; child = child->getNextSibling()) {
        const short type = child->getNodeType();
        if (type == DOMNode::ENTITY_REFERENCE_NODE) {
            AppendEntityText(child, text);
        } else if ((type == DOMNode::TEXT_NODE && !IsLayoutNode(child)) || type == DOMNode::CDATA_SECTION_NODE) {
            text += child->getNodeValue() ? child->getNodeValue() : u"";
        }
    }
    return text;
}

bool IsXmlWhiteSpace(std::u16string_view text) {
    return text.find_first_not_of(u" \t\r\n") == std::u16string_view::npos;
}

namespace {

// Walks the value once and stops at its first other character: the fill asks this of every text
// node between child elements, so the length is not measured first.
bool IsWhiteSpaceText(const DOMNode* node) {
    const XMLCh* value = node->getNodeValue();
    if (!value) {
        return true;
    }
    for (; *value; ++value) {
        if (*value != u' ' && *value != u'\t' && *value != u'\r' && *value != u'\n') {
            return false;
        }
    }
    return true;
}

}  // namespace

bool IsContentNode(const DOMNode* node) {
    switch (node->getNodeType()) {
        case DOMNode::TEXT_NODE:
            return !IsWhiteSpaceText(node);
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
