#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "model/xmlfragment.h"

// Turns XML text that is not a document into one the parser reads, and maps the places of the
// parser's errors back into the text. Elements are wrapped in a start and an end tag of a
// stand-in element, placed after a document type declaration when the text begins with one, so
// that several top-level elements parse and the declaration's entities and limits apply;
// name="value" pairs become the attributes of an empty stand-in element. A byte-order mark and an
// XML declaration at the start are blanked (the text is already decoded), keeping every other
// character at its line and column; the text of an XML 1.1 document is read as XML 1.1, under a
// declaration of that version put before it. Text for a document that has a document type
// declaration gets a stand-in one too, unless it brings its own: a reference to an entity that
// no declaration read defines is then kept, as the document's own open keeps one. The parser's
// words for an error are put in terms of the text itself, never of the stand-in.
class TFragmentText {
public:
    // The name of the stand-in element.
    static constexpr std::u16string_view kWrapperName = u"tvq-fragment";

    // text read in XML 1.1 when xml11, else in XML 1.0; with a stand-in document type
    // declaration when withDoctype.
    explicit TFragmentText(std::u16string_view text, bool xml11 = false, bool withDoctype = false);

    // True when the text holds nothing but white space.
    bool IsBlank() const { return m_bBlank; }
    // Elements when the first character that is not white space opens markup, else attributes.
    TXMLFragment::EKind Kind() const { return m_kind; }
    // The document to parse.
    const std::u16string& Document() const { return m_document; }
    // Maps a place in Document() (lines and columns from 1) to the same place in the text; a place
    // after the end of the text maps to the end of the text.
    void MapPlace(unsigned& line, unsigned& column) const;
    // The parser's reason for an error at a place in Document(), in words about the text: an
    // element the text leaves open is an unterminated start tag, an end tag without a start tag
    // says so, the stand-in is never named, and text that is neither elements nor name="value"
    // pairs is told as such.
    std::u16string UserReason(std::u16string_view reason, unsigned line, unsigned column) const;

    // The reason for text that holds no XML element and no name="value" pair.
    static constexpr std::u16string_view kNothingToPaste = u"the clipboard holds no XML element or name=\"value\" pair";

private:
    struct TPlace {
        unsigned line = 1;
        unsigned column = 1;
    };

    // Replaces a leading byte-order mark and XML declaration by spaces (line breaks kept).
    static void BlankDeclaration(std::u16string& text);
    // Where the wrapper's start tag goes: just after a document type declaration that follows
    // only white space, comments and processing instructions; else 0.
    static std::size_t PrologEnd(std::u16string_view text);
    // The place of offset in text, counting a CR LF pair or a lone CR as one line break.
    static TPlace PlaceOf(std::u16string_view text, std::size_t offset);
    // The offset of a place in text, the inverse of PlaceOf; text.size() for a place after it.
    static std::size_t OffsetOf(std::u16string_view text, unsigned line, unsigned column);
    // True when the text begins, after white space, with a name and "=".
    static bool StartsWithPair(std::u16string_view text);
    std::u16string ElementReason(std::u16string_view reason, unsigned line, unsigned column) const;
    std::u16string AttributeReason(std::u16string_view reason) const;

    TXMLFragment::EKind m_kind = TXMLFragment::EKind::Elements;
    bool m_bBlank = true;
    std::u16string m_document;
    std::u16string m_source;      // the text with its declaration blanked
    std::size_t m_nDeclared = 0;  // characters of the declarations put before the text
    std::size_t m_endTagAt = 0;   // where the stand-in's end tag begins in the document
    TPlace m_insertion;           // where the start tag went, in the text
    std::size_t m_nInserted = 0;  // characters of the start tag
    TPlace m_end;                 // the end of the text
};
