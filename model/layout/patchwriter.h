#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNode.hpp>

#include "model/layout/sourcespans.h"

class TAttributeOrder;
class TFileByteSink;
class TSourceFile;
class TTextEncoder;

// Writes a document read from a file as a patch of that file: every part the edits did not touch
// is copied from the file's own bytes, and only what changed is written anew, in the file's form
// (model/layout/textencoder.h). What it copies and what it writes, element by element
// (model/layout/sourcespans.h says what is noted):
// - an element without any change: its bytes, from "<" to the end of its end tag;
// - a start tag whose name and attributes are as read: its bytes ("<a/>" becomes "<a>" when the
//   element got children); otherwise the tag anew, each attribute whose value nobody set copied
//   as written (white space, quotes, references and all), each changed or new one written
//   with the white space and quote of its place, or of the tag's last attribute;
// - children as read: the text, comments, processing instructions, CDATA sections, entity
//   references and white space between the child elements, copied; children that changed: each
//   node that stood in the file (in this element or in another, for a move) copied, each new one
//   written anew;
// - an end tag copied while the name is as read; "<a></a>" stays so when it is emptied.
// The prolog before the document element and everything after it are copied; when the comments
// and processing instructions there changed (one edited, added, removed or moved), the XML
// declaration and the document type are copied, each top-level node that stood in the file is
// copied with the white space before it, and each new one is written on a line of its own. A
// document with no change at all is copied whole.
//
// Costs: the elements that hold a change and their children are visited, the rest is copied in
// pieces of at most a megabyte; the file's bytes are never all in memory.
class TPatchWriter {
public:
    TPatchWriter(const XERCES_CPP_NAMESPACE::DOMDocument& document, const TSourceSpans& spans,
                 const TSourceFile& source, const TAttributeOrder& order, const TTextEncoder& encoder);

    // XML_OK; XML_NO_SERIALIZER when the file could not be read, or did not hold what its spans
    // said (nothing useful was written then); XML_UNCARRIED_CHARACTER when a name, comment,
    // processing instruction or CDATA section holds a character the file's encoding cannot carry
    // (Failure() says which and where), or anything new holds one the XML version cannot carry
    // (Failure() is empty then).
    int Write(TFileByteSink& sink);
    const std::u16string& Failure() const { return m_strFailure; }

private:
    using DOMElement = XERCES_CPP_NAMESPACE::DOMElement;
    using DOMNode = XERCES_CPP_NAMESPACE::DOMNode;
    using TSpan = TSourceSpans::TSpan;

    // One attribute of a start tag as the file wrote it, in the file's bytes.
    struct TWrittenAttribute {
        std::string before;
        std::string name;
        std::string equals;
        std::string value;
        char quote = '"';
    };
    // A start tag as the file wrote it.
    struct TWrittenTag {
        std::uint64_t end = 0;  // the offset after its ">"
        bool empty = false;     // "<a/>"
        std::string bytes;
        std::vector<TWrittenAttribute> attributes;
        std::string closing;  // the white space before ">" or "/>"
    };

    // The top level, node by node, when its nodes are not all as read (model/patchwriter_toplevel.cpp).
    bool TopLevelChanged() const;
    int WriteTopLevel(const DOMElement& root, const TSpan& rootSpan);
    // The offset after the XML declaration and the document type (when the document has one).
    bool FindHeadEnd(std::uint64_t prologEnd, std::uint64_t& headEnd);
    // Notes where the comments and processing instructions of a top-level stretch of the file
    // stand, each with the white space before it; answers the offset after the last one.
    bool PlaceTopLevelGap(std::uint64_t from, std::uint64_t to, const std::vector<const DOMNode*>& nodes,
                          std::uint64_t& lastEnd);

    void WriteElement(const DOMElement& element);
    void WriteChildren(const DOMElement& element);
    void WriteChildrenAsRead(const DOMElement& element, const TSpan& span, std::uint64_t contentEnd);
    void WriteNewNode(const DOMNode& node);
    void WriteStartTag(const DOMElement& element, const TWrittenTag* written, bool empty);
    void WriteAttribute(const DOMElement& element, const DOMNode& attribute, const TWrittenTag* written);
    void WriteEndTag(const DOMElement& element);

    bool ReadTag(const TSpan& span, TWrittenTag& tag);
    bool ParseTag(TWrittenTag& tag) const;
    // The offset of the "<" of the element's end tag.
    std::uint64_t EndTagBegin(const TSpan& span);
    // Notes where each node that stood in the file among the children of a changed element stands.
    void PlaceChildrenAsRead();
    void PlaceGap(std::uint64_t from, std::uint64_t to, const std::vector<const DOMNode*>& nodes);

    void Copy(std::uint64_t begin, std::uint64_t end);
    void Markup(std::u16string_view text, const DOMNode& where);
    void Flush();
    void Fail(char32_t character, const DOMNode& where);

    const XERCES_CPP_NAMESPACE::DOMDocument& m_document;
    const TSourceSpans& m_spans;
    const TSourceFile& m_source;
    const TAttributeOrder& m_order;
    const TTextEncoder& m_encoder;
    TFileByteSink* m_pSink = nullptr;
    std::size_t m_nUnitSize = 1;
    bool m_bBigEndian = false;
    // The places of the nodes that stood in the file among the children of changed elements.
    std::unordered_map<const DOMNode*, TSpan> m_nodeSpans;
    // Where the white space before each comment or instruction of the file's top level begins:
    // it goes with the node while the node stays at the top level.
    std::unordered_map<const DOMNode*, std::uint64_t> m_topLevelLeads;
    // Bytes made anew, gathered before they go to the sink.
    std::string m_out;
    std::string m_scratch;
    bool m_bReadFailed = false;
    // A character the document's XML version cannot carry was met (Failure() stays empty).
    bool m_bUncarried = false;
    std::u16string m_strFailure;
};
