/*
 * Walks the text of an XML document from one "<" to the next and reports each start tag with its
 * exact spacing and quotes. Next drives it: ReadTag takes start tags, SkipMarkup everything else,
 * and both move m_nAt and the depth of open elements. Whenever that depth is 0, the space before
 * the markup is kept as a top-level gap. Text that cannot be read sets m_bLost, after which Next
 * answers false for good.
 */
#include "model/starttagscanner.h"

#include <algorithm>
#include <type_traits>
#include <utility>

// A tag without attributes passes on closing alone, since all_of is true for empty lists. <a b="1"
// c="2"> passes; two spaces before b, a single quote or a space before ">" each fail it.
bool TScannedTag::IsWritersForm() const {
    const auto single = [](const std::u16string& text) { return text == u" "; };
    const auto plain = [](const std::u16string& text) { return text == u"="; };
    return closing.empty() && std::ranges::all_of(separators, single) && std::ranges::all_of(equals, plain) &&
           std::ranges::all_of(quotes, [](char16_t quote) { return quote == u'"'; }) &&
           std::ranges::all_of(rawValues, [](const std::u16string& raw) { return raw.empty(); });
}

template <typename CharT>
bool TStartTagScanner<CharT>::Next(TScannedTag& tag) {
    // Emptied on each call, so PassedEndTags tells only what lay between the previous start tag
    // and this one.
    m_vecEndTags.clear();
    while (!AtEnd() && !m_bLost) {
        const std::size_t open = m_text.find(static_cast<CharT>('<'), m_nAt);
        if (open == std::basic_string_view<CharT>::npos) {
            m_nAt = m_text.size();
            return false;
        }
        m_nAt = open;
        const bool topLevel = m_nDepth == 0;
        if (topLevel) {
            NoteTopLevel(open);
        }
        const bool startTag = !StartsWith("<!") && !StartsWith("<?") && !StartsWith("</");
        if (startTag ? !ReadTag(tag) : !SkipMarkup()) {
            m_bLost = true;
            return false;
        }
        // Checked after the markup is read: the root's start tag leaves the depth at 1, so the
        // root's end is noted only when its end tag brings the depth back to 0. An empty-element
        // root is noted at once.
        if (m_nDepth == 0) {
            m_nTopLevelEnd = m_nAt;
        }
        if (startTag) {
            return true;
        }
    }
    return false;
}

template <typename CharT>
void TStartTagScanner<CharT>::ReadToEnd() {
    TScannedTag tag;
    std::vector<std::pair<std::size_t, std::size_t>> endTags;
    while (Next(tag)) {
        endTags.insert(endTags.end(), m_vecEndTags.begin(), m_vecEndTags.end());
    }
    // The last Next, which returned false, left its own end tags in m_vecEndTags; those gathered
    // before it go in front to keep the order of the text.
    m_vecEndTags.insert(m_vecEndTags.begin(), endTags.begin(), endTags.end());
}

template <typename CharT>
void TStartTagScanner<CharT>::Rebase(std::basic_string_view<CharT> text, std::size_t dropped) {
    m_text = text;
    m_nAt -= dropped;
    // Inside an element the last top-level end may lie in the dropped part, and a plain
    // subtraction would wrap round. With m_nAt 500, the end at 120 and 400 dropped, they become
    // 100 and 0. The 0 does no harm: the end is set anew before the next gap is read.
    m_nTopLevelEnd -= std::min(dropped, m_nTopLevelEnd);
}

