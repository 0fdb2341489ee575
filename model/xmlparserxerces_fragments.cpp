// TXMLParserXerces: XML text of one element, and text that is not a document read into it (the
// clipboard's).
#include <algorithm>
#include <memory>
#include <new>

#include <xercesc/dom/DOMAttr.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNamedNodeMap.hpp>
#include <xercesc/dom/DOMText.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "model/layout/fragmenttext.h"
#include "model/layout/inheritednamespaces.h"
#include "model/layout/nodetextwriter.h"
#include "model/xerces/fragmentdomparser.h"
#include "model/xerces/loadrefusal.h"
#include "model/xerces/xmlparserxerces_handles.h"
#include "model/xmlfragment.h"
#include "model/xmlparserxerces.h"

// Turns an element into XML text and reads text back into nodes or attributes for the current
// document. ParseFragment wraps the text in a TFragmentText, has ReadFragment parse it with a
// parser of its own, and passes the wrapper element to ImportElements or ReadAttributes, depending
// on the fragment's kind. Imported nodes are copies owned by m_pDocument but attached nowhere; the
// caller places them. IndentLikeChildrenOf can give such a detached element a line break and
// indentation through m_detachedRuns. A failure on the way ends in DescribeRefusal, which empties
// the results and leaves a reason.
XERCES_CPP_NAMESPACE_USE

namespace {

constexpr XMLCh kClipboardId[] = u"clipboard";

// Only the four white space characters of XML count as blank; null and empty text are blank too.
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
    // Only steps into or out of an element change depth, so text and comments count for nothing.
    // For a holding b and c, with d inside c, depth goes 1, 2, 2, 3 and the answer is 3.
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
        // Climbs until a node has a next sibling. Stopping at element keeps the walk out of that
        // element's own siblings.
        while (node != element && !node->getNextSibling()) {
            depth -= node->getNodeType() == DOMNode::ELEMENT_NODE ? 1 : 0;
            node = node->getParentNode();
        }
        if (node == element) {
            break;
        }
        // Leaving one sibling and entering the next are counted apart, since either of them may be
        // a node other than an element.
        depth -= node->getNodeType() == DOMNode::ELEMENT_NODE ? 1 : 0;
        node = node->getNextSibling();
        depth += node->getNodeType() == DOMNode::ELEMENT_NODE ? 1 : 0;
    }
    return deepest;
}

// The attributes that a document type of the text gave element without its start tag writing
// them: the DOM's import leaves them behind, and the text meant the element to have them.
void WriteDefaultedAttributes(const DOMNode& element, DOMNode& imported) {
    const DOMNode* from = &element;
    DOMNode* to = &imported;
    while (from) {
        if (const DOMNamedNodeMap* attributes = from->getAttributes()) {
            auto* target = static_cast<DOMElement*>(to);
            for (XMLSize_t i = 0; i < attributes->getLength(); ++i) {
                const auto* attribute = static_cast<const DOMAttr*>(attributes->item(i));
                const DOMAttr* written = target->getAttributeNode(attribute->getName());
                // An attribute the copy already has as a written one is kept. Setting the value
                // makes it a specified attribute in the copy, so it no longer depends on the
                // document type it came from.
                if (!attribute->getSpecified() && (!written || !written->getSpecified())) {
                    target->setAttribute(attribute->getName(), attribute->getValue());
                }
            }
        }
        // Both subtrees are walked in step, child elements only.
        if (const DOMElement* child = static_cast<const DOMElement*>(from)->getFirstElementChild()) {
            from = child;
            // This relies on imported being a deep copy of element: with the same child elements
            // in the same order, the two pointers always stand at matching places.
            to = static_cast<DOMElement*>(to)->getFirstElementChild();
            continue;
        }
        while (from != &element && !static_cast<const DOMElement*>(from)->getNextElementSibling()) {
            from = from->getParentNode();
            to = to->getParentNode();
        }
        if (from == &element) {
            break;
        }
        from = static_cast<const DOMElement*>(from)->getNextElementSibling();
        to = static_cast<DOMElement*>(to)->getNextElementSibling();
    }
}

// Puts the namespace declarations the element's text needs from above it into its start tag,
// just after the element's name.
void AddInheritedDeclarations(const DOMElement& element, std::u16string& text) {
    const std::u16string declarations = InheritedNamespaceDeclarations(element);
    const std::u16string_view name(element.getTagName());
    // The text must start with the tag name, and the size test keeps the index and substr within
    // bounds. Any other text is left unchanged.
    if (declarations.empty() || text.size() <= name.size() || text[0] != u'<' ||
        std::u16string_view(text).substr(1, name.size()) != name) {
        return;
    }
    // For an element p:a the position is 4, right behind "<p:a". Nothing is added around the
    // declarations, so they have to bring their own leading space.
    text.insert(1 + name.size(), declarations);
}

