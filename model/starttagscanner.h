#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One start tag as the file wrote it: its name and, for each attribute, the white space before
// it, "=" with the white space around it and the quote; then the white space before ">" or "/>".
struct TScannedTag {
    std::u16string name;  // each code unit of the file widened: the name itself when it is ASCII
    bool asciiName = true;
    std::vector<std::u16string> separators;
    std::vector<std::u16string> equals;
    std::u16string quotes;
    // Each value's text between its quotes, where it holds a reference or a tab or line break
    // (which the parser turns into what they stand for) and is ASCII; else empty.
    std::vector<std::u16string> rawValues;
    // Where each value's text stands between its quotes, in code units.
    std::vector<std::pair<std::size_t, std::size_t>> valueRanges;
    std::u16string closing;
    // Where the tag stands in the text, in code units: its "<" and the unit after its ">"; and
    // whether it is an empty-element tag ("<a/>").
    std::size_t begin = 0;
    std::size_t end = 0;
    bool empty = false;

    std::size_t AttributeCount() const { return quotes.size(); }
    // Laid out as the DOM writer writes a start tag: one space before each attribute, name="value",
    // no value whose text the writer would not write as it stands.
    bool IsWritersForm() const;
};

// Reads the start tags of a well-formed document's text, in the order they stand, skipping
// comments, CDATA sections, processing instructions, the document type declaration with its
// internal subset, end tags and text. CharT is a byte of UTF-8 or of an encoding of one byte per
// character that keeps ASCII as it is, or a UTF-16 code unit. Attribute names and values are
// skipped, not read; tags that entity references bring are not in the text, and not seen.
// The text may come in pieces, as a file is read: it is then a window that Rebase moves on, and
// every place the scanner gives is a place in the window it was given last.
// Costs: one pass over the text.
template <typename CharT>
class TStartTagScanner {
public:
    explicit TStartTagScanner(std::basic_string_view<CharT> text) : m_text(text) {}

    // The next start tag; false at the end of the text, or at text it cannot read.
    bool Next(TScannedTag& tag);
    // The end tags passed by the last Next (or ReadToEnd), in order, each as the unit of its "<"
    // and the unit after its ">".
    const std::vector<std::pair<std::size_t, std::size_t>>& PassedEndTags() const { return m_vecEndTags; }
    // The text goes on as text, which no longer holds the first dropped units of the text before
    // (at most Needed() of them) and may hold more at its end.
    void Rebase(std::basic_string_view<CharT> text, std::size_t dropped);
    // The first unit of the text that the scanner may still read.
    std::size_t Needed() const { return m_nDepth == 0 ? std::min(m_nAt, m_nTopLevelEnd) : m_nAt; }
    // Reads on to the end of the text, for TopLevelGaps.
    void ReadToEnd();
    // The white space before each top-level node read so far (the XML declaration is none),
    // until text it could not read; what stands after the last node is not in it.
    const std::vector<std::u16string>& TopLevelGaps() const { return m_vecGaps; }

private:
    // Notes the white space before a top-level node that begins at open.
    void NoteTopLevel(std::size_t open);
    bool SkipMarkup();
    bool StartsWith(std::string_view prefix) const;
    // Moves past the first occurrence of end from units after the current one on; false when
    // there is none.
    bool SkipPast(std::string_view end, std::size_t from);
    // Moves past the end of a markup declaration such as "<!DOCTYPE ... [ ... ]>".
    bool SkipDeclaration();
    bool ReadTag(TScannedTag& tag);
    // The text of a value between from and to, when the writer would not write it so.
    std::u16string RawValue(std::size_t from, std::size_t to) const;
    std::u16string ReadSpace();
    bool IsSpace() const;
    bool AtEnd() const { return m_nAt >= m_text.size(); }
    char16_t Unit() const { return static_cast<char16_t>(static_cast<std::make_unsigned_t<CharT>>(m_text[m_nAt])); }

    std::basic_string_view<CharT> m_text;
    std::size_t m_nAt = 0;
    // The elements open where the scanner stands, and where the last top-level node ended.
    std::size_t m_nDepth = 0;
    std::size_t m_nTopLevelEnd = 0;
    // Until the first markup: only there may the XML declaration stand.
    bool m_bBeforeMarkup = true;
    bool m_bLost = false;
    std::vector<std::u16string> m_vecGaps;
    std::vector<std::pair<std::size_t, std::size_t>> m_vecEndTags;
};

extern template class TStartTagScanner<char>;
extern template class TStartTagScanner<char16_t>;