template <typename CharT>
void TStartTagScanner<CharT>::NoteTopLevel(std::size_t open) {
    const bool firstMarkup = std::exchange(m_bBeforeMarkup, false);
    // The XML declaration is the file's form, not a node.
    if (firstMarkup && StartsWith("<?xml") && m_text.size() > open + 5 &&
        (m_text[open + 5] == static_cast<CharT>(' ') || m_text[open + 5] == static_cast<CharT>('\t') ||
         m_text[open + 5] == static_cast<CharT>('\r') || m_text[open + 5] == static_cast<CharT>('\n') ||
         m_text[open + 5] == static_cast<CharT>('?'))) {
        // No gap is stored, but Next still moves m_nTopLevelEnd past the declaration, so the next
        // gap starts behind it. "<?xml-stylesheet" has "-" in sixth place and counts as a node.
        return;
    }
    std::u16string gap;
    for (std::size_t i = m_nTopLevelEnd; i < open; ++i) {
        gap += static_cast<char16_t>(static_cast<std::make_unsigned_t<CharT>>(m_text[i]));
    }
    m_vecGaps.push_back(std::move(gap));
}

template <typename CharT>
bool TStartTagScanner<CharT>::SkipMarkup() {
    // Each end is looked for after the opening: "<!-->" opens a comment, it does not end one.
    if (StartsWith("<!--")) return SkipPast("-->", 4);
    if (StartsWith("<![CDATA[")) return SkipPast("]]>", 9);
    if (StartsWith("<?")) return SkipPast("?>", 2);
    // Must come after the comment and CDATA tests, whose openings also begin with "<!":
    // SkipDeclaration would take the apostrophe in "<!-- don't -->" for the start of a literal.
    if (StartsWith("<!")) return SkipDeclaration();
    if (m_nDepth == 0) return false;  // an end tag with nothing open
    --m_nDepth;
    const std::size_t open = m_nAt;
    if (!SkipPast(">", 1)) return false;
    m_vecEndTags.emplace_back(open, m_nAt);
    return true;
}

// Needs m_nAt no greater than the text's size, or the unsigned subtraction wraps.
template <typename CharT>
bool TStartTagScanner<CharT>::StartsWith(std::string_view prefix) const {
    if (m_text.size() - m_nAt < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (m_text[m_nAt + i] != static_cast<CharT>(prefix[i])) {
            return false;
        }
    }
    return true;
}

// The position stays put when end is missing. With m_nAt at 10 on "<?a?>" and from 2, "?>" is
// found at 13 and m_nAt becomes 15.
template <typename CharT>
bool TStartTagScanner<CharT>::SkipPast(std::string_view end, std::size_t from) {
    std::basic_string<CharT> wanted;
    for (const char c : end) wanted += static_cast<CharT>(c);
    const std::size_t found = m_text.find(wanted, m_nAt + from);
    if (found == std::basic_string_view<CharT>::npos) {
        return false;
    }
    m_nAt = found + wanted.size();
    return true;
}

template <typename CharT>
bool TStartTagScanner<CharT>::SkipDeclaration() {
    // Brackets hold the internal subset, whose declarations, comments and quoted literals may
    // hold ">" of their own.
    int depth = 0;
    m_nAt += 2;
    while (!AtEnd()) {
        // Comments and instructions go first, because a quote or bracket inside them has no
        // meaning for the declaration.
        if (StartsWith("<!--") || StartsWith("<?")) {
            if (StartsWith("<?") ? !SkipPast("?>", 2) : !SkipPast("-->", 4)) return false;
            continue;
        }
        const char16_t unit = Unit();
        if (unit == u'"' || unit == u'\'') {
            const std::size_t close = m_text.find(m_text[m_nAt], m_nAt + 1);
            if (close == std::basic_string_view<CharT>::npos) return false;
            m_nAt = close + 1;
            continue;
        }
        ++m_nAt;
        if (unit == u'[') {
            ++depth;
        } else if (unit == u']') {
            // In <!DOCTYPE a [<!ENTITY b ">">]> the quoted ">" is skipped with its literal, the
            // entity's own ">" stands at depth 1, and only the last one, back at depth 0, ends the
            // declaration.
            --depth;
        } else if (unit == u'>' && depth <= 0) {
            return true;
        }
    }
    return false;
}

