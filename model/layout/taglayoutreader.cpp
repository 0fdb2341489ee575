/*
 * Follows the parser through a file's raw bytes and recovers the places and layouts of start tags
 * that the DOM does not keep. BytesRead gathers bytes in a window; the first OnElement (or Finish)
 * lets Start choose a byte or UTF-16 scanner, and OnElement takes the next tag from it and checks
 * it against its element. Start and end tags drive the stack m_vecOpen, through which spans are
 * closed. A mismatch sets m_bLost, which is not reset: layouts and spans stop there, while the
 * scan goes on for the gaps that Finish hands over.
 */
#include "model/layout/taglayoutreader.h"

#include "base/utfconversion.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include <xercesc/dom/DOMAttr.hpp>
#include <xercesc/dom/DOMNode.hpp>
#include <xercesc/util/XMLString.hpp>

#include "model/layout/attributetext.h"

XERCES_CPP_NAMESPACE_USE

namespace {

// Ignores case; the copy gives the library the null-terminated string it needs, which a view need
// not be.
bool StartsWith(const XMLCh* text, std::u16string_view prefix) {
    return XMLString::startsWithI(text, std::u16string(prefix).c_str());
}

bool IsBlank(const std::u16string& text) {
    return std::ranges::all_of(
        text, [](char16_t unit) { return unit == u' ' || unit == u'\t' || unit == u'\n' || unit == u'\r'; });
}

}  // namespace

TFileLayoutReader::~TFileLayoutReader() = default;

// Until Start has run, the form is Unread and the bytes just gather in m_bytes from the start of
// the file, so that Start can still scan or convert all of them.
void TFileLayoutReader::BytesRead(const unsigned char* bytes, std::size_t count) {
    // Once started without a scanner, nothing reads them. A layout lost on the way still reads
    // on to the end for the white space between the top-level nodes.
    if (m_bStarted && !m_byteScanner && !m_unitScanner) return;
    const std::size_t dropped = DropPassed();
    if (m_form == ETextForm::Utf16LittleEndian || m_form == ETextForm::Utf16BigEndian) {
        AppendUnits(bytes, count);
    } else {
        m_bytes.append(reinterpret_cast<const char*>(bytes), count);
    }
    // Needed even when nothing was dropped: the append may have moved the string's memory. The
    // count lets the scanner shift its positions.
    if (m_byteScanner) m_byteScanner->Rebase(m_bytes, dropped);
    if (m_unitScanner) m_unitScanner->Rebase(m_units, dropped);
}

// Counts in units of the window, so in UTF-16 one stands for two bytes. With 1,048,576 UTF-16
// units dropped, unit 10 of the window is unit 1,048,586 of the file, and ByteOffset gives
// 2,097,172.
std::size_t TFileLayoutReader::DropPassed() {
    const std::size_t passed = m_byteScanner ? m_byteScanner->Needed() : m_unitScanner ? m_unitScanner->Needed() : 0;
    // Dropped only once much has gathered, so that the rest moves seldom; the parser reads
    // ahead of the scanner by a few of its buffers at most.
    if (passed < kKeptBytes) return 0;
    if (m_byteScanner) {
        m_bytes.erase(0, passed);
    } else {
        m_units.erase(0, passed);
    }
    m_nWindowStart += passed;
    return passed;
}

void TFileLayoutReader::AppendUnits(const unsigned char* bytes, std::size_t count) {
    // A byte left over from the read before pairs with the first of this one.
    std::size_t i = 0;
    const auto pair = [this](unsigned char first, unsigned char second) {
        m_units +=
            static_cast<char16_t>(m_form == ETextForm::Utf16BigEndian ? (first << 8 | second) : (second << 8 | first));
    };
    // In UTF-16 m_bytes holds at most one byte, the odd one of an earlier read. Little-endian 3C
    // 00 61 gives the unit 003C and keeps 61; a next read beginning with 00 completes it to 0061.
    if (!m_bytes.empty() && count > 0) {
        pair(static_cast<unsigned char>(m_bytes.front()), bytes[0]);
        m_bytes.clear();
        i = 1;
    }
    m_units.reserve(m_units.size() + (count - i) / 2);
    for (; i + 1 < count; i += 2) pair(bytes[i], bytes[i + 1]);
    if (i < count) m_bytes.assign(1, static_cast<char>(bytes[i]));
}

