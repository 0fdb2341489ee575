/*
 * Reads the joined text of an element or attribute from the DOM. Both readers empty the output
 * before their checks, so an early false leaves no old value behind.
 */
#include "model/nodevalue.h"

#include <xercesc/dom/DOMAttr.hpp>
#include <xercesc/dom/DOMElement.hpp>

#include "model/layout/elementtext.h"
#include "model/xerces/xercesguard.h"

XERCES_CPP_NAMESPACE_USE

namespace {

// A null text becomes an empty value and still counts as read: the result is true either way.
bool ReadJoinedText(const DOMNode* node, std::u16string& value) {
    std::u16string scratch;
    const XMLCh* text = JoinedChildText(node, true, scratch);
    value = text ? text : u"";
    return true;
}

}  // namespace

bool ReadElementValue(const DOMNode* element, std::u16string& value) {
    value.clear();
    return element && CallGuarded(false, [&] { return ReadJoinedText(element, value); });
}

bool ReadAttributeValue(const DOMNode* element, std::u16string_view name, std::u16string& value) {
    value.clear();
    // The static_cast below is defined for elements only.
    if (!element || element->getNodeType() != DOMNode::ELEMENT_NODE) {
        return false;
    }
    return CallGuarded(false, [&] {
        const DOMAttr* attribute =
            static_cast<const DOMElement*>(element)->getAttributeNode(std::u16string(name).c_str());
        return attribute && ReadJoinedText(attribute, value);
    });
}