template <typename CharT>
bool TStartTagScanner<CharT>::IsSpace() const {
    // Unit must not be read at the end of the text; false here also stops ReadSpace there.
    if (AtEnd()) return false;
    const char16_t unit = Unit();
    return unit == u' ' || unit == u'\t' || unit == u'\n' || unit == u'\r';
}

template <typename CharT>
std::u16string TStartTagScanner<CharT>::ReadSpace() {
    std::u16string space;
    while (IsSpace()) {
        space += Unit();
        ++m_nAt;
    }
    return space;
}

// For <a b = 'x'> at 0 this gives separator " ", equals " = ", a single quote, value range 8 to 9
// and end 11. On false the tag is only partly filled and its lists may differ in length.
template <typename CharT>
bool TStartTagScanner<CharT>::ReadTag(TScannedTag& tag) {
    // Cleared rather than made anew: the capacity stays for the next tag.
    tag.name.clear();
    tag.asciiName = true;
    tag.separators.clear();
    tag.equals.clear();
    tag.quotes.clear();
    tag.rawValues.clear();
    tag.valueRanges.clear();
    tag.closing.clear();
    tag.begin = m_nAt;
    tag.empty = false;
    ++m_nAt;  // "<"
    while (!AtEnd() && !IsSpace() && Unit() != u'/' && Unit() != u'>') {
        tag.asciiName = tag.asciiName && Unit() < 0x80;
        tag.name += Unit();
        ++m_nAt;
    }
    while (true) {
        std::u16string space = ReadSpace();
        if (AtEnd()) return false;
        if (Unit() == u'>' || Unit() == u'/') {
            tag.closing = std::move(space);
            const bool empty = Unit() == u'/';
            m_nAt += empty ? 2 : 1;
            if (!empty) {
                // Only a tag that an end tag will close adds to the depth.
                ++m_nDepth;
            }
            tag.end = m_nAt;
            tag.empty = empty;
            // After "/" the position moved two units without a look at the second; here it must
            // exist and be ">".
            return !empty || (m_nAt <= m_text.size() && m_text[m_nAt - 1] == static_cast<CharT>('>'));
        }
        tag.separators.push_back(std::move(space));
        while (!AtEnd() && !IsSpace() && Unit() != u'=') ++m_nAt;  // the name
        std::u16string equals = ReadSpace();
        if (AtEnd() || Unit() != u'=') return false;
        equals += u'=';
        ++m_nAt;
        equals += ReadSpace();
        if (AtEnd() || (Unit() != u'"' && Unit() != u'\'')) return false;
        const CharT quote = m_text[m_nAt];
        const std::size_t close = m_text.find(quote, m_nAt + 1);
        if (close == std::basic_string_view<CharT>::npos) return false;
        tag.equals.push_back(std::move(equals));
        tag.quotes += static_cast<char16_t>(static_cast<std::make_unsigned_t<CharT>>(quote));
        tag.rawValues.push_back(RawValue(m_nAt + 1, close));
        tag.valueRanges.emplace_back(m_nAt + 1, close);
        m_nAt = close + 1;
    }
}

// Empty means either that nothing needs keeping or that the value is not ASCII. "a&amp;b" comes
// back as it stands, "ab" comes back empty.
template <typename CharT>
std::u16string TStartTagScanner<CharT>::RawValue(std::size_t from, std::size_t to) const {
    bool kept = false;
    for (std::size_t i = from; i < to; ++i) {
        const auto unit = static_cast<std::make_unsigned_t<CharT>>(m_text[i]);
        if (unit >= 0x80) return {};
        kept = kept || unit == '&' || unit == '\t' || unit == '\n' || unit == '\r';
    }
    if (!kept) return {};
    std::u16string raw;
    for (std::size_t i = from; i < to; ++i) raw += static_cast<char16_t>(m_text[i]);
    return raw;
}

// The member templates are defined in this source file, so a further CharT needs its own line here
// to link.
template class TStartTagScanner<char>;
template class TStartTagScanner<char16_t>;
