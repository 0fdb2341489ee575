/*
 * Saves a changed document by copying the stretches of the source file that still hold and writing
 * anew the parts that changed. Write copies the whole file when nothing changed; otherwise
 * PlaceChildrenAsRead locates the nodes between the elements and WriteElement goes down from the
 * root, choosing by the change flags of each element. New text gathers in m_out, while Copy sends
 * file ranges straight to the sink, so m_out has to be flushed before a copy. Failures are kept in
 * m_bReadFailed, m_strFailure and m_bUncarried, which Write turns into its result at the end.
 */
#include "model/layout/patchwriter.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include <xercesc/dom/DOMAttr.hpp>
#include <xercesc/dom/DOMNamedNodeMap.hpp>
#include <xercesc/dom/DOMProcessingInstruction.hpp>

#include "base/xmlchars.h"
#include "model/file/filebytesink.h"
#include "model/file/sourcefile.h"
#include "model/layout/attributeorder.h"
#include "model/layout/attributetext.h"
#include "model/layout/textencoder.h"
#include "model/layout/unitview.h"
#include "model/xmlresult.h"

XERCES_CPP_NAMESPACE_USE

namespace {

// Bytes gathered before they go to the sink.
constexpr std::size_t kFlushBytes = 1 << 20;
// Bytes read first when a tag is looked for: nearly every tag fits.
constexpr std::size_t kTagWindow = 4096;

// DOM getters give null where a node has no value, and a string_view must not be built from a null
// pointer; null counts as empty here.
std::u16string_view TextOf(const XMLCh* text) { return text ? std::u16string_view(text) : std::u16string_view(); }

// The four white space characters of XML. ParseTag splits tags by them, so no other Unicode space
// may be added.
bool IsSpace(char16_t unit) { return unit == u' ' || unit == u'\t' || unit == u'\r' || unit == u'\n'; }

// "&name;" of an entity that a DTD declares, as opposed to a character reference or one of the
// five XML declares itself.
bool IsEntityReferenceAt(const TUnitView& text, std::size_t i) {
    // The bounds check comes before the look at the next unit: an ampersand in the last unit
    // begins no reference.
    if (text.At(i) != u'&' || i + 1 >= text.Count() || text.At(i + 1) == u'#') return false;
    // The parser resolves these five into the text around them, so they have no node of their own:
    // "a&lt;b" is one piece for PlaceGap, "a&x;b" is three.
    for (const std::string_view own : {"&lt;", "&gt;", "&amp;", "&quot;", "&apos;"}) {
        if (text.StartsWith(i, own)) return false;
    }
    return true;
}

// Gives the words of Fail's message that stand before the element's name, as in "a comment of
// element 'a'".
std::u16string NodeKind(const DOMNode& node) {
    switch (node.getNodeType()) {
        case DOMNode::COMMENT_NODE:
            return u"a comment";
        case DOMNode::PROCESSING_INSTRUCTION_NODE:
            return u"a processing instruction";
        case DOMNode::CDATA_SECTION_NODE:
            return u"a CDATA section";
        case DOMNode::ATTRIBUTE_NODE:
            return u"the name of attribute '" + std::u16string(TextOf(node.getNodeName())) + u"'";
        default:
            return u"the name";
    }
}

}  // namespace

TPatchWriter::TPatchWriter(const DOMDocument& document, const TSourceSpans& spans, const TSourceFile& source,
                           const TAttributeOrder& order, const TTextEncoder& encoder)
    : m_document(document), m_spans(spans), m_source(source), m_order(order), m_encoder(encoder) {
    // Spans count bytes while TUnitView counts units, so unit positions are multiplied by this
    // size before they are added to a file offset.
    m_nUnitSize = encoder.Units() == TTextEncoder::EUnits::Bytes ? 1 : 2;
    m_bBigEndian = encoder.Units() == TTextEncoder::EUnits::Utf16BigEndian;
}

