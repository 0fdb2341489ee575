#pragma once

#include <memory>
#include <string_view>

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMLSOutput.hpp>
#include <xercesc/dom/DOMLSSerializer.hpp>
#include <xercesc/dom/DOMLSSerializerFilter.hpp>
#include <xercesc/framework/XMLFormatter.hpp>

class TAttributeOrder;
struct TTagLayout;

// Stands as the DOM writer's filter while it lives, for what the writer cannot write as the
// document needs; the writer asks it about every text node and attribute before it writes one.
// What the filter writes itself goes into the same output, escaped as the writer escapes it, and
// the writer is told to leave the node out; the writer writes everything else as it always does.
// - Attributes in their order (model/layout/attributeorder.h): at the first attribute of an element
//   whose attributes stand in an order of their own, it writes all of them (those the user or the
//   file gave; defaults from a DTD stay unwritten) in that order, and in the layout of the file's
//   tag where it had one of its own (model/layout/taglayout.h).
// - XML 1.1: a text or attribute value holding characters that XML 1.1 carries only as character
//   references (IsReferenceOnlyInXml11 in base/xmlchars.h) it writes with those characters as
//   references ("&#x1;"): the writer refuses the restricted ones and would write the line ends as
//   they are, which a reader turns into line feeds.
// Texts holding a character that the document's version cannot carry at all are left to the
// writer, which refuses them (and the save says why); so is an element that holds one in an
// attribute value.
class TSerializerFilter : private XERCES_CPP_NAMESPACE::DOMLSSerializerFilter {
public:
    // serializer is about to write written, the document or a node in it other than an attribute,
    // into output, whose byte stream and encoding are set; order is the document's attribute order.
    // With expandEntities, the writer replaces entity references by their text, and so does the
    // filter in the values it writes in the file's own text.
    TSerializerFilter(XERCES_CPP_NAMESPACE::DOMLSSerializer& serializer, const XERCES_CPP_NAMESPACE::DOMNode& written,
                      const XERCES_CPP_NAMESPACE::DOMLSOutput& output, const TAttributeOrder& order,
                      bool expandEntities = false);
    ~TSerializerFilter() override;
    TSerializerFilter(const TSerializerFilter&) = delete;
    TSerializerFilter& operator=(const TSerializerFilter&) = delete;

private:
    FilterAction acceptNode(const XERCES_CPP_NAMESPACE::DOMNode* node) const override;
    ShowType getWhatToShow() const override;

    // An attribute of an element whose attributes have an order of their own: all of them, at
    // the first one asked about.
    FilterAction AcceptOrderedAttribute(const XERCES_CPP_NAMESPACE::DOMElement& element) const;
    // ' name="value"', as the writer writes an attribute of an element, or in the layout of the
    // file's tag.
    void WriteAttribute(const XERCES_CPP_NAMESPACE::DOMNode& attribute, const TTagLayout* layout = nullptr) const;
    // text with the writer's escapes of the given kind, in XML 1.1 the reference-only characters
    // as references.
    void WriteEscaped(std::u16string_view text, XERCES_CPP_NAMESPACE::XMLFormatter::EscapeFlags escapes) const;
    // text as it stands: markup.
    void WriteMarkup(std::u16string_view text) const;
    XERCES_CPP_NAMESPACE::XMLFormatter& Formatter() const;

    XERCES_CPP_NAMESPACE::DOMLSSerializer& m_serializer;
    XERCES_CPP_NAMESPACE::XMLFormatTarget* m_pTarget;
    const XMLCh* m_encoding;
    const TAttributeOrder* m_pOrder = nullptr;
    bool m_bXml11 = false;
    bool m_bExpandEntities = false;
    // Whether any tag of the document has a layout of its own.
    bool m_bLayouts = false;
    bool m_bInstalled = false;
    // The element whose attributes were written last; the writer's calls for its other
    // attributes are answered without writing.
    mutable const XERCES_CPP_NAMESPACE::DOMElement* m_pOrderedElement = nullptr;
    // The element the writer asked about last, and whether its attributes have an order of their own.
    mutable const XERCES_CPP_NAMESPACE::DOMElement* m_pAskedElement = nullptr;
    mutable bool m_bAskedHeld = false;
    // Made at the first text written, in the output's encoding.
    mutable std::unique_ptr<XERCES_CPP_NAMESPACE::XMLFormatter> m_pFormatter;
};
