#include "model/layout/fileform.h"

#include <algorithm>
#include <utility>

void TFileEnds::Record(const unsigned char* bytes, std::size_t count) {
    const std::size_t toHead = std::min(count, kHeadBytes - m_head.size());
    m_head.append(reinterpret_cast<const char*>(bytes), toHead);
    // Only the last kTailBytes of this read can matter to the tail.
    const std::size_t skip = count > kTailBytes ? count - kTailBytes : 0;
    if (m_tail.size() < kTailBytes) {
        m_tail.resize(kTailBytes);
    }
    for (std::size_t i = skip; i < count; ++i) {
        m_tail[m_nTailEnd] = static_cast<char>(bytes[i]);
        m_nTailEnd = (m_nTailEnd + 1) % kTailBytes;
        m_bTailFull = m_bTailFull || m_nTailEnd == 0;
    }
}

std::string TFileEnds::Tail() const {
    if (!m_bTailFull) {
        return m_tail.substr(0, m_nTailEnd);
    }
    return m_tail.substr(m_nTailEnd) + m_tail.substr(0, m_nTailEnd);
}

namespace {

// How characters are laid out in bytes: one byte each (UTF-8 and the one-byte encodings), or
// two in either order.
struct TUnits {
    std::size_t size = 1;
    bool bigEndian = false;

