#include "model/layout/fragmenttext.h"

#include <algorithm>
#include <optional>

#include "model/xerces/externalentityrefusal.h"

namespace {

constexpr std::u16string_view kWhiteSpace = u" \t\r\n";

bool IsWhiteSpace(char16_t c) { return kWhiteSpace.find(c) != std::u16string_view::npos; }

// Answers text.size() rather than npos when only white space is left, so callers can compare and
// slice with the result directly.
std::size_t SkipWhiteSpace(std::u16string_view text, std::size_t pos) {
    const std::size_t found = text.find_first_not_of(kWhiteSpace, pos);
    return found == std::u16string_view::npos ? text.size() : found;
}

// pos may equal text.size(), where a non-empty what doesn't match, but must not exceed it: substr
// throws then.
bool StartsAt(std::u16string_view text, std::size_t pos, std::u16string_view what) {
    return text.substr(pos, what.size()) == what;
}

// The offset after the first close at or after pos; npos when there is none.
std::size_t After(std::u16string_view text, std::size_t pos, std::u16string_view close) {
    const std::size_t found = text.find(close, pos);
    return found == std::u16string_view::npos ? found : found + close.size();
}

// The offset after the document type declaration that starts at pos: its closing ">" outside
// quotes and outside the internal subset's brackets; npos when it does not end.
std::size_t AfterDoctype(std::u16string_view text, std::size_t pos) {
    int nBrackets = 0;
    char16_t quote = 0;
    for (std::size_t i = pos + 1; i < text.size(); ++i) {
        const char16_t c = text[i];
        // Inside a literal only the quote that opened it counts, so the apostrophe in "it's"
        // neither ends the literal nor starts another.
        if (quote) {
            quote = c == quote ? 0 : quote;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'[') {
            ++nBrackets;
        } else if (c == u']') {
            --nBrackets;
        } else if (c == u'>' && nBrackets <= 0) {
            return i + 1;
        }
    }
    return std::u16string_view::npos;
}

}  // namespace

TFragmentText::TFragmentText(std::u16string_view text, bool xml11, bool withDoctype) {
    std::u16string source(text);
    BlankDeclaration(source);
    const std::size_t first = SkipWhiteSpace(source, 0);
    m_bBlank = first == source.size();
    // Text that doesn't begin with "<" counts as attributes, and so does blank text, for which
    // source[first] must not be read.
    m_kind = !m_bBlank && source[first] == u'<' ? TXMLFragment::EKind::Elements : TXMLFragment::EKind::Attributes;
    m_end = PlaceOf(source, source.size());

    std::u16string startTag = u"<" + std::u16string(kWrapperName);
    std::u16string endTag;
    std::size_t insertAt = 0;
    if (m_kind == TXMLFragment::EKind::Elements) {
        startTag += u">";
        endTag = u"</" + std::u16string(kWrapperName) + u">";
        // A document type declaration can't stand inside an element, so the start tag goes after
        // the one the text brings.
        insertAt = PrologEnd(source);
    } else {
        startTag += u" ";
        endTag = u"/>";
    }
    m_insertion = PlaceOf(source, insertAt);
    m_nInserted = startTag.size();
    std::u16string declaration(xml11 ? u"<?xml version=\"1.1\"?>" : u"");
    // With insertAt above 0 the text has its own document type declaration, and a document may
    // hold just one.
    if (withDoctype && insertAt == 0) {
        // An external subset, empty, makes a reference no declaration defines a validity error
        // rather than a fatal one.
        declaration += u"<!DOCTYPE " + std::u16string(kWrapperName) + u" SYSTEM \"" +
                       TExternalEntityRefusal::kStandInSystemId + u"\">";
    }
    m_nDeclared = declaration.size();
    m_document.reserve(declaration.size() + source.size() + startTag.size() + endTag.size());
    m_document.append(declaration).append(source, 0, insertAt).append(startTag).append(source, insertAt);
    m_endTagAt = m_document.size();
    m_document.append(endTag);
    m_source = std::move(source);
}