bool TFileLayoutReader::Start(const XMLCh* encoding) {
    // Set before the checks that can fail, so that a refused encoding is not tried again and
    // BytesRead stops gathering.
    m_bStarted = true;
    if (m_bytes.empty()) return false;
    // No encoding name counts as bytes too. The prefixes cover whole families: ISO-8859- takes in
    // ISO-8859-15.
    if (!encoding || !*encoding || StartsWith(encoding, u"UTF-8") || StartsWith(encoding, u"US-ASCII") ||
        StartsWith(encoding, u"ASCII") || StartsWith(encoding, u"ISO-8859-") || StartsWith(encoding, u"ISO8859") ||
        StartsWith(encoding, u"WINDOWS-125") || StartsWith(encoding, u"CP125") || StartsWith(encoding, u"LATIN")) {
        m_form = ETextForm::Bytes;
        m_byteScanner.emplace(m_bytes);
        return true;
    }
    if (!StartsWith(encoding, u"UTF-16")) return false;
    const std::u16string_view name(encoding);
    // The ending of the name decides first; plain UTF-16 goes by the byte-order mark, and without
    // FE FF it is taken as little-endian.
    const bool bigEndian = name.ends_with(u"BE") || name.ends_with(u"be") ||
                           (!name.ends_with(u"LE") && !name.ends_with(u"le") && m_bytes.starts_with("\xFE\xFF"));
    m_form = bigEndian ? ETextForm::Utf16BigEndian : ETextForm::Utf16LittleEndian;
    // What was read so far, from the start of the file, becomes units; the rest follows as read.
    const std::string bytes = std::move(m_bytes);
    // A moved-from string may hold anything, and AppendUnits would take a leftover in m_bytes for
    // the unpaired byte of an earlier read.
    m_bytes.clear();
    AppendUnits(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    m_unitScanner.emplace(std::u16string_view(m_units));
    return true;
}

bool TFileLayoutReader::NextTag(TScannedTag& tag) {
    const bool found = m_byteScanner ? m_byteScanner->Next(tag) : m_unitScanner && m_unitScanner->Next(tag);
    // The end tags passed on the way to this start tag belong to elements opened before it, so
    // they are closed before OnElement puts the new one on the stack.
    CloseElements();
    return found;
}

void TFileLayoutReader::CloseElements() {
    if (!m_byteScanner && !m_unitScanner) return;
    const auto& ends = m_byteScanner ? m_byteScanner->PassedEndTags() : m_unitScanner->PassedEndTags();
    // The top of the stack is the innermost open element: with b inside a, the first end tag
    // closes b and the second a. An end tag with nothing open means that scanner and parser are
    // out of step.
    for (const auto& [open, close] : ends) {
        if (m_vecOpen.empty()) {
            m_bLost = true;
            return;
        }
        if (m_pSpans) {
            m_pSpans->Close(m_vecOpen.back(), ByteOffset(close));
        }
        m_vecOpen.pop_back();
    }
}

bool TFileLayoutReader::OnElement(DOMElement& element, const RefVectorOf<XMLAttr>& attributes, XMLSize_t count,
                                  TAttributeOrder& order, const std::vector<std::u16string>& unreadReferences) {
    // Out of step, references cannot be given back, so the call succeeds just when none were asked
    // for.
    if (m_bLost) return unreadReferences.empty();
    if (!m_bStarted && !Start(element.getOwnerDocument()->getInputEncoding())) {
        m_bLost = true;
        return unreadReferences.empty();
    }
    // Those the tag gave come first; defaults from a DTD follow.
    XMLSize_t given = 0;
    while (given < count && attributes.elementAt(given)->getSpecified()) ++given;
    // NextTag runs first since it fills m_tag and, through CloseElements, may set m_bLost itself.
    // Two attributes written and a third defaulted by the DTD make given 2, which the scanned tag
    // must match.
    if (!NextTag(m_tag) || m_bLost || m_tag.AttributeCount() != given ||
        (m_tag.asciiName && m_tag.name != std::u16string_view(element.getTagName()))) {
        m_bLost = true;
        return unreadReferences.empty();
    }
    // Done before the layout is built, so that the values it takes from the nodes already hold the
    // references as text.
    if (!unreadReferences.empty() && !KeepReferences(element, attributes, unreadReferences)) {
        return false;
    }
    if (m_tag.empty && m_pSpans) {
        m_pSpans->Record(element, {ByteOffset(m_tag.begin), ByteOffset(m_tag.end)});
    } else if (!m_tag.empty) {
        // Without spans a 0 is pushed all the same: the stack's depth still has to match the end
        // tags.
        m_vecOpen.push_back(m_pSpans ? m_pSpans->Open(element, ByteOffset(m_tag.begin)) : 0);
    }
    // Comes after the span is noted, since a tag in the writer's form still has a place in the
    // file.
    if (given == 0 || m_tag.IsWritersForm()) return true;
    auto layout = std::make_unique<TTagLayout>();
    layout->closing = std::move(m_tag.closing);
    for (XMLSize_t i = 0; i < given; ++i) {
        // Relies on the parser's list and the scanned tag having the same order, so that index i
        // means one attribute in both.
        const DOMAttr* node = element.getAttributeNode(attributes.elementAt(i)->getQName());
        if (!node) {
            m_bLost = true;
            return true;
        }
        std::u16string value = m_tag.rawValues[i].empty() ? std::u16string() : std::u16string(node->getNodeValue());
        layout->attributes.push_back({node->getNodeName(), std::move(m_tag.separators[i]), std::move(m_tag.equals[i]),
                                      m_tag.quotes[i], std::move(m_tag.rawValues[i]), std::move(value)});
    }
    order.SetLayout(element, std::move(layout));
    return true;
}

bool TFileLayoutReader::KeepReferences(DOMElement& element, const RefVectorOf<XMLAttr>& attributes,
                                       const std::vector<std::u16string>& names) {
    std::vector<bool> found(names.size(), false);
    for (std::size_t i = 0; i < m_tag.valueRanges.size(); ++i) {
        const std::u16string raw = TextOf(m_tag.valueRanges[i].first, m_tag.valueRanges[i].second);
        bool refers = false;
        for (std::size_t k = 0; k < names.size(); ++k) {
            // The search includes the ampersand and the semicolon, so that the name foo does not
            // match a reference to foobar.
            if (raw.find(u"&" + names[k] + u";") != std::u16string::npos) {
                found[k] = true;
                refers = true;
            }
        }
        DOMAttr* node = refers ? element.getAttributeNode(attributes.elementAt(i)->getQName()) : nullptr;
        const std::optional<std::u16string> value = refers ? AttributeValueOf(raw, names) : std::nullopt;
        if (refers && (!node || !value)) return false;
        if (node) node->setValue(value->c_str());
    }
    // Each name has to turn up in some value: with x and y asked for and just x referred to, found
    // ends as true, false and the call fails.
    return std::all_of(found.begin(), found.end(), [](bool f) { return f; });
}

// Both positions count from the start of the window, not of the file, so a range has to be used
// before DropPassed moves the window; KeepReferences does so within the same OnElement.
std::u16string TFileLayoutReader::TextOf(std::size_t begin, std::size_t end) const {
    if (m_form != ETextForm::Bytes) {
        return m_units.substr(begin, end - begin);
    }
    const std::string_view bytes = std::string_view(m_bytes).substr(begin, end - begin);
    // UTF-8 when it reads as such; the one-byte encodings keep ASCII, and names are ASCII here.
    return *Utf16FromUtf8(bytes, EInvalidUnits::Latin1);
}

// A line feed becomes 0A in the byte form, 0A 00 in little-endian and 00 0A in big-endian. The
// byte form drops the high half, which is zero for the white space IsBlank accepts.
std::string TFileLayoutReader::BytesOf(const std::u16string& space) const {
    std::string bytes;
    for (const char16_t unit : space) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        if (m_form == ETextForm::Bytes) {
            bytes += low;
        } else if (m_form == ETextForm::Utf16LittleEndian) {
            bytes += {low, high};
        } else {
            bytes += {high, low};
        }
    }
    return bytes;
}

