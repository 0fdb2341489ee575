/*
 * Reads a parsed document's file a second time to recover what the DOM does not keep: the spacing
 * and quotes inside start tags and the white space between top-level nodes. ReadFileLayout maps
 * the file, picks the form of its code units and hands the text to ReadText. There MatchTags walks
 * elements and scanned tags in step and stores layouts in the order object; then the same scanner
 * runs on to the end for the gaps. Whatever does not match the document ends that part of the work
 * quietly, and layouts already stored stay.
 */
#include "model/taglayoutreader.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <xercesc/dom/DOMAttr.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNamedNodeMap.hpp>
#include <xercesc/dom/DOMNode.hpp>
#include <xercesc/util/XMLString.hpp>

#include "model/posixfile.h"
#include "model/starttagscanner.h"
#include "model/utf8path.h"

XERCES_CPP_NAMESPACE_USE

namespace {

// A file's bytes mapped into memory, read only, while it lives.
class TMappedFile {
public:
    explicit TMappedFile(const std::string& path) {
        const TFileDescriptor fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
        struct stat info {};
        // An empty file is left out here because mmap refuses a length of 0. After any failure
        // Bytes is empty, the scanner finds no tag and no gap, and neither output changes.
        if (!fd.IsOpen() || fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0) return;
        void* p = mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd.Get(), 0);
        // MAP_FAILED is not a null pointer, so it must not reach m_p, which the destructor tests
        // against null.
        if (p == MAP_FAILED) return;
        m_p = p;
        m_nSize = static_cast<std::size_t>(info.st_size);
    }
    ~TMappedFile() {
        if (m_p) munmap(m_p, m_nSize);
    }
    // A copy would unmap the same pages twice.
    TMappedFile(const TMappedFile&) = delete;
    TMappedFile& operator=(const TMappedFile&) = delete;
    std::string_view Bytes() const { return m_p ? std::string_view(static_cast<const char*>(m_p), m_nSize) : ""; }

private:
    void* m_p = nullptr;
    std::size_t m_nSize = 0;
};

enum class ETextForm { Bytes, Utf16LittleEndian, Utf16BigEndian, Unread };

// Ignores case. The prefix is copied because startsWithI needs a terminated string.
bool StartsWith(const XMLCh* text, std::u16string_view prefix) {
    return XMLString::startsWithI(text, std::u16string(prefix).c_str());
}

ETextForm FormOf(const XMLCh* encoding, std::string_view bytes) {
    if (!encoding || !*encoding) return ETextForm::Bytes;  // UTF-8 by default
    if (StartsWith(encoding, u"UTF-16")) {
        const std::u16string_view name(encoding);
        if (name.size() >= 2 && (name.ends_with(u"BE") || name.ends_with(u"be"))) return ETextForm::Utf16BigEndian;
        if (name.size() >= 2 && (name.ends_with(u"LE") || name.ends_with(u"le"))) return ETextForm::Utf16LittleEndian;
        // A bare "UTF-16" leaves the byte order to the mark at the start of the file; without a
        // big-endian mark it is read as little-endian.
        return bytes.starts_with("\xFE\xFF") ? ETextForm::Utf16BigEndian : ETextForm::Utf16LittleEndian;
    }
    // Matched as prefixes, so "ISO-8859-" takes in ISO-8859-1 and ISO-8859-15 alike. In UTF-8
    // every byte of a longer character is 0x80 or above, so a byte equal to "<" is a real "<".
    for (const std::u16string_view kept :
         {u"UTF-8", u"US-ASCII", u"ASCII", u"ISO-8859-", u"ISO8859", u"WINDOWS-125", u"CP125", u"LATIN"}) {
        if (StartsWith(encoding, kept)) return ETextForm::Bytes;
    }
    return ETextForm::Unread;
}

// Puts units together from single bytes, whatever the machine's own byte order: 3C 00
// little-endian and 00 3C big-endian both give 0x003C. An odd last byte is dropped, and a byte
// order mark stays as the first unit.
std::u16string Utf16Of(std::string_view bytes, bool bigEndian) {
    std::u16string text(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        text[i] = static_cast<char16_t>(bigEndian ? (first << 8 | second) : (second << 8 | first));
    }
    return text;
}

// The element's attributes that its start tag gave (not those a DTD supplied), in their order.
std::vector<const XMLCh*> GivenNames(const DOMElement& element, const TAttributeOrder& order) {
    std::vector<DOMAttr*> ordered;
    order.Ordered(element, ordered);
    std::vector<const XMLCh*> names;
    for (const DOMAttr* attribute : ordered) {
        // An attribute supplied by default is not in the tag's text; counting it would make
        // MatchTags see a mismatch and stop.
        if (attribute->getSpecified()) names.push_back(attribute->getNodeName());
    }
    return names;
}