// Output goes to the sink in file order. The span of the root as read tells where the text before
// the root ends and the text after it begins; without it nothing is written.
int TPatchWriter::Write(TFileByteSink& sink) {
    m_pSink = &sink;
    const DOMElement* root = m_document.getDocumentElement();
    const DOMElement* rootAsRead = m_spans.RootAsRead();
    const TSpan* rootSpan = rootAsRead ? m_spans.SpanOf(*rootAsRead) : nullptr;
    if (!root || !rootSpan) {
        return XML_NO_SERIALIZER;
    }
    if (TopLevelChanged()) {
        return WriteTopLevel(*root, *rootSpan);
    }
    if (!m_spans.HasChanges() && root == rootAsRead) {
        Copy(0, m_source.Size());
    } else {
        // Has to come before WriteElement, since WriteChildren looks up the places found here.
        PlaceChildrenAsRead();
        // The span belongs to the root as read, so the present root is written in that place even
        // when it is another node.
        Copy(0, rootSpan->begin);
        WriteElement(*root);
        Copy(rootSpan->end, m_source.Size());
    }
    // Sends what has gathered since the last copy; without it the end of the output could be lost.
    Flush();
    // A refused character is reported ahead of a failed read, even when both happened.
    if (!m_strFailure.empty() || m_bUncarried) {
        return XML_UNCARRIED_CHARACTER;
    }
    return m_bReadFailed ? XML_NO_SERIALIZER : XML_OK;
}

// Writes the element as a copy of its span when it has no change flag, else as start tag, content
// and end tag, each copied or made anew by its own flag. An element without a span was not in the
// file and is written completely anew.
void TPatchWriter::WriteElement(const DOMElement& element) {
    // After a failure Write returns an error whatever follows, so the rest of the tree is skipped.
    if (m_bReadFailed || !m_strFailure.empty() || m_bUncarried) {
        return;
    }
    const TSpan* span = m_spans.SpanOf(element);
    const std::uint8_t changes = m_spans.ChangesOf(element);
    // This copies the whole subtree without looking into it, so a change further down has to show
    // in the flags of this element too, or it would be lost.
    if (span && changes == 0) {
        Copy(span->begin, span->end);
        return;
    }
    TWrittenTag tag;
    if (span && !ReadTag(*span, tag)) {
        m_bReadFailed = true;
        return;
    }
    const TWrittenTag* written = span ? &tag : nullptr;
    const bool hasChildren = element.getFirstChild() != nullptr;
    // "<a/>" stays so while it is empty, and a new element without children is written so.
    const bool emptyForm = !hasChildren && (!written || tag.empty);
    if (written && !(changes & (TSourceSpans::kNameChanged | TSourceSpans::kAttributesChanged))) {
        // An empty tag that has gained children has to be opened: the last two units, "/>", are
        // cut off and ">" is added. "<a x='1'/>" becomes "<a x='1'>"; in UTF-16 the cut is 4
        // bytes.
        if (tag.empty && hasChildren) {
            m_out.append(tag.bytes, 0, tag.bytes.size() - 2 * m_nUnitSize);
            Markup(u">", element);
        } else {
            m_out += tag.bytes;
        }
    } else {
        WriteStartTag(element, written, emptyForm);
    }
    if (emptyForm) {
        return;
    }
    // With the same children as in the file, the text between the child elements can be copied as
    // it stands; otherwise each child is written by itself.
    if (hasChildren && written && !(changes & TSourceSpans::kChildrenChanged)) {
        WriteChildrenAsRead(element, *span, tag.end);
    } else if (hasChildren) {
        WriteChildren(element);
    }
    // An empty tag has no end tag in the file to copy, and after a rename the old one would not
    // match the start tag. An element that lost its children keeps its form: "<a>x</a>" becomes
    // "<a></a>".
    if (written && !tag.empty && !(changes & TSourceSpans::kNameChanged)) {
        Copy(EndTagBegin(*span), span->end);
    } else {
        WriteEndTag(element);
    }
    if (m_out.size() >= kFlushBytes) {
        Flush();
    }
}