// XML allows a declaration only at the very start of a document, and here the start tag or another
// declaration comes first. Overwriting with spaces instead of erasing keeps the length and the
// line breaks, so places in the source still hold for the user's text.
void TFragmentText::BlankDeclaration(std::u16string& text) {
    if (!text.empty() && text.front() == u'\xFEFF') {
        text.front() = u' ';
    }
    const std::size_t start = SkipWhiteSpace(text, 0);
    // The character after "<?xml" must be white space or "?", so that a processing instruction
    // such as <?xml-stylesheet ...?> is kept.
    if (!StartsAt(text, start, u"<?xml") || start + 5 >= text.size() ||
        !(IsWhiteSpace(text[start + 5]) || text[start + 5] == u'?')) {
        return;
    }
    const std::size_t end = After(text, start, u"?>");
    // A declaration without its "?>" is blanked to the end of the text.
    for (std::size_t i = start; i < (end == std::u16string::npos ? text.size() : end); ++i) {
        if (text[i] != u'\n' && text[i] != u'\r') {
            text[i] = u' ';
        }
    }
}

// The offset just after the text's document type declaration, or 0 when there is none, when it
// doesn't end, or when something other than comments, processing instructions and white space
// comes before it.
std::size_t TFragmentText::PrologEnd(std::u16string_view text) {
    std::size_t pos = SkipWhiteSpace(text, 0);
    while (pos < text.size()) {
        std::size_t next = std::u16string_view::npos;
        if (StartsAt(text, pos, u"<!--")) {
            // The search starts after the opening "<!--", so its dashes can't serve as part of the
            // closing "-->".
            next = After(text, pos + 4, u"-->");
        } else if (StartsAt(text, pos, u"<?")) {
            next = After(text, pos + 2, u"?>");
        } else if (StartsAt(text, pos, u"<!DOCTYPE")) {
            const std::size_t end = AfterDoctype(text, pos);
            return end == std::u16string_view::npos ? 0 : end;
        }
        if (next == std::u16string_view::npos) {
            return 0;
        }
        pos = SkipWhiteSpace(text, next);
    }
    return 0;
}

// Counts a line feed, a lone carriage return, or the two together as one line break. In "a\r\nb"
// offset 3 is column 1 of the next line. OffsetOf must count the same way, as it reverses this.
TFragmentText::TPlace TFragmentText::PlaceOf(std::u16string_view text, std::size_t offset) {
    TPlace place;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        const bool crlf = text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
        if (text[i] == u'\n' || (text[i] == u'\r' && !crlf)) {
            ++place.line;
            place.column = 1;
        } else if (!crlf) {
            ++place.column;
        }
    }
    return place;
}

void TFragmentText::MapPlace(unsigned& line, unsigned& column) const {
    if (line == 1 && m_nDeclared != 0) {
        column = column > m_nDeclared ? column - static_cast<unsigned>(m_nDeclared) : 1;
    }
    // With a start tag of 5 units inserted at column 1, column 8 becomes 3, and columns 2 to 6
    // become 1, the place of the insertion.
    if (line == m_insertion.line && column > m_insertion.column) {
        column = column > m_insertion.column + m_nInserted ? column - static_cast<unsigned>(m_nInserted)
                                                           : m_insertion.column;
    }
    if (line > m_end.line || (line == m_end.line && column > m_end.column)) {
        line = m_end.line;
        column = m_end.column;
    }
}

std::size_t TFragmentText::OffsetOf(std::u16string_view text, unsigned line, unsigned column) {
    TPlace place;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A column beyond the end of its line gives the start of the next line; a place beyond the
        // text gives text.size().
        if (place.line > line || (place.line == line && place.column >= column)) {
            return i;
        }
        const bool crlf = text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
        if (text[i] == u'\n' || (text[i] == u'\r' && !crlf)) {
            ++place.line;
            place.column = 1;
        } else if (!crlf) {
            ++place.column;
        }
    }
    return text.size();
}

