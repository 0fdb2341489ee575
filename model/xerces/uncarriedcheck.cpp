/*
 * Walks a subtree node by node and stops at the first name or value with a character the given XML
 * version cannot carry. NextNode sets the order, CheckNode picks what is tested for each kind of
 * node, and CheckTexts tests a name before its value. ItemName runs only after a find, so nodes
 * that pass cost no message text.
 */
#include "model/xerces/uncarriedcheck.h"

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNamedNodeMap.hpp>

#include "base/xmlchars.h"

XERCES_CPP_NAMESPACE_USE

namespace {

// A string view must not be built from a null pointer, and the DOM gives null as an element's
// value, so null becomes an empty text.
std::u16string_view TextOf(const XMLCh* text) { return text ? std::u16string_view(text) : std::u16string_view(); }

// The item a message names: the element itself, or the element a text or attribute belongs to.
std::u16string ItemName(const DOMNode* node, const DOMNode* attribute) {
    // For an attribute, node is the element carrying it, since a DOM attribute has no parent: the
    // result reads attribute 'b' of element 'a'.
    const DOMNode* element = node->getNodeType() == DOMNode::ELEMENT_NODE ? node : node->getParentNode();
    std::u16string name = element && element->getNodeType() == DOMNode::ELEMENT_NODE
                              ? u"element '" + std::u16string(TextOf(element->getNodeName())) + u"'"
                              : std::u16string(u"the document");
    if (attribute) {
        name = u"attribute '" + std::u16string(TextOf(attribute->getNodeName())) + u"' of " + name;
    }
    return name;
}

std::optional<std::u16string> CheckTexts(const DOMNode* node, const DOMNode* attribute, bool xml11) {
    const DOMNode* item = attribute ? attribute : node;
    for (const XMLCh* text : {item->getNodeName(), item->getNodeValue()}) {
        if (const auto character = FirstUncarriedCharacter(TextOf(text), xml11)) {
            return ItemName(node, attribute) + u": " + UncarriedCharacterText(*character, xml11);
        }
    }
    return std::nullopt;
}

std::optional<std::u16string> CheckNode(const DOMNode* node, bool xml11) {
    if (node->getNodeType() != DOMNode::ELEMENT_NODE) {
        // Text, comments, processing instructions; other nodes' names are the DOM's own.
        const short type = node->getNodeType();
        const bool checked = type == DOMNode::TEXT_NODE || type == DOMNode::CDATA_SECTION_NODE ||
                             type == DOMNode::COMMENT_NODE || type == DOMNode::PROCESSING_INSTRUCTION_NODE;
        return checked ? CheckTexts(node, nullptr, xml11) : std::nullopt;
    }
    if (auto found = CheckTexts(node, nullptr, xml11)) {
        return found;
    }
    const DOMNamedNodeMap* attributes = node->getAttributes();
    for (XMLSize_t i = 0; attributes && i < attributes->getLength(); ++i) {
        if (auto found = CheckTexts(node, attributes->item(i), xml11)) {
            return found;
        }
    }
    return std::nullopt;
}

// The next node in document order within root's subtree, or null.
const DOMNode* NextNode(const DOMNode* node, const DOMNode* root) {
    if (node->getFirstChild()) {
        return node->getFirstChild();
    }
    // Climbs until a node has a next sibling. Root is tested before its sibling is looked at, so
    // the walk cannot run on into what follows root: in a(b(c), d) with root b, c leads back to b
    // and the answer is null.
    while (node && node != root) {
        if (node->getNextSibling()) {
            return node->getNextSibling();
        }
        node = node->getParentNode();
    }
    return nullptr;
}

}  // namespace

std::optional<std::u16string> FindUncarriedCharacter(const DOMNode* root, bool xml11) {
    for (const DOMNode* node = root; node; node = NextNode(node, root)) {
        if (auto found = CheckNode(node, xml11)) {
            return found;
        }
    }
    return std::nullopt;
}