// Alternates between copying the gap before a child element and writing that element. The other
// nodes lie in the gaps and are carried along with them, so the child elements must be those of
// the file in the same order.
void TPatchWriter::WriteChildrenAsRead(const DOMElement& element, const TSpan& span, std::uint64_t contentBegin) {
    std::uint64_t at = contentBegin;
    for (const DOMNode* child = element.getFirstChild(); child; child = child->getNextSibling()) {
        if (child->getNodeType() != DOMNode::ELEMENT_NODE) {
            continue;
        }
        const TSpan* childSpan = m_spans.SpanOf(*child);
        // A child without a span, or one that begins before the previous child's end, would make
        // the copy lose or repeat text, so the save fails instead.
        if (!childSpan || childSpan->begin < at) {
            m_bReadFailed = true;
            return;
        }
        Copy(at, childSpan->begin);
        WriteElement(static_cast<const DOMElement&>(*child));
        at = childSpan->end;
    }
    Copy(at, EndTagBegin(span));
}

// Writes the children in their present order. Elements decide for themselves what can be copied,
// even after a move; other nodes are copied if PlaceGap found their place and their value is
// unchanged, and are written anew if not.
void TPatchWriter::WriteChildren(const DOMElement& element) {
    for (const DOMNode* child = element.getFirstChild(); child && !m_bReadFailed; child = child->getNextSibling()) {
        const auto placed = m_nodeSpans.find(child);
        if (child->getNodeType() == DOMNode::ELEMENT_NODE) {
            WriteElement(static_cast<const DOMElement&>(*child));
        } else if (placed != m_nodeSpans.end() && !m_spans.IsValueChanged(*child)) {
            Copy(placed->second.begin, placed->second.end);
        } else {
            WriteNewNode(*child);
        }
    }
}

// Writes a node from its DOM value. The encoder's refusal of a character goes to Fail along with
// the node, which the message then describes.
void TPatchWriter::WriteNewNode(const DOMNode& node) {
    const std::u16string_view value = TextOf(node.getNodeValue());
    const auto verbatim = [&](std::u16string_view text) {
        if (!m_encoder.AppendVerbatim(text, m_out)) Fail(m_encoder.RefusedCharacter(), node);
    };
    switch (node.getNodeType()) {
        case DOMNode::TEXT_NODE:
            if (!m_encoder.AppendText(value, m_out)) Fail(m_encoder.RefusedCharacter(), node);
            break;
        case DOMNode::CDATA_SECTION_NODE: {
            // "]]>" cannot stand in a section: it ends one and the next begins with ">".
            std::u16string body(value);
            // The replacement is 15 characters long, and the search goes on after it so that it
            // does not find the "]]>" just put in. The value "a]]>b" is written as
            // "<![CDATA[a]]]]><![CDATA[>b]]>".
            for (std::size_t at = body.find(u"]]>"); at != std::u16string::npos; at = body.find(u"]]>", at + 15)) {
                body.replace(at, 3, u"]]]]><![CDATA[>");
            }
            Markup(u"<![CDATA[", node);
            verbatim(body);
            Markup(u"]]>", node);
            break;
        }
        case DOMNode::COMMENT_NODE:
            Markup(u"<!--", node);
            verbatim(value);
            Markup(u"-->", node);
            break;
        case DOMNode::PROCESSING_INSTRUCTION_NODE:
            Markup(u"<?" + std::u16string(TextOf(node.getNodeName())), node);
            // The DOM value leaves out the space after the target, so it is put back, but only
            // when there is data to separate.
            if (!value.empty()) {
                Markup(u" ", node);
                verbatim(value);
            }
            Markup(u"?>", node);
            break;
        // Only the reference is written; the nodes below it are the entity's expansion, which
        // would otherwise appear in the file as well.
        case DOMNode::ENTITY_REFERENCE_NODE:
            Markup(u"&" + std::u16string(TextOf(node.getNodeName())) + u";", node);
            break;
        case DOMNode::ELEMENT_NODE:
            WriteElement(static_cast<const DOMElement&>(node));
            break;
        default:
            break;
    }
}

