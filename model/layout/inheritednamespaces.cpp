#include "model/layout/inheritednamespaces.h"

#include "base/attributeescape.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include <xercesc/dom/DOMAttr.hpp>
#include <xercesc/dom/DOMNamedNodeMap.hpp>

#include "base/xmlchars.h"
#include "model/xmlnames.h"

XERCES_CPP_NAMESPACE_USE

namespace {

constexpr std::u16string_view kXmlns = u"xmlns";

std::u16string_view ViewOf(const XMLCh* text) { return text ? std::u16string_view(text) : std::u16string_view(); }

// The name of the attribute that declares prefix ("" is the default namespace).
std::u16string DeclarationName(std::u16string_view prefix) {
    return prefix.empty() ? std::u16string(kXmlns) : std::u16string(kXmlns) + u":" + std::u16string(prefix);
}

// The declaration of prefix on element: written in its start tag (specified) or given by a
// document type; nullptr when there is none of that kind.
const DOMAttr* DeclarationOn(const DOMElement& element, const std::u16string& name, bool specifiedOnly) {
    const DOMAttr* attribute = element.getAttributeNode(name.c_str());
    return attribute && (!specifiedOnly || attribute->getSpecified()) ? attribute : nullptr;
}

// Collects the prefixes the subtree of root uses without declaring them inside it.
class TFreePrefixes {
public:
    explicit TFreePrefixes(const DOMElement& root) : m_root(root) {}

    void Collect() {
        // One walk finds the prefixes used and those declared inside; only a prefix that is both
        // needs a second look, at each use, at the start tags above it.
        Walk([this](const DOMElement& element) { Note(element); });
        for (const std::u16string& prefix : m_used) {
            if (!Contains(m_declared, prefix)) {
                m_free.push_back(prefix);
            }
        }
        if (m_used.size() == m_free.size()) {
            return;
        }
        m_free.clear();
        Walk([this](const DOMElement& element) {
            ForEachUse(element, [&](std::u16string_view p) { Use(element, p); });
        });
    }
    const std::vector<std::u16string>& Prefixes() const { return m_free; }

private:
    const DOMNode* Next(const DOMNode* node) const {
        if (const DOMNode* child = node->getFirstChild()) {
            return child;
        }
        for (; node && node != &m_root; node = node->getParentNode()) {
            if (const DOMNode* sibling = node->getNextSibling()) {
                return sibling;
            }
        }
        return nullptr;
    }

    // Calls visit for every element of the subtree, those inside entity references too.
    template <typename TVisit>
    void Walk(TVisit visit) const {
        for (const DOMNode* node = &m_root; node; node = Next(node)) {
            if (node->getNodeType() == DOMNode::ELEMENT_NODE) {
                visit(*static_cast<const DOMElement*>(node));
            }
        }
    }

    // Calls use for the prefix of the element's name ("" without one) and of each attribute name
    // that has one; declarations are no use of a prefix.
    template <typename TUse>
    static void ForEachUse(const DOMElement& element, TUse use) {
        const std::u16string_view name = ViewOf(element.getTagName());
        const std::size_t colon = name.find(u':');
        use(colon == std::u16string_view::npos ? std::u16string_view() : name.substr(0, colon));
        const DOMNamedNodeMap* attributes = element.getAttributes();
        for (XMLSize_t i = 0; attributes && i < attributes->getLength(); ++i) {
            const std::u16string_view attribute = ViewOf(attributes->item(i)->getNodeName());
            const std::size_t at = attribute.find(u':');
            if (at != std::u16string_view::npos && !IsNamespaceDeclaration(attribute)) {
                use(attribute.substr(0, at));
            }
        }
    }

    void Note(const DOMElement& element) {
        ForEachUse(element, [this](std::u16string_view prefix) {
            if (prefix != u"xml" && !Contains(m_used, prefix)) {
                m_used.emplace_back(prefix);
            }
        });
        const DOMNamedNodeMap* attributes = element.getAttributes();
        for (XMLSize_t i = 0; attributes && i < attributes->getLength(); ++i) {
            const auto* attribute = static_cast<const DOMAttr*>(attributes->item(i));
            const std::u16string_view name = ViewOf(attribute->getName());
            if (attribute->getSpecified() && IsNamespaceDeclaration(name)) {
                const std::u16string_view prefix = name.size() > kXmlns.size() ? name.substr(kXmlns.size() + 1) : u"";
                if (!Contains(m_declared, prefix)) {
                    m_declared.emplace_back(prefix);
                }
            }
        }
    }

    static bool Contains(const std::vector<std::u16string>& prefixes, std::u16string_view prefix) {
        return std::find(prefixes.begin(), prefixes.end(), prefix) != prefixes.end();
    }

    void Use(const DOMElement& element, std::u16string_view prefix) {
        if (prefix == u"xml" || Contains(m_free, prefix)) {
            return;
        }
        const std::u16string declaration = DeclarationName(prefix);
        for (const DOMNode* node = &element; node; node = node->getParentNode()) {
            if (node->getNodeType() == DOMNode::ELEMENT_NODE &&
                DeclarationOn(*static_cast<const DOMElement*>(node), declaration, true)) {
                return;
            }
            if (node == &m_root) {
                break;
            }
        }
        m_free.emplace_back(prefix);
    }

    const DOMElement& m_root;
    std::vector<std::u16string> m_used;      // in the order of their first use
    std::vector<std::u16string> m_declared;  // by a start tag inside
    std::vector<std::u16string> m_free;
};

// The value of the nearest declaration of prefix from element up, the ones written in element's
// own start tag aside (those are in the text already).
std::optional<std::u16string_view> InheritedValue(const DOMElement& element, std::u16string_view prefix) {
    const std::u16string name = DeclarationName(prefix);
    if (const DOMAttr* defaulted = DeclarationOn(element, name, false)) {
        return ViewOf(defaulted->getValue());
    }
    // Entity references may stand between an element and its parent element.
    for (const DOMNode* node = element.getParentNode(); node; node = node->getParentNode()) {
        if (node->getNodeType() != DOMNode::ELEMENT_NODE) {
            continue;
        }
        if (const DOMAttr* declared = DeclarationOn(*static_cast<const DOMElement*>(node), name, false)) {
            return ViewOf(declared->getValue());
        }
    }
    return std::nullopt;
}

}  // namespace

std::u16string InheritedNamespaceDeclarations(const DOMElement& element) {
    TFreePrefixes free(element);
    free.Collect();
    std::u16string declarations;
    for (const std::u16string& prefix : free.Prefixes()) {
        const std::optional<std::u16string_view> value = InheritedValue(element, prefix);
        // An undeclared default namespace ("") needs no declaration where none is in scope.
        if (value && !(prefix.empty() && value->empty())) {
            declarations +=
                u" " + DeclarationName(prefix) + u"=\"" + EscapedAttributeValue(*value, TAttributeEscaping{}) + u"\"";
        }
    }
    return declarations;
}