// Needs as many names as the tag has attributes, because one index runs through all the lists. The
// strings are moved out of tag, which the next ReadTag clears anyway.
std::unique_ptr<TTagLayout> LayoutOf(TScannedTag& tag, const std::vector<const XMLCh*>& names) {
    auto layout = std::make_unique<TTagLayout>();
    layout->closing = std::move(tag.closing);
    for (std::size_t i = 0; i < names.size(); ++i) {
        layout->attributes.push_back({names[i], std::move(tag.separators[i]), std::move(tag.equals[i]), tag.quotes[i]});
    }
    return layout;
}

template <typename CharT>
void MatchTags(const DOMDocument& document, TStartTagScanner<CharT>& scanner, TAttributeOrder& order) {
    TScannedTag tag;
    // Document order without recursion, leaving out what entity references hold.
    std::vector<const DOMNode*> pending{document.getDocumentElement()};
    while (!pending.empty()) {
        const DOMNode* node = pending.back();
        pending.pop_back();
        {
            // Only elements are pending: the children of entity references are never taken.
            const auto& element = *static_cast<const DOMElement*>(node);
            // A name with units of 0x80 or above was only widened, not decoded, so it cannot be
            // compared and passes. Any other difference means tags and elements are out of step,
            // and going on would give layouts to the wrong elements.
            if (!scanner.Next(tag) || (tag.asciiName && tag.name != std::u16string_view(element.getTagName()))) return;
            const std::vector<const XMLCh*> names = GivenNames(element, order);
            if (names.size() != tag.AttributeCount()) return;
            // An element whose tag has no attributes, or already looks as the writer would write
            // it, gets no layout.
            if (!names.empty() && !tag.IsWritersForm()) order.SetLayout(element, LayoutOf(tag, names));
        }
        // Pushed from last to first, so that the first child is popped next: for
        // <a><b><c/></b><d/></a> the order is a, b, c, d, as the tags stand.
        for (const DOMNode* child = node->getLastChild(); child; child = child->getPreviousSibling()) {
            if (child->getNodeType() == DOMNode::ELEMENT_NODE) pending.push_back(child);
        }
    }
}

// The white space in the file's own bytes.
std::string BytesOf(const std::u16string& space, ETextForm form) {
    std::string bytes;
    for (const char16_t unit : space) {
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>(unit >> 8);
        if (form == ETextForm::Bytes) {
            bytes += low;
        } else if (form == ETextForm::Utf16LittleEndian) {
            bytes += {low, high};
        } else {
            bytes += {high, low};
        }
    }
    return bytes;
}

std::size_t TopLevelNodes(const DOMDocument& document) {
    std::size_t count = 0;
    for (const DOMNode* node = document.getFirstChild(); node; node = node->getNextSibling()) ++count;
    return count;
}

template <typename CharT>
void ReadText(const DOMDocument& document, std::basic_string_view<CharT> text, ETextForm form, TAttributeOrder& order,
              TFileForm& fileForm) {
    TStartTagScanner<CharT> scanner(text);
    MatchTags(document, scanner, order);
    // Carries on from where MatchTags stopped, even after a mismatch; the gaps of both stretches
    // are in one list.
    scanner.ReadToEnd();
    const std::vector<std::u16string>& gaps = scanner.TopLevelGaps();
    // The first gap is not tested: without an XML declaration it runs from the start of the text
    // and may hold a byte order mark.
    const bool blank =
        std::ranges::all_of(gaps.size() > 1 ? gaps.begin() + 1 : gaps.end(), gaps.end(), [](const auto& gap) {
            return std::ranges::all_of(
                gap, [](char16_t unit) { return unit == u' ' || unit == u'\t' || unit == u'\n' || unit == u'\r'; });
        });
    // Gaps belong to nodes by position alone, so there must be one for each child of the document;
    // otherwise fileForm keeps the gaps it had.
    if (!blank || gaps.size() != TopLevelNodes(document)) return;
    fileForm.gaps.clear();
    for (const std::u16string& gap : gaps) fileForm.gaps.push_back(BytesOf(gap, form));
}

}  // namespace

void ReadFileLayout(const DOMDocument& document, const XMLCh* path, TAttributeOrder& order, TFileForm& fileForm) {
    const std::optional<std::string> utf8Path = ToUtf8Path(path);
    if (!utf8Path || !document.getDocumentElement()) return;
    const TMappedFile file(*utf8Path);
    const std::string_view bytes = file.Bytes();
    const ETextForm form = FormOf(document.getInputEncoding(), bytes);
    if (form == ETextForm::Bytes) {
        ReadText(document, bytes, form, order, fileForm);
    } else if (form != ETextForm::Unread) {
        // The scanner holds only a view, so this decoded copy has to live until ReadText returns.
        const std::u16string text = Utf16Of(bytes, form == ETextForm::Utf16BigEndian);
        ReadText(document, std::u16string_view(text), form, order, fileForm);
    }
}