// Writes the name, the attributes in the order m_order gives, and the white space before the end
// of the tag. With written, the layout comes from the tag in the file; without it, from the layout
// m_order has for such an element, if any.
void TPatchWriter::WriteStartTag(const DOMElement& element, const TWrittenTag* written, bool empty) {
    Markup(u"<" + std::u16string(TextOf(element.getTagName())), element);
    std::vector<DOMAttr*> ordered;
    m_order.Ordered(element, ordered);
    // The library's rename of an element whose attributes the document type defaults can leave
    // two nodes of one name, a default and the value given: a start tag takes each name once, at
    // its first place, with the value given, or the file would not read back.
    std::unordered_map<std::u16string_view, const DOMAttr*> given;
    // Only specified attributes enter the map, so a name that has nothing but a default from the
    // document type is not written.
    for (const DOMAttr* attribute : ordered) {
        if (attribute->getSpecified()) given.emplace(TextOf(attribute->getNodeName()), attribute);
    }
    for (const DOMAttr* attribute : ordered) {
        const auto it = given.find(TextOf(attribute->getNodeName()));
        // Setting the entry to null marks the name as written, so a second node of that name is
        // passed over.
        if (it != given.end() && it->second) {
            WriteAttribute(element, *it->second, written);
            it->second = nullptr;
        }
    }
    if (written) {
        m_out += written->closing;
    } else if (const TTagLayout* layout = m_order.LayoutOf(element)) {
        Markup(layout->closing, element);
    }
    Markup(empty ? u"/>" : u">", element);
}

// Writes one attribute in one of three ways: as it stands in the file, with a new value in its old
// layout, or wholly new in a layout borrowed from the tag or from m_order.
void TPatchWriter::WriteAttribute(const DOMElement& element, const DOMNode& attribute, const TWrittenTag* written) {
    const std::u16string_view name = TextOf(attribute.getNodeName());
    const std::u16string_view value = TextOf(attribute.getNodeValue());
    // Encoded apart from m_out, so a refused name leaves nothing half written, and so it can be
    // compared with the names in the tag, which are bytes of the file.
    std::string encodedName;
    if (!m_encoder.AppendMarkup(name, encodedName)) {
        Fail(m_encoder.RefusedCharacter(), attribute);
        return;
    }
    const TWrittenAttribute* original = nullptr;
    if (written) {
        for (const TWrittenAttribute& candidate : written->attributes) {
            if (candidate.name == encodedName) original = &candidate;
        }
    }
    if (original) {
        const auto decoded = m_encoder.Decode(original->value);
        const auto asRead = decoded ? AttributeValueOf(*decoded) : std::nullopt;
        // The raw value is kept when the attribute is unchanged, and also when it was changed and
        // set back: its references and line breaks then stay as they were typed.
        if (!m_spans.IsAttributeChanged(element, name) || (asRead && *asRead == value)) {
            m_out += original->before + original->name + original->equals;
            Markup(std::u16string(1, original->quote), attribute);
            m_out += original->value;
            Markup(std::u16string(1, original->quote), attribute);
            return;
        }
    }
    char16_t quote = u'"';
    if (original) {
        m_out += original->before;
        m_out += encodedName;
        m_out += original->equals;
        quote = original->quote;
    } else if (written) {
        // A new attribute in a tag from the file follows the last one there: after "x='1'" on a
        // line of its own, it also gets its own line, the same indentation and single quotes. A
        // tag without attributes gets one space and double quotes.
        m_out += written->attributes.empty() ? std::string() : written->attributes.back().before;
        if (written->attributes.empty()) Markup(u" ", attribute);
        m_out += encodedName;
        Markup(u"=", attribute);
        quote = written->attributes.empty() ? u'"' : written->attributes.back().quote;
    } else {
        // For a new element, the form recorded for this attribute name comes first, then the
        // layout's general separator, then a single space.
        const TTagLayout* layout = m_order.LayoutOf(element);
        const TTagLayout::TAttributeForm* form = layout ? layout->FormOf(attribute.getNodeName()) : nullptr;
        Markup(form ? std::u16string_view(form->before) : layout ? layout->NewSeparator() : u" ", attribute);
        m_out += encodedName;
        Markup(form ? std::u16string_view(form->equals) : u"=", attribute);
        quote = form ? form->quote : u'"';
    }
    Markup(std::u16string(1, quote), attribute);
    if (!m_encoder.AppendAttributeValue(value, quote, m_out)) {
        Fail(m_encoder.RefusedCharacter(), attribute);
    }
    Markup(std::u16string(1, quote), attribute);
}