// The line break and indentation before parent's last child element that stands on a line of its
// own; empty when none does.
std::u16string ChildIndentation(const DOMElement& parent) {
    // Searches from the last child backwards, so the newest neighbour with a line of its own sets
    // the pattern. A child that directly follows another element or non-blank text is passed over.
    for (const DOMElement* child = parent.getLastElementChild(); child; child = child->getPreviousElementSibling()) {
        const DOMNode* before = child->getPreviousSibling();
        if (!before || before->getNodeType() != DOMNode::TEXT_NODE || !IsBlankText(before->getNodeValue())) {
            continue;
        }
        const std::u16string_view space(before->getNodeValue());
        // Only what follows the last line break counts: two line breaks and a tab give one line
        // break and a tab, so blank lines between children are not repeated.
        const std::size_t lineBreak = space.find_last_of(u"\r\n");
        if (lineBreak != std::u16string_view::npos) {
            return u"\n" + std::u16string(space.substr(lineBreak + 1));
        }
    }
    return {};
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
    const int result = TNodeTextWriter(m_attributeOrder).Write(*bound, text);
    // The writer sees the element alone, so prefixes declared on its ancestors are added
    // afterwards, and only to text that was written successfully.
    if (result == XML_OK) {
        AddInheritedDeclarations(*static_cast<DOMElement*>(bound), text);
    }
    return result;
}

int TXMLParserXerces::IndentLikeChildrenOf(TXMLNode* detached, TXMLNode* parent) {
    if (!detached || !detached->GetDOMNode() || !parent || !parent->GetDOMNode()) {
        return XML_NOT_ATTACHED;
    }
    DOMElement* element = ElementOf(detached);
    const DOMElement* parentElement = ElementOf(parent);
    if (!element || !parentElement) {
        return XML_NOT_ELEMENT;
    }
    // An element in the tree already has its surroundings, and one with a recorded run keeps that
    // run, so neither gets new indentation.
    if (element->getParentNode() || m_detachedRuns.count(element) != 0) {
        return XML_OK;
    }
    const std::u16string indentation = ChildIndentation(*parentElement);
    if (!indentation.empty()) {
        // The text node belongs to the document but stays unattached; the map entry is what links
        // it to the element.
        m_detachedRuns[element] = {static_cast<DOMNode*>(m_pDocument->createTextNode(indentation.c_str()))};
    }
    return XML_OK;
}

bool TXMLParserXerces::RefreshNode(TXMLNode* node) {
    if (!node || !node->GetDOMNode()) {
        return false;
    }
    // The handle serves as both source and target: its name, type and value are read again from
    // the node it is bound to.
    FillNode(node->GetDOMNode(), node);
    return true;
}