// True when the text begins with a name and "=", with white space allowed around the name: a = "1"
// passes, while ="1" has no name and a b="1" has a second word before the "=".
bool TFragmentText::StartsWithPair(std::u16string_view text) {
    std::size_t pos = SkipWhiteSpace(text, 0);
    const std::size_t nameStart = pos;
    while (pos < text.size() && !IsWhiteSpace(text[pos]) && text[pos] != u'=' && text[pos] != u'<' &&
           text[pos] != u'"' && text[pos] != u'\'') {
        ++pos;
    }
    pos = SkipWhiteSpace(text, pos);
    return pos > nameStart && pos < text.size() && text[pos] == u'=';
}

namespace {

// The name quoted in a reason that begins with prefix ("expected end of tag 'a'"), or nothing.
std::optional<std::u16string_view> QuotedAfter(std::u16string_view reason, std::u16string_view prefix) {
    // The two extra characters are the quotes, which must be distinct. For "expected end of tag
    // 'a'" the prefix has 20 characters and the reason 23, leaving 23 - 20 - 2 = 1 for the name.
    // The answer is a view into reason and lives no longer than it.
    if (reason.substr(0, prefix.size()) != prefix || reason.size() < prefix.size() + 2 ||
        reason[prefix.size()] != u'\'' || reason.back() != u'\'') {
        return std::nullopt;
    }
    return reason.substr(prefix.size() + 1, reason.size() - prefix.size() - 2);
}

// reason without every occurrence of what.
std::u16string Without(std::u16string_view reason, std::u16string_view what) {
    std::u16string result(reason);
    // The search resumes where the text was cut, so what must not be empty: it would be found
    // there without end.
    for (std::size_t at = result.find(what); at != std::u16string::npos; at = result.find(what, at)) {
        result.erase(at, what.size());
    }
    return result;
}

}  // namespace

std::u16string TFragmentText::UserReason(std::u16string_view reason, unsigned line, unsigned column) const {
    return m_kind == TXMLFragment::EKind::Elements ? ElementReason(reason, line, column) : AttributeReason(reason);
}

std::u16string TFragmentText::ElementReason(std::u16string_view reason, unsigned line, unsigned column) const {
    constexpr std::u16string_view kExpectedEnd = u"expected end of tag ";
    const std::optional<std::u16string_view> open = QuotedAfter(reason, kExpectedEnd);
    if (!open) {
        return std::u16string(reason);
    }
    if (*open != kWrapperName) {
        // Met in the stand-in's end tag, the error means that the text ended with the element open.
        const bool atEnd = OffsetOf(m_document, line, column) >= m_endTagAt;
        return atEnd ? u"unterminated start tag '" + std::u16string(*open) + u"'" : std::u16string(reason);
    }
    // An end tag closed the stand-in: the text's end tag that has no start tag.
    const std::size_t at = std::min(OffsetOf(m_document, line, column), m_endTagAt);
    const std::size_t endTag = std::u16string_view(m_document).substr(0, at).rfind(u"</");
    if (endTag == std::u16string_view::npos) {
        return u"an end tag has no start tag";
    }
    const std::size_t nameStart = endTag + 2;
    std::size_t nameEnd = nameStart;
    while (nameEnd < m_document.size() && !IsWhiteSpace(m_document[nameEnd]) && m_document[nameEnd] != u'>') {
        ++nameEnd;
    }
    return u"the end tag '" + m_document.substr(nameStart, nameEnd - nameStart) + u"' has no start tag";
}

// Text that doesn't begin with a pair gets the fixed message whatever the parser said, since its
// reason would concern a tag the user never typed.
std::u16string TFragmentText::AttributeReason(std::u16string_view reason) const {
    if (!StartsWithPair(m_source)) {
        return std::u16string(kNothingToPaste);
    }
    const std::u16string wrapper = u"'" + std::u16string(kWrapperName) + u"'";
    if (reason == u"unterminated start tag " + wrapper) {
        return u"there is text beside the name=\"value\" pairs";
    }
    return Without(reason, u" for element " + wrapper);
}
