/*
 * Writes selected text nodes and attributes of an XML 1.1 document in the serializer's place. The
 * constructor hooks the object in as the serializer's filter, acceptNode then decides node by node
 * during the write, and the destructor unhooks it, so the object must live until the write is
 * over. Its own formatter sends to the same byte stream as the serializer, which puts the replaced
 * text where the serializer would have written it.
 */
#include "model/xml11referencewriter.h"

#include <algorithm>
#include <string>

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "model/xmlchars.h"
#include "model/xmlversion.h"

XERCES_CPP_NAMESPACE_USE

namespace {

std::u16string_view TextOf(const XMLCh* text) { return text ? std::u16string_view(text) : std::u16string_view(); }

// True for a text the writer cannot write as it should, and this writer can.
bool NeedsReferences(std::u16string_view text) {
    // Text holding both U+0001 and U+FFFF gives false: references could not save it, so the
    // serializer gets to refuse it.
    return std::ranges::any_of(text, IsReferenceOnlyInXml11) && !FirstUncarriedCharacter(text, true);
}

}  // namespace

TXml11ReferenceWriter::TXml11ReferenceWriter(DOMLSSerializer& serializer, const DOMNode& written,
                                             const DOMLSOutput& output)
    : m_serializer(serializer), m_pTarget(output.getByteStream()), m_encoding(output.getEncoding()) {
    // Without a byte stream or an encoding there is nothing to write into, and the serializer
    // keeps the filter it has.
    if (IsXml11Document(written) && m_pTarget && m_encoding) {
        m_serializer.setFilter(this);
        m_bInstalled = true;
    }
}

TXml11ReferenceWriter::~TXml11ReferenceWriter() {
    if (m_bInstalled) {
        m_serializer.setFilter(nullptr);
    }
}

DOMNodeFilter::FilterAction TXml11ReferenceWriter::acceptNode(const DOMNode* node) const {
    if (!NeedsReferences(TextOf(node->getNodeValue()))) {
        return FILTER_ACCEPT;
    }
    if (node->getNodeType() == DOMNode::ATTRIBUTE_NODE) {
        WriteAttribute(*node);
    } else {
        WriteEscaped(TextOf(node->getNodeValue()), XMLFormatter::CharEscapes);
    }
    // The node is already in the output; accepting it would write it twice.
    return FILTER_REJECT;
}

DOMNodeFilter::ShowType TXml11ReferenceWriter::getWhatToShow() const { return SHOW_TEXT | SHOW_ATTRIBUTE; }

void TXml11ReferenceWriter::WriteAttribute(const DOMNode& attribute) const {
    // The parser gives an attribute its value with the entity references replaced: one text, as
    // the writer writes it.
    WriteMarkup(u" " + std::u16string(TextOf(attribute.getNodeName())) + u"=\"");
    // The attribute escapes cover the double quote, which would otherwise end the value early.
    WriteEscaped(TextOf(attribute.getNodeValue()), XMLFormatter::AttrEscapes);
    WriteMarkup(u"\"");
}

void TXml11ReferenceWriter::WriteEscaped(std::u16string_view text, XMLFormatter::EscapeFlags escapes) const {
    const auto writeRun = [&](std::u16string_view run) {
        if (!run.empty()) {
            Formatter().formatBuf(run.data(), run.size(), escapes, XMLFormatter::UnRep_CharRef);
        }
    };
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Testing single code units is enough, as no surrogate is reference-only and pairs stay
        // whole within a run. For "a", U+0001, "b" the output is "a", "&#x1;", "b"; the reference
        // goes out as markup so that its ampersand is not escaped.
        if (IsReferenceOnlyInXml11(text[i])) {
            writeRun(text.substr(runStart, i - runStart));
            WriteMarkup(CharacterReference(text[i]));
            runStart = i + 1;
        }
    }
    writeRun(text.substr(runStart));
}

void TXml11ReferenceWriter::WriteMarkup(std::u16string_view text) const {
    Formatter().formatBuf(text.data(), text.size(), XMLFormatter::NoEscapes, XMLFormatter::UnRep_CharRef);
}

XMLFormatter& TXml11ReferenceWriter::Formatter() const {
    // One formatter serves the whole write; the target and encoding it is given are borrowed from
    // the output.
    if (!m_pFormatter) {
        m_pFormatter =
            std::make_unique<XMLFormatter>(m_encoding, XMLUni::fgVersion1_1, m_pTarget, XMLFormatter::NoEscapes,
                                           XMLFormatter::UnRep_CharRef, XMLPlatformUtils::fgMemoryManager);
    }
    return *m_pFormatter;
}
