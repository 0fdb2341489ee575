#include "model/layout/serializerfilter.h"

#include <algorithm>
#include <string>
#include <vector>

#include <xercesc/dom/DOMAttr.hpp>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMNamedNodeMap.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "base/xmlchars.h"
#include "model/layout/attributeorder.h"
#include "model/layout/taglayout.h"
#include "model/xerces/xmlversion.h"

XERCES_CPP_NAMESPACE_USE

namespace {

std::u16string_view TextOf(const XMLCh* text) { return text ? std::u16string_view(text) : std::u16string_view(); }

// True for a text of an XML 1.1 document that the writer cannot write as it should, and this
// filter can.
bool NeedsReferences(std::u16string_view text) {
    return std::ranges::any_of(text, IsReferenceOnlyInXml11) && !FirstUncarriedCharacter(text, true);
}

// Whether text holds a reference to an entity other than the five XML itself declares.
bool HasEntityReference(std::u16string_view text) {
    for (std::size_t at = text.find(u'&'); at != std::u16string_view::npos; at = text.find(u'&', at + 1)) {
        const std::u16string_view rest = text.substr(at + 1);
        const bool own = rest.starts_with(u"#") || rest.starts_with(u"lt;") || rest.starts_with(u"gt;") ||
                         rest.starts_with(u"amp;") || rest.starts_with(u"quot;") || rest.starts_with(u"apos;");
        if (!own) return true;
    }
    return false;
}

}  // namespace

TSerializerFilter::TSerializerFilter(DOMLSSerializer& serializer, const DOMNode& written, const DOMLSOutput& output,
                                     const TAttributeOrder& order, bool expandEntities)
    : m_serializer(serializer),
      m_pTarget(output.getByteStream()),
      m_encoding(output.getEncoding()),
      m_bExpandEntities(expandEntities) {
    m_pOrder = order.IsEmpty() ? nullptr : &order;
    m_bLayouts = m_pOrder && m_pOrder->HasLayouts();
    m_bXml11 = IsXml11Document(written);
    if ((m_bXml11 || m_pOrder) && m_pTarget && m_encoding) {
        m_serializer.setFilter(this);
        m_bInstalled = true;
    }
}

TSerializerFilter::~TSerializerFilter() {
    if (m_bInstalled) {
        m_serializer.setFilter(nullptr);
    }
}

DOMNodeFilter::FilterAction TSerializerFilter::acceptNode(const DOMNode* node) const {
    if (node->getNodeType() == DOMNode::ATTRIBUTE_NODE && m_pOrder) {
        // The writer asks about an element's attributes one after the other: one look each.
        const DOMElement* element = static_cast<const DOMAttr*>(node)->getOwnerElement();
        if (element != m_pAskedElement) {
            m_pAskedElement = element;
            // Only an element of two attributes or more can hold them in an order of its own; one
            // attribute may have a layout.
            m_bAskedHeld =
                element && (m_bLayouts || element->getAttributes()->getLength() > 1) && m_pOrder->Holds(*element);
        }
        if (m_bAskedHeld) {
            return AcceptOrderedAttribute(*element);
        }
    }
    if (!m_bXml11 || !NeedsReferences(TextOf(node->getNodeValue()))) {
        return FILTER_ACCEPT;
    }
    if (node->getNodeType() == DOMNode::ATTRIBUTE_NODE) {
        WriteAttribute(*node);
    } else {
        WriteEscaped(TextOf(node->getNodeValue()), XMLFormatter::CharEscapes);
    }
    return FILTER_REJECT;
}

DOMNodeFilter::ShowType TSerializerFilter::getWhatToShow() const {
    return m_bXml11 ? SHOW_TEXT | SHOW_ATTRIBUTE : SHOW_ATTRIBUTE;
}

DOMNodeFilter::FilterAction TSerializerFilter::AcceptOrderedAttribute(const DOMElement& element) const {
    if (m_pOrderedElement == &element) {
        return FILTER_REJECT;
    }
    std::vector<DOMAttr*> ordered;
    m_pOrder->Ordered(element, ordered);
    // A value the version cannot carry: the writer writes the element and refuses it.
    const bool uncarried = std::ranges::any_of(ordered, [this](const DOMAttr* attribute) {
        return FirstUncarriedCharacter(TextOf(attribute->getValue()), m_bXml11).has_value();
    });
    if (uncarried) {
        return FILTER_ACCEPT;
    }
    m_pOrderedElement = &element;
    const TTagLayout* layout = m_pOrder->LayoutOf(element);
    bool written = false;
    for (const DOMAttr* attribute : ordered) {
        if (attribute->getSpecified()) {
            WriteAttribute(*attribute, layout);
            written = true;
        }
    }
    if (layout && written) {
        WriteMarkup(layout->closing);
    }
    return FILTER_REJECT;
}

void TSerializerFilter::WriteAttribute(const DOMNode& attribute, const TTagLayout* layout) const {
    const TTagLayout::TAttributeForm* form = layout ? layout->FormOf(attribute.getNodeName()) : nullptr;
    const char16_t quote = form ? form->quote : u'"';
    std::u16string markup(u" ");
    if (form) {
        markup = form->before;
    } else if (layout) {
        markup = layout->NewSeparator();
    }
    markup += TextOf(attribute.getNodeName());
    markup += form ? std::u16string_view(form->equals) : u"=";
    markup += quote;
    WriteMarkup(markup);
    // A value the user left as it was goes back in the file's own text.
    if (form && !form->rawValue.empty() && TextOf(attribute.getNodeValue()) == form->value &&
        !(m_bExpandEntities && HasEntityReference(form->rawValue))) {
        WriteMarkup(form->rawValue + quote);
        return;
    }
    // The parser gives an attribute its value with the entity references replaced: one text, as
    // the writer writes it; between single quotes, a single quote in it becomes a reference.
    WriteEscaped(TextOf(attribute.getNodeValue()),
                 quote == u'\'' ? XMLFormatter::StdEscapes : XMLFormatter::AttrEscapes);
    WriteMarkup(std::u16string_view(&quote, 1));
}

void TSerializerFilter::WriteEscaped(std::u16string_view text, XMLFormatter::EscapeFlags escapes) const {
    const auto writeRun = [&](std::u16string_view run) {
        if (!run.empty()) {
            Formatter().formatBuf(run.data(), run.size(), escapes, XMLFormatter::UnRep_CharRef);
        }
    };
    if (!m_bXml11) {
        writeRun(text);
        return;
    }
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsReferenceOnlyInXml11(text[i])) {
            writeRun(text.substr(runStart, i - runStart));
            WriteMarkup(CharacterReference(text[i]));
            runStart = i + 1;
        }
    }
    writeRun(text.substr(runStart));
}

void TSerializerFilter::WriteMarkup(std::u16string_view text) const {
    Formatter().formatBuf(text.data(), text.size(), XMLFormatter::NoEscapes, XMLFormatter::UnRep_CharRef);
}

XMLFormatter& TSerializerFilter::Formatter() const {
    if (!m_pFormatter) {
        m_pFormatter = std::make_unique<XMLFormatter>(
            m_encoding, m_bXml11 ? XMLUni::fgVersion1_1 : XMLUni::fgVersion1_0, m_pTarget, XMLFormatter::NoEscapes,
            XMLFormatter::UnRep_CharRef, XMLPlatformUtils::fgMemoryManager);
    }
    return *m_pFormatter;
}
