#pragma once

#include <string>

#include <xercesc/dom/DOMNode.hpp>

class TAttributeOrder;

// Writes one node with everything under it as XML text, with the DOM writer at the settings a save
// uses. No XML declaration. By default entity references are written as the text they stand for:
// the text is to be read again away from the document's type declaration (the clipboard).
class TNodeTextWriter {
public:
    enum class EEntityReferences { Expanded, Kept };

    // order is the attribute order of the node's document.
    explicit TNodeTextWriter(const TAttributeOrder& order, EEntityReferences references = EEntityReferences::Expanded)
        : m_order(order), m_references(references) {}

    // XML_OK, or XML_NO_SERIALIZER when no DOM writer could be made or it wrote nothing.
    int Write(const XERCES_CPP_NAMESPACE::DOMNode& node, std::u16string& text);

private:
    const TAttributeOrder& m_order;
    EEntityReferences m_references;
};
