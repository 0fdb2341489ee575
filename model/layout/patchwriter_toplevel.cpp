// The save of a document whose top level changed: the comments and processing instructions
// around the document element were edited, added, removed or moved.
#include "model/layout/patchwriter.h"

#include <xercesc/dom/DOMDocumentType.hpp>

#include "model/file/sourcefile.h"
#include "model/layout/textencoder.h"
#include "model/layout/unitview.h"
#include "model/xmlresult.h"

// Rebuilds the top level of a document from byte ranges of its source file. WriteTopLevel first
// locates everything: FindHeadEnd gives the end of the part copied as one block, and
// PlaceTopLevelGap matches the markup before and after the document element with the nodes noted
// at reading. Only then does it copy and write, walking the current nodes in their present order.
// The two maps of node places carry the result of the first phase into the second, and a mismatch
// in the first returns before a byte is copied.
XERCES_CPP_NAMESPACE_USE

namespace {

bool IsSpaceUnit(char16_t unit) { return unit == u' ' || unit == u'\t' || unit == u'\r' || unit == u'\n'; }

// The unit after the document type declaration that begins at begin, or npos: its internal
// subset is passed over with its quoted literals, comments and processing instructions.
std::size_t PastDocumentType(const TUnitView& text, std::size_t begin) {
    // Holds the open quote character, or 0 outside a literal, so the ">" in SYSTEM "a>b" does not
    // end the declaration.
    char16_t quote = 0;
    int depth = 0;
    for (std::size_t i = begin + 2; i < text.Count(); ++i) {
        const char16_t unit = text.At(i);
        if (quote) {
            quote = unit == quote ? 0 : quote;
        } else if (unit == u'"' || unit == u'\'') {
            quote = unit;
        } else if (depth > 0 && text.StartsWith(i, "<!--")) {
            const std::size_t end = text.Past(i + 4, "-->");
            if (end == std::string_view::npos) return end;
            // The loop's own increment then lands on the first unit after the comment. Passing it
            // whole keeps an apostrophe or "]" inside it from counting as a quote or a bracket.
            i = end - 1;
        } else if (depth > 0 && text.StartsWith(i, "<?")) {
            const std::size_t end = text.Past(i + 2, "?>");
            if (end == std::string_view::npos) return end;
            i = end - 1;
        } else if (unit == u'[') {
            ++depth;
        } else if (unit == u']') {
            --depth;
        } else if (unit == u'>' && depth <= 0) {
            // A ">" inside the brackets closes only a declaration of the internal subset, so it
            // counts only at depth 0.
            return i + 1;
        }
    }
    return std::string_view::npos;
}

}  // namespace

bool TPatchWriter::TopLevelChanged() const {
    if (!m_spans.IsTopLevelAsRead(m_document)) {
        return true;
    }
    // An edit in place leaves the list of nodes as it was, so values are checked too. The document
    // element is left out: WriteElement deals with changes inside it.
    for (const DOMNode* node = m_document.getFirstChild(); node; node = node->getNextSibling()) {
        if (node->getNodeType() != DOMNode::ELEMENT_NODE && m_spans.IsValueChanged(*node)) {
            return true;
        }
    }
    return false;
}

bool TPatchWriter::FindHeadEnd(std::uint64_t prologEnd, std::uint64_t& headEnd) {
    if (!m_source.ReadAt(0, static_cast<std::size_t>(prologEnd), m_scratch)) {
        return false;
    }
    const TUnitView text(m_scratch, m_nUnitSize, m_bBigEndian);
    std::size_t at = text.Count() > 0 && text.At(0) == 0xFEFF ? 1 : 0;
    // The unit after "<?xml" must be white space or "?", or an instruction such as
    // "<?xml-stylesheet" would be taken for the declaration.
    if (text.StartsWith(at, "<?xml") && at + 5 < text.Count() &&
        (IsSpaceUnit(text.At(at + 5)) || text.At(at + 5) == u'?')) {
        at = text.Past(at + 5, "?>");
        if (at == std::string_view::npos) return false;
    }
    if (m_document.getDoctype()) {
        std::size_t begin = at;
        // Comments and instructions are passed over whole because they may contain the text
        // "<!DOCTYPE". If none is found, begin reaches the end, PastDocumentType answers npos and
        // the call fails.
        while (begin < text.Count() && !text.StartsWith(begin, "<!DOCTYPE")) {
            if (text.StartsWith(begin, "<!--")) {
                begin = text.Past(begin + 4, "-->");
            } else if (text.StartsWith(begin, "<?")) {
                begin = text.Past(begin + 2, "?>");
            } else {
                ++begin;
            }
            if (begin == std::string_view::npos) return false;
        }
        at = PastDocumentType(text, begin);
        if (at == std::string_view::npos) return false;
    }
    // Positions in the view count units, file offsets count bytes: unit 40 of a two-byte encoding
    // is offset 80.
    headEnd = at * m_nUnitSize;
    return true;
}