    // The code unit at unit index i of bytes, or -1 past the end.
    int At(std::string_view bytes, std::size_t i) const {
        const std::size_t offset = i * size;
        if (offset + size > bytes.size()) {
            return -1;
        }
        if (size == 1) {
            return static_cast<unsigned char>(bytes[offset]);
        }
        const auto first = static_cast<unsigned char>(bytes[offset]);
        const auto second = static_cast<unsigned char>(bytes[offset + 1]);
        return bigEndian ? (first << 8) | second : (second << 8) | first;
    }
    std::string Encode(char c) const {
        if (size == 1) {
            return std::string(1, c);
        }
        return bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    }
};

bool IsSpace(int unit) { return unit == ' ' || unit == '\t' || unit == '\r' || unit == '\n'; }

bool StartsWith(std::string_view bytes, std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; }

// Reads the byte-order mark off bytes and answers the layout of the characters.
TUnits ReadByteOrderMark(std::string_view& bytes, std::string& mark) {
    constexpr std::string_view kUtf8 = "\xEF\xBB\xBF", kUtf16Le = "\xFF\xFE", kUtf16Be = "\xFE\xFF";
    for (const auto& [bom, units] : {std::pair{kUtf8, TUnits{1, false}}, std::pair{kUtf16Le, TUnits{2, false}},
                                     std::pair{kUtf16Be, TUnits{2, true}}}) {
        if (StartsWith(bytes, bom)) {
            mark = std::string(bom);
            bytes.remove_prefix(bom.size());
            return units;
        }
    }
    // Without a mark, UTF-16 shows in a first '<' with a zero byte beside it.
    if (StartsWith(bytes, std::string_view("<\0", 2))) {
        return {2, false};
    }
    if (StartsWith(bytes, std::string_view("\0<", 2))) {
        return {2, true};
    }
    return {};
}

// The length in units of the declaration at the start of text, or 0 when it has none or it does
// not end within text.
std::size_t DeclarationLength(std::string_view text, const TUnits& units) {
    constexpr std::string_view kOpen = "<?xml";
    for (std::size_t i = 0; i < kOpen.size(); ++i) {
        if (units.At(text, i) != kOpen[i]) {
            return 0;
        }
    }
    if (!IsSpace(units.At(text, kOpen.size()))) {
        return 0;
    }
    for (std::size_t i = kOpen.size(); units.At(text, i + 1) >= 0; ++i) {
        if (units.At(text, i) == '?' && units.At(text, i + 1) == '>') {
            return i + 2;
        }
    }
    return 0;
}

// True when the units of text from unit i on spell ascii.
bool MatchesAt(std::string_view text, std::size_t i, std::string_view ascii, const TUnits& units) {
    for (std::size_t k = 0; k < ascii.size(); ++k) {
        if (units.At(text, i + k) != static_cast<unsigned char>(ascii[k])) {
            return false;
        }
    }
    return true;
}

// The unit after the first terminator at or after unit i, or npos when text ends before one.
std::size_t SkipPast(std::string_view text, std::size_t i, std::string_view terminator, const TUnits& units) {
    for (; units.At(text, i) >= 0; ++i) {
        if (MatchesAt(text, i, terminator, units)) {
            return i + terminator.size();
        }
    }
    return std::string_view::npos;
}

// The unit after the '>' that ends the document type declaration starting at unit start, or npos
// when text ends before it. Quoted literals, and comments and processing instructions of the
// internal subset, may hold any character; nothing else in it holds a quote, '[' or ']'.
std::size_t DoctypeEnd(std::string_view text, std::size_t start, const TUnits& units) {
    bool inSubset = false;
    for (std::size_t i = start; i != std::string_view::npos;) {
        const int unit = units.At(text, i);
        if (unit < 0) {
            return std::string_view::npos;
        }
        if (unit == '"' || unit == '\'') {
            i = SkipPast(text, i + 1, unit == '"' ? "\"" : "'", units);
        } else if (inSubset && MatchesAt(text, i, "<!--", units)) {
            i = SkipPast(text, i + 4, "-->", units);
        } else if (inSubset && MatchesAt(text, i, "<?", units)) {
            i = SkipPast(text, i + 2, "?>", units);
        } else if (!inSubset && unit == '>') {
            return i + 1;
        } else {
            inSubset = unit == '[' || (inSubset && unit != ']');
            ++i;
        }
    }
    return std::string_view::npos;
}

// The document type declaration of the prolog in text from unit i on, as its first unit and the
// unit after it; npos for both when the prolog has none or text ends before it does. White space,
// comments and processing instructions before it are passed over.
std::pair<std::size_t, std::size_t> FindDoctype(std::string_view text, std::size_t i, const TUnits& units) {
    constexpr std::pair<std::size_t, std::size_t> kNone{std::string_view::npos, std::string_view::npos};
    while (i != std::string_view::npos) {
        if (IsSpace(units.At(text, i))) {
            ++i;
        } else if (MatchesAt(text, i, "<!--", units)) {
            i = SkipPast(text, i + 4, "-->", units);
        } else if (MatchesAt(text, i, "<!DOCTYPE", units)) {
            const std::size_t end = DoctypeEnd(text, i + 9, units);
            return end == std::string_view::npos ? kNone : std::pair{i, end};
        } else if (MatchesAt(text, i, "<?", units)) {
            i = SkipPast(text, i + 2, "?>", units);
        } else {
            return kNone;
        }
    }
    return kNone;
}

std::size_t LeadingSpaceUnits(std::string_view text, std::size_t from, const TUnits& units) {
    std::size_t count = 0;
    while (IsSpace(units.At(text, from + count))) {
        ++count;
    }
    return count;
}

std::size_t TrailingSpaceUnits(std::string_view text, const TUnits& units) {
    const std::size_t total = text.size() / units.size;
    // Units are counted from the end, which is where the file's code units end.
    const std::string_view aligned = text.substr(text.size() - total * units.size);
    std::size_t count = 0;
    while (count < total && IsSpace(units.At(aligned, total - count - 1))) {
        ++count;
    }
    return count;
}

}  // namespace

TFileForm ReadFileForm(std::string_view head, std::string_view tail) {
    TFileForm form;
    std::string_view text = head;
    const TUnits units = ReadByteOrderMark(text, form.byteOrderMark);
    form.lineBreak = units.Encode('\n');
    const std::size_t declarationUnits = DeclarationLength(text, units);
    form.declaration = std::string(text.substr(0, declarationUnits * units.size));
    // Without a declaration, the white space the file begins with.
    const std::size_t spaceUnits = LeadingSpaceUnits(text, declarationUnits, units);
    form.afterDeclaration = std::string(text.substr(declarationUnits * units.size, spaceUnits * units.size));
    if (const auto [start, end] = FindDoctype(text, declarationUnits, units); start != std::string_view::npos) {
        form.doctype = std::string(text.substr(start * units.size, (end - start) * units.size));
    }
    for (std::size_t i = 0; units.At(text, i) >= 0; ++i) {
        if (units.At(text, i) == '\n') {
            form.crlf = i > 0 && units.At(text, i - 1) == '\r';
            break;
        }
    }
    const std::size_t trailingUnits = TrailingSpaceUnits(tail, units);
    form.trailing = std::string(tail.substr(tail.size() - trailingUnits * units.size));
    return form;
}
