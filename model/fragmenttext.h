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
// character at its line and column.
class TFragmentText {
public:
    // The name of the stand-in element.
    static constexpr std::u16string_view kWrapperName = u"tvq-fragment";

    explicit TFragmentText(std::u16string_view text);

    // True when the text holds nothing but white space.
    bool IsBlank() const { return m_bBlank; }
    // Elements when the first character that is not white space opens markup, else attributes.
    TXMLFragment::EKind Kind() const { return m_kind; }
    // The document to parse.
    const std::u16string& Document() const { return m_document; }
    // Maps a place in Document() (lines and columns from 1) to the same place in the text; a place
    // after the end of the text maps to the end of the text.
    void MapPlace(unsigned& line, unsigned& column) const;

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

    TXMLFragment::EKind m_kind = TXMLFragment::EKind::Elements;
    bool m_bBlank = true;
    std::u16string m_document;
    TPlace m_insertion;           // where the start tag went, in the text
    std::size_t m_nInserted = 0;  // characters of the start tag
    TPlace m_end;                 // the end of the text
};