bool TPatchWriter::PlaceTopLevelGap(std::uint64_t from, std::uint64_t to, const std::vector<const DOMNode*>& nodes,
                                    std::uint64_t& lastEnd) {
    lastEnd = from;
    // An empty stretch matches only an empty list of nodes.
    if (to <= from) {
        return nodes.empty();
    }
    if (!m_source.ReadAt(from, static_cast<std::size_t>(to - from), m_scratch)) {
        return false;
    }
    const TUnitView text(m_scratch, m_nUnitSize, m_bBigEndian);
    std::size_t next = 0;
    std::size_t pieceStart = 0;
    for (std::size_t i = 0; i < text.Count();) {
        if (IsSpaceUnit(text.At(i))) {
            ++i;
            continue;
        }
        std::size_t end = std::string_view::npos;
        short type = 0;
        if (text.StartsWith(i, "<!--")) {
            type = DOMNode::COMMENT_NODE;
            end = text.Past(i + 4, "-->");
        } else if (text.StartsWith(i, "<?")) {
            type = DOMNode::PROCESSING_INSTRUCTION_NODE;
            end = text.Past(i + 2, "?>");
        }
        // The stretch must hold the expected nodes, in order and of the same kind, with only white
        // space between them; anything else means the file and the notes disagree.
        if (end == std::string_view::npos || next >= nodes.size() || nodes[next]->getNodeType() != type) {
            return false;
        }
        // With one-byte units, from 100 and the text "\n<!--a-->\n", the lead is 100, the span 101
        // to 109, and lastEnd 109. The last line end belongs to no node; the caller copies it with
        // what follows.
        m_topLevelLeads[nodes[next]] = from + pieceStart * m_nUnitSize;
        m_nodeSpans[nodes[next++]] = {from + i * m_nUnitSize, from + end * m_nUnitSize};
        pieceStart = i = end;
    }
    lastEnd = from + pieceStart * m_nUnitSize;
    return next == nodes.size();
}

int TPatchWriter::WriteTopLevel(const DOMElement& root, const TSpan& rootSpan) {
    // The nodes before the document type are copied with it, and must be those the file had.
    const DOMNode* doctype = m_document.getDoctype();
    const std::vector<DOMNode*>& asRead = m_spans.TopLevelAsRead();
    std::size_t firstAfterHead = 0;
    if (doctype) {
        const DOMNode* node = m_document.getFirstChild();
        for (; firstAfterHead < asRead.size() && asRead[firstAfterHead] != doctype; ++firstAfterHead) {
            if (node != asRead[firstAfterHead] || m_spans.IsValueChanged(*node)) return XML_NO_SERIALIZER;
            node = node->getNextSibling();
        }
        // Fails when the document type was not among the nodes read, or when another node now
        // stands before it.
        if (firstAfterHead == asRead.size() || node != doctype) return XML_NO_SERIALIZER;
        ++firstAfterHead;
    }
    // Sorted by the list as read, not the current one, because these nodes are matched against the
    // file's bytes.
    std::vector<const DOMNode*> before;
    std::vector<const DOMNode*> after;
    const DOMElement* rootAsRead = m_spans.RootAsRead();
    bool pastRoot = false;
    for (std::size_t i = firstAfterHead; i < asRead.size(); ++i) {
        if (asRead[i] == rootAsRead) {
            pastRoot = true;
        } else {
            (pastRoot ? after : before).push_back(asRead[i]);
        }
    }
    std::uint64_t headEnd = 0;
    std::uint64_t rootLead = 0;
    std::uint64_t tail = 0;
    // The order matters: the first gap starts at the headEnd that FindHeadEnd sets.
    if (!FindHeadEnd(rootSpan.begin, headEnd) || !PlaceTopLevelGap(headEnd, rootSpan.begin, before, rootLead) ||
        !PlaceTopLevelGap(rootSpan.end, m_source.Size(), after, tail)) {
        return XML_NO_SERIALIZER;
    }
    // Adds the places of nodes that stood inside changed elements, so that one moved up to the top
    // level is found in m_nodeSpans below and copied.
    PlaceChildrenAsRead();
    Copy(0, headEnd);
    // The head already holds the document type and all before it, so the walk starts after it.
    for (const DOMNode* node = doctype ? doctype->getNextSibling() : m_document.getFirstChild(); node;
         node = node->getNextSibling()) {
        const auto placed = m_nodeSpans.find(node);
        if (node == &root) {
            Copy(rootLead, rootSpan.begin);
            WriteElement(root);
        } else if (placed != m_nodeSpans.end() && !m_spans.IsValueChanged(*node)) {
            // A node moved out of an element stands on a line of its own, its bytes as the file
            // had them.
            const auto lead = m_topLevelLeads.find(node);
            if (lead == m_topLevelLeads.end() && !m_encoder.AppendVerbatim(u"\n", m_out)) {
                Fail(m_encoder.RefusedCharacter(), *node);
            }
            Copy(lead != m_topLevelLeads.end() ? lead->second : placed->second.begin, placed->second.end);
        } else {
            // Reached by new nodes and by edited ones, whose old bytes and leading white space are
            // both left behind.
            if (!m_encoder.AppendVerbatim(u"\n", m_out)) Fail(m_encoder.RefusedCharacter(), *node);
            WriteNewNode(*node);
        }
    }
    Copy(tail, m_source.Size());
    Flush();
    // A refused character takes precedence over a failed read, which Copy can report only through
    // m_bReadFailed.
    if (!m_strFailure.empty() || m_bUncarried) {
        return XML_UNCARRIED_CHARACTER;
    }
    return m_bReadFailed ? XML_NO_SERIALIZER : XML_OK;
}
