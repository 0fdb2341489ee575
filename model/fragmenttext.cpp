/*
 * Builds a parseable document around loose XML text and translates places in it back. The
 * constructor works on a copy: it blanks the declaration, tells elements from attributes by the
 * first remaining character, then picks the insertion point and joins the pieces. It keeps the
 * insertion point, the start tag's length and the text's end for MapPlace. Blanking replaces
 * characters one for one, so places in the copy equal those in the source text.
 */
#include "model/fragmenttext.h"

namespace {

constexpr std::u16string_view kWhiteSpace = u" \t\r\n";

bool IsWhiteSpace(char16_t c) { return kWhiteSpace.find(c) != std::u16string_view::npos; }

std::size_t SkipWhiteSpace(std::u16string_view text, std::size_t pos) {
    const std::size_t found = text.find_first_not_of(kWhiteSpace, pos);
    return found == std::u16string_view::npos ? text.size() : found;
}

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
    // Declarations in the internal subset also end in '>', so only one at depth zero counts. With
    // an entity whose quoted value is ]> the quoted pair is skipped, the entity's own '>' falls at
    // depth 1, and the '>' after the closing ']' ends the search.
    int nBrackets = 0;
    char16_t quote = 0;
    for (std::size_t i = pos + 1; i < text.size(); ++i) {
        const char16_t c = text[i];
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

TFragmentText::TFragmentText(std::u16string_view text) {
    std::u16string source(text);
    BlankDeclaration(source);
    const std::size_t first = SkipWhiteSpace(source, 0);
    m_bBlank = first == source.size();
    m_kind = !m_bBlank && source[first] == u'<' ? TXMLFragment::EKind::Elements : TXMLFragment::EKind::Attributes;
    m_end = PlaceOf(source, source.size());

    std::u16string startTag = u"<" + std::u16string(kWrapperName);
    std::u16string endTag;
    std::size_t insertAt = 0;
    if (m_kind == TXMLFragment::EKind::Elements) {
        startTag += u">";
        endTag = u"</" + std::u16string(kWrapperName) + u">";
        insertAt = PrologEnd(source);
    } else {
        startTag += u" ";
        endTag = u"/>";
    }
    m_insertion = PlaceOf(source, insertAt);
    m_nInserted = startTag.size();
    m_document.reserve(source.size() + startTag.size() + endTag.size());
    m_document.append(source, 0, insertAt).append(startTag).append(source, insertAt).append(endTag);
}

void TFragmentText::BlankDeclaration(std::u16string& text) {
    // Done first, since the mark is not in kWhiteSpace and would hide the declaration from the
    // search below.
    if (!text.empty() && text.front() == u'\xFEFF') {
        text.front() = u' ';
    }
    const std::size_t start = SkipWhiteSpace(text, 0);
    // The character after the five of "<?xml" must be white space or '?', so an xml-stylesheet
    // instruction is kept.
    if (!StartsAt(text, start, u"<?xml") || start + 5 >= text.size() ||
        !(IsWhiteSpace(text[start + 5]) || text[start + 5] == u'?')) {
        return;
    }
    const std::size_t end = After(text, start, u"?>");
    // An unclosed declaration is blanked to the end of the text.
    for (std::size_t i = start; i < (end == std::u16string::npos ? text.size() : end); ++i) {
        if (text[i] != u'\n' && text[i] != u'\r') {
            text[i] = u' ';
        }
    }
}

std::size_t TFragmentText::PrologEnd(std::u16string_view text) {
    std::size_t pos = SkipWhiteSpace(text, 0);
    while (pos < text.size()) {
        std::size_t next = std::u16string_view::npos;
        if (StartsAt(text, pos, u"<!--")) {
            next = After(text, pos + 4, u"-->");
        } else if (StartsAt(text, pos, u"<?")) {
            next = After(text, pos + 2, u"?>");
        } else if (StartsAt(text, pos, u"<!DOCTYPE")) {
            const std::size_t end = AfterDoctype(text, pos);
            return end == std::u16string_view::npos ? 0 : end;
        }
        // Content or an unclosed construct came before any document type, so the wrapper goes at 0
        // and encloses leading comments and instructions too.
        if (next == std::u16string_view::npos) {
            return 0;
        }
        pos = SkipWhiteSpace(text, next);
    }
    return 0;
}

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
    // Only the insertion line shifts, as the start tag holds no line break. With the 14-character
    // tag at column 1, column 20 becomes 6, and columns 2 to 15 become 1.
    if (line == m_insertion.line && column > m_insertion.column) {
        column = column > m_insertion.column + m_nInserted ? column - static_cast<unsigned>(m_nInserted)
                                                           : m_insertion.column;
    }
    // Errors at the added end tag fall past the text.
    if (line > m_end.line || (line == m_end.line && column > m_end.column)) {
        line = m_end.line;
        column = m_end.column;
    }
}
