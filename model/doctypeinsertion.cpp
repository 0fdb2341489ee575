/*
 * Splices a document type into raw bytes without decoding the document. The layout found from the
 * first bytes gives the unit size and text start, with which the declaration is measured in units
 * and turned into a byte offset; the new text is encoded to match and the bytes around it are
 * copied unchanged.
 */
#include "model/doctypeinsertion.h"

#include "base/utfconversion.h"

namespace {

enum class EUnits { Bytes, Utf16LE, Utf16BE };

struct TLayout {
    EUnits units = EUnits::Bytes;
    std::size_t textStart = 0;  // after the byte-order mark
    std::size_t unitSize = 1;
};

TLayout LayoutOf(std::string_view document) {
    // A document shorter than the mark gives a shorter substr, which compares unequal.
    const auto starts = [&](std::string_view mark) { return document.substr(0, mark.size()) == mark; };
    if (starts("\xFF\xFE")) return {EUnits::Utf16LE, 2, 2};
    if (starts("\xFE\xFF")) return {EUnits::Utf16BE, 2, 2};
    // Without a mark, UTF-16 shows in the zero byte beside the first '<'.
    if (starts(std::string_view("<\0", 2))) return {EUnits::Utf16LE, 0, 2};
    // The length is given because a plain literal would end at its zero byte.
    if (starts(std::string_view("\0<", 2))) return {EUnits::Utf16BE, 0, 2};
    if (starts("\xEF\xBB\xBF")) return {EUnits::Bytes, 3, 1};
    return {};
}

// Past the end, or where only half a unit is left, the result is 0, so short documents simply fail
// the comparison with the opening.
char16_t UnitAt(std::string_view document, const TLayout& layout, std::size_t index) {
    const std::size_t at = layout.textStart + index * layout.unitSize;
    if (at + layout.unitSize > document.size()) return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(document[at + i]); };
    switch (layout.units) {
        case EUnits::Utf16LE:
            return static_cast<char16_t>(byte(0) | byte(1) << 8);
        case EUnits::Utf16BE:
            return static_cast<char16_t>(byte(0) << 8 | byte(1));
        default:
            return byte(0);
    }
}

// The units of the XML declaration, or 0 when the text does not begin with one.
std::size_t DeclarationLength(std::string_view document, const TLayout& layout) {
    const std::u16string_view open = u"<?xml";
    for (std::size_t i = 0; i < open.size(); ++i) {
        if (UnitAt(document, layout, i) != open[i]) return 0;
    }
    const std::size_t units = (document.size() - layout.textStart) / layout.unitSize;
    for (std::size_t i = open.size(); i + 1 < units; ++i) {
        // The index of '?' plus 2 counts both closing characters: in <?xml version="1.0"?> it
        // stands at 19, so the length is 21.
        if (UnitAt(document, layout, i) == u'?' && UnitAt(document, layout, i + 1) == u'>') return i + 2;
    }
    return 0;
}

std::string Encode(std::u16string_view text, EUnits units) {
    if (units != EUnits::Utf16LE && units != EUnits::Utf16BE) {
        // Names outside ASCII would need the document's encoding: they go as UTF-8.
        return Utf8ReplacingInvalid(text);
    }
    std::string bytes;
    // Each unit is split by itself, so surrogate pairs keep their order; '<' becomes 3C 00 in
    // little-endian and 00 3C in big-endian.
    for (const char16_t unit : text) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        bytes += units == EUnits::Utf16LE ? low : high;
        bytes += units == EUnits::Utf16LE ? high : low;
    }
    return bytes;
}

}  // namespace

TDoctypeInsertion InsertDoctype(std::string_view document, std::u16string_view rootName, std::u16string_view systemId) {
    std::u16string literal;
    for (const char16_t c : systemId) {
        // A double quote would end the quoted system identifier early, so it is dropped.
        if (c != u'"') literal += c;
    }
    const std::u16string doctype = u"<!DOCTYPE " + std::u16string(rootName) + u" SYSTEM \"" + literal + u"\">";
    const TLayout layout = LayoutOf(document);
    const std::size_t declaration = DeclarationLength(document, layout);
    // Units become bytes here: 21 units of UTF-16 after a mark of 2 bytes give 2 + 21 * 2 = 44,
    // while the column is 22.
    const std::size_t at = layout.textStart + declaration * layout.unitSize;
    TDoctypeInsertion insertion;
    insertion.bytes.reserve(document.size() + doctype.size() * 2);
    insertion.bytes.append(document.substr(0, at));
    insertion.bytes.append(Encode(doctype, layout.units));
    insertion.bytes.append(document.substr(at));
    insertion.column = static_cast<unsigned>(declaration + 1);
    insertion.length = static_cast<unsigned>(doctype.size());
    return insertion;
}