void TPatchWriter::WriteEndTag(const DOMElement& element) {
    Markup(u"</" + std::u16string(TextOf(element.getTagName())) + u">", element);
}

bool TPatchWriter::ReadTag(const TSpan& span, TWrittenTag& tag) {
    const std::uint64_t length = span.end - span.begin;
    for (std::uint64_t window = std::min<std::uint64_t>(kTagWindow, length);; window = std::min(2 * window, length)) {
        if (!m_source.ReadAt(span.begin, static_cast<std::size_t>(window), tag.bytes)) {
            return false;
        }
        if (ParseTag(tag)) {
            tag.bytes.resize(static_cast<std::size_t>(tag.end));
            tag.end += span.begin;
            return true;
        }
        if (window == length) {
            return false;
        }
    }
}

// Splits the start tag at the beginning of tag.bytes into attributes, keeping the bytes of white
// space, names and values as they are. False means that the tag is not complete in these bytes or
// is not formed as expected; ReadTag then tries a larger window. Attributes of an earlier try are
// cleared first.
bool TPatchWriter::ParseTag(TWrittenTag& tag) const {
    const TUnitView text(tag.bytes, m_nUnitSize, m_bBigEndian);
    tag.attributes.clear();
    const std::size_t count = text.Count();
    std::size_t i = 1;
    if (count == 0 || text.At(0) != u'<') return false;
    while (i < count && !IsSpace(text.At(i)) && text.At(i) != u'/' && text.At(i) != u'>') ++i;
    for (;;) {
        const std::size_t spaceBegin = i;
        while (i < count && IsSpace(text.At(i))) ++i;
        if (i >= count) return false;
        if (text.At(i) == u'>' || text.At(i) == u'/') {
            tag.closing = text.Bytes(spaceBegin, i);
            tag.empty = text.At(i) == u'/';
            // Here tag.end still counts from the start of the tag: for "<a x='1>2'/>" the slash is
            // unit 10, which gives 12 bytes, or 24 in UTF-16. The comparison below rejects a
            // window that ends between "/" and ">".
            tag.end = (i + (tag.empty ? 2 : 1)) * m_nUnitSize;
            return tag.end <= tag.bytes.size();
        }
        TWrittenAttribute attribute;
        attribute.before = text.Bytes(spaceBegin, i);
        const std::size_t nameBegin = i;
        while (i < count && !IsSpace(text.At(i)) && text.At(i) != u'=') ++i;
        attribute.name = text.Bytes(nameBegin, i);
        const std::size_t equalsBegin = i;
        while (i < count && IsSpace(text.At(i))) ++i;
        if (i >= count || text.At(i) != u'=') return false;
        ++i;
        while (i < count && IsSpace(text.At(i))) ++i;
        if (i >= count || (text.At(i) != u'"' && text.At(i) != u'\'')) return false;
        attribute.equals = text.Bytes(equalsBegin, i);
        attribute.quote = text.At(i);
        // Skipping to the matching quote keeps a ">", a "/" or the other kind of quote inside a
        // value from ending the tag or the value.
        const std::size_t valueBegin = ++i;
        while (i < count && text.At(i) != attribute.quote) ++i;
        if (i >= count) return false;
        attribute.value = text.Bytes(valueBegin, i);
        ++i;
        tag.attributes.push_back(std::move(attribute));
    }
}

