// TXMLParserXerces: XML text of one element, and text that is not a document read into it (the
// clipboard's).
#include <algorithm>
#include <memory>
#include <new>

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNamedNodeMap.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "model/fragmentdomparser.h"
#include "model/fragmenttext.h"
#include "model/loadrefusal.h"
#include "model/nodetextwriter.h"
#include "model/xmlfragment.h"
#include "model/xmlparserxerces.h"

XERCES_CPP_NAMESPACE_USE

namespace {

constexpr XMLCh kClipboardId[] = u"clipboard";

bool IsBlankText(const XMLCh* text) {
    for (; text && *text; ++text) {
        if (*text != u' ' && *text != u'\t' && *text != u'\r' && *text != u'\n') {
            return false;
        }
    }
    return true;
}

// The deepest element nesting below and with element (1 for an element without child elements),
// walked without recursion.
unsigned ElementDepth(const DOMNode* element) {
    unsigned deepest = 0;
    unsigned depth = 1;
    const DOMNode* node = element;
    while (node) {
        deepest = std::max(deepest, depth);
        if (const DOMNode* child = node->getFirstChild()) {
            node = child;
            depth += child->getNodeType() == DOMNode::ELEMENT_NODE ? 1 : 0;
            continue;
        }
        while (node != element && !node->getNextSibling()) {
            depth -= node->getNodeType() == DOMNode::ELEMENT_NODE ? 1 : 0;
            node = node->getParentNode();
        }
        if (node == element) {
            break;
        }
        depth -= node->getNodeType() == DOMNode::ELEMENT_NODE ? 1 : 0;
        node = node->getNextSibling();
        depth += node->getNodeType() == DOMNode::ELEMENT_NODE ? 1 : 0;
    }
    return deepest;
}

void Refuse(TXMLFragment& fragment, std::u16string reason) {
    fragment.line = 0;
    fragment.column = 0;
    fragment.reason = std::move(reason);
}

}  // namespace

int TXMLParserXerces::GetNodeText(TXMLNode* node, std::u16string& text) {
    DOMNode* bound = node ? node->GetDOMNode() : nullptr;
    if (!bound) {
        return XML_NOT_ATTACHED;
    }
    if (bound->getNodeType() != DOMNode::ELEMENT_NODE) {
        return XML_NOT_ELEMENT;
    }
    return TNodeTextWriter().Write(*bound, text);
}

int TXMLParserXerces::ParseFragment(std::u16string_view text, TXMLFragment& fragment) {
    fragment = TXMLFragment();
    if (!m_pDocument) {
        return XML_NO_DOCUMENT;
    }
    const TFragmentText prepared(text);
    fragment.kind = prepared.Kind();
    if (prepared.IsBlank()) {
        Refuse(fragment, u"the text holds no XML");
        return XML_NOT_WELL_FORMED;
    }
    std::unique_ptr<TFragmentDOMParser> parser;
    int result = XML_OK;
    try {
        parser = std::make_unique<TFragmentDOMParser>();
        result = ReadFragment(*parser, prepared.Document(), fragment);
    } catch (const TLoadRefusal& refusal) {
        result = refusal.m_nCode;
    } catch (const std::bad_alloc&) {
        result = XML_OUT_OF_MEMORY;
    } catch (...) {
        result = XML_NOT_WELL_FORMED;
    }
    if (result != XML_OK) {
        DescribeRefusal(result, parser.get(), prepared, fragment);
    }
    return result;
}

int TXMLParserXerces::ReadFragment(TFragmentDOMParser& parser, const std::u16string& document, TXMLFragment& fragment) {
    parser.SetInputSize(document.size() * sizeof(char16_t));
    // The text is decoded already: the parser reads its UTF-16 code units as they lie in memory,
    // little-endian on the machines the editor runs on.
    MemBufInputSource source(reinterpret_cast<const XMLByte*>(document.data()), document.size() * sizeof(char16_t),
                             kClipboardId);
    source.setEncoding(XMLUni::fgUTF16LEncodingString);
    TAttributeOrder order;
    parser.SetAttributeOrder(&order);
    parser.Parse(source);
    parser.SetAttributeOrder(nullptr);
    if (const int refusal = parser.Refusal(); refusal != XML_OK) {
        return refusal;
    }
    DOMDocument* parsed = parser.getDocument();
    DOMElement* wrapper = parsed ? parsed->getDocumentElement() : nullptr;
    if (!wrapper) {
        return XML_NOT_WELL_FORMED;
    }
    return fragment.kind == TXMLFragment::EKind::Elements ? ImportElements(*wrapper, order, fragment)
                                                          : ReadAttributes(*wrapper, order, fragment);
}

int TXMLParserXerces::ImportElements(DOMElement& wrapper, const TAttributeOrder& order, TXMLFragment& fragment) {
    for (DOMNode* child = wrapper.getFirstChild(); child; child = child->getNextSibling()) {
        const short type = child->getNodeType();
        if ((type == DOMNode::TEXT_NODE || type == DOMNode::CDATA_SECTION_NODE) &&
            !IsBlankText(child->getNodeValue())) {
            Refuse(fragment, u"there is text outside the elements");
            return XML_NOT_WELL_FORMED;
        }
        if (type == DOMNode::ELEMENT_NODE) {
            fragment.depth = std::max(fragment.depth, ElementDepth(child));
        }
    }
    if (fragment.depth == 0) {
        Refuse(fragment, u"the text holds no element");
        return XML_NOT_WELL_FORMED;
    }
    for (DOMNode* child = wrapper.getFirstChild(); child; child = child->getNextSibling()) {
        if (child->getNodeType() == DOMNode::ELEMENT_NODE) {
            auto handle = std::make_unique<TXMLNode>();
            DOMNode* imported = m_pDocument->importNode(child, true);
            m_attributeOrder.CopyFrom(order, *child, *imported);
            FillNode(imported, handle.get());
            fragment.elements.push_back(std::move(handle));
        }
    }
    return XML_OK;
}

int TXMLParserXerces::ReadAttributes(DOMElement& wrapper, const TAttributeOrder& order, TXMLFragment& fragment) {
    std::vector<DOMAttr*> attributes;
    order.Ordered(wrapper, attributes);
    if (attributes.empty()) {
        Refuse(fragment, u"the text holds no element and no name=\"value\" pair");
        return XML_NOT_WELL_FORMED;
    }
    for (const DOMAttr* attribute : attributes) {
        fragment.attributes.push_back({attribute->getNodeName(), attribute->getNodeValue()});
    }
    return XML_OK;
}

void TXMLParserXerces::DescribeRefusal(int code, const TFragmentDOMParser* parser, const TFragmentText& prepared,
                                       TXMLFragment& fragment) {
    fragment.elements.clear();
    fragment.attributes.clear();
    if (!fragment.reason.empty()) {
        return;
    }
    if (parser && parser->Line() != 0) {
        fragment.line = parser->Line();
        fragment.column = parser->Column();
        prepared.MapPlace(fragment.line, fragment.column);
    }
    const bool parserWords = code == XML_NOT_WELL_FORMED && parser && !parser->Reason().empty();
    fragment.reason = parserWords ? parser->Reason() : std::u16string(XMLResultText(code));
}