void TFileLayoutReader::Finish(const DOMDocument& document, TFileForm& fileForm) {
    if (!m_bStarted && !Start(document.getInputEncoding())) return;
    if (m_byteScanner) m_byteScanner->ReadToEnd();
    if (m_unitScanner) m_unitScanner->ReadToEnd();
    if (!m_bLost && (m_byteScanner || m_unitScanner)) {
        // End tags after the last start tag are passed by ReadToEnd, so their spans get their ends
        // here. This may still set m_bLost, which IsComplete therefore tests beside m_bSpansDone.
        CloseElements();
        m_bSpansDone = true;
    }
    const std::vector<std::u16string>& gaps = m_byteScanner   ? m_byteScanner->TopLevelGaps()
                                              : m_unitScanner ? m_unitScanner->TopLevelGaps()
                                                              : std::vector<std::u16string>();
    // The gaps must match this count: a comment and a root element make two nodes and need two
    // gaps. On a mismatch fileForm.gaps stays as it was.
    std::size_t nodes = 0;
    for (const DOMNode* node = document.getFirstChild(); node; node = node->getNextSibling()) ++nodes;
    // The first gap may hold a byte-order mark; it is the file form's own.
    if (gaps.size() != nodes || !std::all_of(gaps.begin() + (gaps.empty() ? 0 : 1), gaps.end(), IsBlank)) return;
    fileForm.gaps.clear();
    for (const std::u16string& gap : gaps) fileForm.gaps.push_back(BytesOf(gap));
}

std::optional<TTextEncoder::EUnits> TFileLayoutReader::Units() const {
    switch (m_form) {
        case ETextForm::Bytes:
            return TTextEncoder::EUnits::Bytes;
        case ETextForm::Utf16LittleEndian:
            return TTextEncoder::EUnits::Utf16LittleEndian;
        case ETextForm::Utf16BigEndian:
            return TTextEncoder::EUnits::Utf16BigEndian;
        case ETextForm::Unread:
            break;
    }
    // Reached while the form is Unread: Start has not run, or it found no bytes or an encoding it
    // does not take.
    return std::nullopt;
}