int TXMLParserXerces::ParseFragment(std::u16string_view text, TXMLFragment& fragment) {
    // The fragment carries one input, bAllNodes, which has to survive the reset of results left
    // from an earlier call.
    const bool bAllNodes = fragment.bAllNodes;
    fragment = TXMLFragment();
    fragment.bAllNodes = bAllNodes;
    if (!m_pDocument) {
        return XML_NO_DOCUMENT;
    }
    // A document with a document type declaration keeps references no declaration read defines.
    const TFragmentText prepared(text, m_bXML11, m_pDocument->getDoctype() != nullptr);
    // Set before parsing, because ReadFragment chooses by it how to read the wrapper.
    fragment.kind = prepared.Kind();
    if (prepared.IsBlank()) {
        Refuse(fragment, std::u16string(TFragmentText::kNothingToPaste));
        return XML_NOT_WELL_FORMED;
    }
    // Declared outside the try block so that DescribeRefusal can still ask it for the place of an
    // error. It stays null if creating it failed.
    std::unique_ptr<TFragmentDOMParser> parser;
    int result = XML_OK;
    try {
        parser = std::make_unique<TFragmentDOMParser>();
        result = ReadFragment(*parser, prepared.Document(), fragment);
    } catch (const TLoadRefusal& refusal) {
        // A refusal thrown during the parse brings its own result code; the handlers below cover
        // lack of memory and everything else.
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
    // The size is given in bytes: 50 code units are 100.
    parser.SetInputSize(document.size() * sizeof(char16_t));
    // The text is decoded already: the parser reads its UTF-16 code units as they lie in memory,
    // little-endian on the machines the editor runs on.
    MemBufInputSource source(reinterpret_cast<const XMLByte*>(document.data()), document.size() * sizeof(char16_t),
                             kClipboardId);
    // Names the encoding outright, so the parser need not detect it from the first bytes.
    source.setEncoding(XMLUni::fgUTF16LEncodingString);
    TAttributeOrder order;
    parser.SetAttributeOrder(&order);
    parser.Parse(source);
    // order lives only in this call, so the parser gives up its pointer to it once the parse has
    // returned.
    parser.SetAttributeOrder(nullptr);
    // What the text names outside itself refuses it before anything else: none of it was read.
    if (!parser.ExternalReason().empty()) {
        Refuse(fragment, parser.ExternalReason());
        return XML_UNREAD_ENTITY;
    }
    if (const int refusal = parser.Refusal(); refusal != XML_OK) {
        return refusal;
    }
    // The parsed document stays the parser's own and goes with it, which is why nodes have to be
    // imported to outlast ParseFragment.
    DOMDocument* parsed = parser.getDocument();
    DOMElement* wrapper = parsed ? parsed->getDocumentElement() : nullptr;
    if (!wrapper) {
        return XML_NOT_WELL_FORMED;
    }
    return fragment.kind == TXMLFragment::EKind::Elements ? ImportElements(*wrapper, order, fragment)
                                                          : ReadAttributes(*wrapper, order, fragment);
}

int TXMLParserXerces::ImportElements(DOMElement& wrapper, const TAttributeOrder& order, TXMLFragment& fragment) {
    // The nodes other than elements taken with them, in a tree that shows every kind of node.
    const auto isShownNode = [&fragment](const DOMNode* node) {
        const short type = node->getNodeType();
        return fragment.bAllNodes && ((type == DOMNode::TEXT_NODE && !IsBlankText(node->getNodeValue())) ||
                                      type == DOMNode::CDATA_SECTION_NODE || type == DOMNode::COMMENT_NODE ||
                                      type == DOMNode::PROCESSING_INSTRUCTION_NODE);
    };
    // The first pass only checks and measures, so text refused here has put no nodes into the
    // document.
    for (DOMNode* child = wrapper.getFirstChild(); child; child = child->getNextSibling()) {
        const short type = child->getNodeType();
        // Blank text between elements is ignored. Other text is refused unless all nodes are
        // wanted; comments and processing instructions are then just left out.
        if ((type == DOMNode::TEXT_NODE || type == DOMNode::CDATA_SECTION_NODE) &&
            !IsBlankText(child->getNodeValue()) && !fragment.bAllNodes) {
            Refuse(fragment, u"there is text outside the elements");
            return XML_NOT_WELL_FORMED;
        }
        if (type == DOMNode::ELEMENT_NODE) {
            // The deepest node decides: an element with one child element beside an empty one
            // gives max(2, 1) = 2.
            fragment.depth = std::max(fragment.depth, ElementDepth(child));
        } else if (isShownNode(child)) {
            fragment.depth = std::max(fragment.depth, 1u);
        }
    }
    // Depth is still 0 only when the pass met neither an element nor another node to take.
    if (fragment.depth == 0) {
        Refuse(fragment, std::u16string(TFragmentText::kNothingToPaste));
        return XML_NOT_WELL_FORMED;
    }
    for (DOMNode* child = wrapper.getFirstChild(); child; child = child->getNextSibling()) {
        if (child->getNodeType() == DOMNode::ELEMENT_NODE) {
            auto handle = std::make_unique<TXMLNode>();
            // importNode with true copies the whole subtree into this document and leaves the copy
            // without a parent.
            DOMNode* imported = m_pDocument->importNode(child, true);
            WriteDefaultedAttributes(*child, *imported);
            // The order noted during the parse belongs to the parser's nodes, so it is carried
            // over to the copies before that record goes away.
            m_attributeOrder.CopyFrom(order, *child, *imported);
            // Filled last, so the handle describes the finished copy.
            FillNode(imported, handle.get());
            fragment.elements.push_back(std::move(handle));
        } else if (isShownNode(child)) {
            auto handle = std::make_unique<TXMLNode>();
            FillNode(m_pDocument->importNode(child, true), handle.get());
            fragment.elements.push_back(std::move(handle));
        }
    }
    return XML_OK;
}

int TXMLParserXerces::ReadAttributes(DOMElement& wrapper, const TAttributeOrder& order, TXMLFragment& fragment) {
    std::vector<DOMAttr*> attributes;
    // Attributes text has its attributes on the wrapper element itself; they are taken in the
    // order noted during the parse.
    order.Ordered(wrapper, attributes);
    if (attributes.empty()) {
        Refuse(fragment, std::u16string(TFragmentText::kNothingToPaste));
        return XML_NOT_WELL_FORMED;
    }
    for (const DOMAttr* attribute : attributes) {
        fragment.attributes.push_back({attribute->getNodeName(), attribute->getNodeValue()});
    }
    return XML_OK;
}

void TXMLParserXerces::DescribeRefusal(int code, const TFragmentDOMParser* parser, const TFragmentText& prepared,
                                       TXMLFragment& fragment) {
    // An import may have stopped half way, so a refused fragment hands out no partial results.
    fragment.elements.clear();
    fragment.attributes.clear();
    // A reason given through Refuse is more exact than the code's own text and is kept, along with
    // its missing place.
    if (!fragment.reason.empty()) {
        return;
    }
    // The parser's words are used only for text that is not well-formed; other codes are explained
    // by their standard text.
    const bool parserWords = code == XML_NOT_WELL_FORMED && parser && !parser->Reason().empty();
    fragment.reason = parserWords ? prepared.UserReason(parser->Reason(), parser->Line(), parser->Column())
                                  : std::u16string(XMLResultText(code));
    if (parser && parser->Line() != 0 && fragment.reason != TFragmentText::kNothingToPaste) {
        fragment.line = parser->Line();
        fragment.column = parser->Column();
        // The parser counted lines and columns in the prepared document, so the place has to be
        // mapped before the user sees it.
        prepared.MapPlace(fragment.line, fragment.column);
    }
}
