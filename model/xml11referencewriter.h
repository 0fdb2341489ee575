#pragma once

#include <memory>
#include <string_view>

#include <xercesc/dom/DOMLSOutput.hpp>
#include <xercesc/dom/DOMLSSerializer.hpp>
#include <xercesc/dom/DOMLSSerializerFilter.hpp>
#include <xercesc/framework/XMLFormatter.hpp>

// Lets the DOM writer write an XML 1.1 document whose text or attribute values hold characters
// that XML 1.1 carries only as character references (IsReferenceOnlyInXml11 in model/xmlchars.h):
// the writer refuses the restricted ones and would write the line ends as they are, which a reader
// turns into line feeds. While it lives it stands as the writer's filter, which the writer asks
// about every text node and attribute before it writes one. A text or attribute that holds such a
// character it writes itself, into the same output, escaped as the writer escapes it and with
// those characters as references ("&#x1;"), and tells the writer to leave it out; the writer
// writes everything else as it always does. It leaves to the writer the documents of other
// versions, and texts holding a character that XML 1.1 cannot carry at all (the writer refuses
// them, and the save says why).
class TXml11ReferenceWriter : private XERCES_CPP_NAMESPACE::DOMLSSerializerFilter {
public:
    // serializer is about to write written, the document or a node in it other than an attribute,
    // into output, whose byte stream and encoding are set.
    TXml11ReferenceWriter(XERCES_CPP_NAMESPACE::DOMLSSerializer& serializer,
                          const XERCES_CPP_NAMESPACE::DOMNode& written,
                          const XERCES_CPP_NAMESPACE::DOMLSOutput& output);
    ~TXml11ReferenceWriter() override;
    TXml11ReferenceWriter(const TXml11ReferenceWriter&) = delete;
    TXml11ReferenceWriter& operator=(const TXml11ReferenceWriter&) = delete;

private:
    FilterAction acceptNode(const XERCES_CPP_NAMESPACE::DOMNode* node) const override;
    ShowType getWhatToShow() const override;

    // ' name="value"', as the writer writes an attribute of an element.
    void WriteAttribute(const XERCES_CPP_NAMESPACE::DOMNode& attribute) const;
    // text with the writer's escapes of the given kind, the reference-only characters as references.
    void WriteEscaped(std::u16string_view text, XERCES_CPP_NAMESPACE::XMLFormatter::EscapeFlags escapes) const;
    // text as it stands: markup.
    void WriteMarkup(std::u16string_view text) const;
    XERCES_CPP_NAMESPACE::XMLFormatter& Formatter() const;

    XERCES_CPP_NAMESPACE::DOMLSSerializer& m_serializer;
    XERCES_CPP_NAMESPACE::XMLFormatTarget* m_pTarget;
    const XMLCh* m_encoding;
    bool m_bInstalled = false;
    // Made at the first text written, in the output's encoding.
    mutable std::unique_ptr<XERCES_CPP_NAMESPACE::XMLFormatter> m_pFormatter;
};