// Finds the end tag by searching back from the end of the span for the last "<", as an end tag
// holds no other. On failure m_bReadFailed is set, which turns the caller's Copy into a no-op.
std::uint64_t TPatchWriter::EndTagBegin(const TSpan& span) {
    const std::uint64_t length = span.end - span.begin;
    // Starting with 256 units keeps the read short for large elements; a whole number of units
    // keeps the window aligned in UTF-16.
    for (std::uint64_t window = std::min<std::uint64_t>(256 * m_nUnitSize, length);;
         window = std::min(2 * window, length)) {
        if (!m_source.ReadAt(span.end - window, static_cast<std::size_t>(window), m_scratch)) {
            m_bReadFailed = true;
            return span.end;
        }
        const TUnitView text(m_scratch, m_nUnitSize, m_bBigEndian);
        for (std::size_t i = text.Count(); i > 0; --i) {
            if (text.At(i - 1) == u'<') {
                // With a span from 40 to 100 in a one-byte encoding, the window is 60 bytes; a "<"
                // at unit 56 gives 100 - 60 + 56 = 96.
                return span.end - window + (i - 1) * m_nUnitSize;
            }
        }
        if (window == length) {
            m_bReadFailed = true;
            return span.end;
        }
    }
}

// Finds where the nodes between child elements stand in the file, using the children as they were
// read, not as they are now. The nodes between two child elements make up one gap, which PlaceGap
// matches with the text there.
void TPatchWriter::PlaceChildrenAsRead() {
    for (const auto& [node, children] : m_spans.AllChildrenAsRead()) {
        const TSpan* span = m_spans.SpanOf(*node);
        TWrittenTag tag;
        if (!span || !ReadTag(*span, tag) || tag.empty) {
            continue;
        }
        std::uint64_t at = tag.end;
        std::vector<const DOMNode*> gap;
        bool placed = true;
        for (const DOMNode* child : children) {
            if (child->getNodeType() != DOMNode::ELEMENT_NODE) {
                gap.push_back(child);
                continue;
            }
            const TSpan* childSpan = m_spans.SpanOf(*child);
            if (!childSpan) {
                // Without this child's span the later gaps have no known bounds; those already
                // placed keep their places.
                placed = false;
                break;
            }
            PlaceGap(at, childSpan->begin, gap);
            gap.clear();
            at = childSpan->end;
        }
        if (placed) {
            PlaceGap(at, EndTagBegin(*span), gap);
        }
    }
    // EndTagBegin may have set this. A node without a place is merely written anew, so failing to
    // find one must not fail the save.
    m_bReadFailed = false;
}

// Splits the text of a gap into pieces by their markup and pairs them with the nodes in order.
// Places are recorded only if the number and the types all agree, so a mismatch leaves the whole
// gap unplaced instead of giving a node the wrong text.
void TPatchWriter::PlaceGap(std::uint64_t from, std::uint64_t to, const std::vector<const DOMNode*>& nodes) {
    if (nodes.empty() || to <= from || !m_source.ReadAt(from, static_cast<std::size_t>(to - from), m_scratch)) {
        return;
    }
    const TUnitView text(m_scratch, m_nUnitSize, m_bBigEndian);
    struct TPiece {
        short type;
        std::size_t begin;
        std::size_t end;
    };
    std::vector<TPiece> pieces;
    for (std::size_t i = 0; i < text.Count();) {
        std::size_t end = std::string_view::npos;
        short type = DOMNode::TEXT_NODE;
        if (text.StartsWith(i, "<!--")) {
            type = DOMNode::COMMENT_NODE;
            // The search starts after the opening "<!--", so that its own dashes are not taken for
            // part of the end.
            end = text.Past(i + 4, "-->");
        } else if (text.StartsWith(i, "<![CDATA[")) {
            type = DOMNode::CDATA_SECTION_NODE;
            end = text.Past(i + 9, "]]>");
        } else if (text.StartsWith(i, "<?")) {
            type = DOMNode::PROCESSING_INSTRUCTION_NODE;
            end = text.Past(i + 2, "?>");
        } else if (text.At(i) == u'<') {
            return;  // markup the gap cannot hold: the spans do not fit
        } else if (IsEntityReferenceAt(text, i)) {
            type = DOMNode::ENTITY_REFERENCE_NODE;
            end = text.Past(i, ";");
        } else {
            end = i + 1;
            while (end < text.Count() && text.At(end) != u'<' && !IsEntityReferenceAt(text, end)) ++end;
        }
        if (end == std::string_view::npos) {
            return;
        }
        if (type == DOMNode::TEXT_NODE && !pieces.empty() && pieces.back().type == DOMNode::TEXT_NODE) {
            pieces.back().end = end;
        } else {
            pieces.push_back({type, i, end});
        }
        i = end;
    }
    if (pieces.size() != nodes.size()) {
        return;
    }
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        if (nodes[k]->getNodeType() != pieces[k].type) {
            return;
        }
    }
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        // Piece positions are units within the gap. In "a<!--c-->b" the comment covers units 1 to
        // 9; with the gap at byte 200 of a UTF-16 file, that is bytes 202 to 218.
        m_nodeSpans[nodes[k]] = {from + pieces[k].begin * m_nUnitSize, from + pieces[k].end * m_nUnitSize};
    }
}

// Sends a range of the source file to the sink. An empty range does nothing, and after a failed
// read nothing more is copied.
void TPatchWriter::Copy(std::uint64_t begin, std::uint64_t end) {
    if (begin >= end || m_bReadFailed) {
        return;
    }
    // The text in m_out belongs before this range, and the copy goes past m_out.
    Flush();
    if (!m_source.CopyTo(begin, end, *m_pSink)) {
        m_bReadFailed = true;
    }
}

void TPatchWriter::Markup(std::u16string_view text, const DOMNode& where) {
    if (!m_encoder.AppendMarkup(text, m_out)) {
        Fail(m_encoder.RefusedCharacter(), where);
    }
}

void TPatchWriter::Flush() {
    if (!m_out.empty()) {
        m_pSink->Append(m_out);
        m_out.clear();
    }
}

// Keeps the first failure only, with a message such as "U+20AC cannot be written in ISO-8859-1, in
// a comment of element 'a'".
void TPatchWriter::Fail(char32_t character, const DOMNode& where) {
    if (!m_strFailure.empty() || m_bUncarried) {
        return;
    }
    // The document's own check names a character the version cannot carry, in its words.
    if (m_encoder.RefusedByVersion()) {
        // Leaves m_strFailure empty; Write returns XML_UNCARRIED_CHARACTER on this flag alone.
        m_bUncarried = true;
        return;
    }
    const DOMNode* element = &where;
    while (element && element->getNodeType() != DOMNode::ELEMENT_NODE) {
        // In the DOM an attribute has no parent node, so the way up goes through its owner
        // element.
        element = element->getNodeType() == DOMNode::ATTRIBUTE_NODE
                      ? static_cast<const DOMAttr*>(element)->getOwnerElement()
                      : element->getParentNode();
    }
    // Cuts a reference of the form "&#xE9;" down to its digits, "E9"; the padding below makes that
    // "U+00E9". The min there keeps the unsigned subtraction from wrapping for more than four
    // digits.
    m_strFailure = CharacterReference(character).substr(3);
    m_strFailure.pop_back();
    const std::u16string because = m_encoder.RefusedAsReferenceOnly()
                                       ? u" can stand in XML 1.1 only as a character reference, not"
                                       : u" cannot be written in " + std::u16string(m_encoder.EncodingName()) + u",";
    m_strFailure = u"U+" + std::u16string(4 - std::min<std::size_t>(4, m_strFailure.size()), u'0') + m_strFailure +
                   because + u" in " + NodeKind(where);
    if (element) {
        m_strFailure += u" of element '" + std::u16string(TextOf(element->getNodeName())) + u"'";
    }
}
