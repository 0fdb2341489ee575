/*
 * Turns a DOM document into text with the Xerces serializer and hands it out in one of two forms:
 * a UTF-16 file with a byte order mark, or a heap buffer holding a fixed declaration and the root
 * element. Both forms share one serialization step, which gives either text or the result code to
 * return. Output starts only once the whole text exists, so a document that can't be serialized
 * leaves the file and the caller's pointers untouched.
 */
#include "model/xmlwriter.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <string>
#include <string_view>

#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMLSSerializer.hpp>

#include "model/lsimplementation.h"
#include "model/safefilewriter.h"
#include "model/utf8path.h"
#include "model/xercesguard.h"
#include "model/xercesholders.h"
#include "model/xmlresult.h"

XERCES_CPP_NAMESPACE_USE

namespace {

constexpr std::u16string_view kBufferDeclaration = u"<?xml version=\"1.0\"?>\n";

TXercesPtr<DOMLSSerializer> MakeSerializer()
{
    DOMImplementation* implementation = GetLSImplementation();
    if (!implementation) {
        return nullptr;
    }
    return TXercesPtr<DOMLSSerializer>(
        implementation->createLSSerializer(XMLPlatformUtils::fgMemoryManager));
}

// The DOM writer's text of the whole document (wholeDocument) or of its root element, checked
// in the order the writers answer their codes: writer, document, root element, text.
int Serialize(DOMDocument* doc, bool wholeDocument, TXercesString& text)
{
    const TXercesPtr<DOMLSSerializer> serializer = MakeSerializer();
    if (!serializer) {
        return XML_NO_SERIALIZER;
    }
    if (!doc) {
        return XML_NO_DOCUMENT;
    }
    DOMElement* root = doc->getDocumentElement();
    if (!root) {
        return XML_NO_ROOT;
    }
    const DOMNode* node = wholeDocument ? static_cast<const DOMNode*>(doc) : root;
    // The holder takes over the string, which the serializer allocates for its caller to release.
    // A null string means the serialization failed.
    text.reset(serializer->writeToString(node));
    return text ? XML_OK : XML_NO_SERIALIZER;
}

// The text's code units as bytes in the file's order, low byte first: the text itself on a
// little-endian machine, else a swapped copy kept in swapped.
std::string_view LittleEndianBytes(std::u16string_view text, std::u16string& swapped)
{
    if constexpr (std::endian::native != std::endian::little) {
        swapped.assign(text);
        for (char16_t& unit : swapped) {
            // The unit is widened to int before shifting: 0x1234 gives 0x123400 | 0x12 = 0x123412,
            // and the cast keeps 0x3412.
            unit = static_cast<char16_t>((unit << 8) | (unit >> 8));
        }
        // From here the view points into swapped, so swapped must outlive the bytes returned.
        text = swapped;
    }
    return {reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t)};
}

int WriteUtf16LeFile(const std::string& path, std::u16string_view text)
{
    static constexpr char kByteOrderMark[] = {'\xFF', '\xFE'};
    std::u16string swapped;
    return TSafeFileWriter().Write(
        path, {std::string_view(kByteOrderMark, sizeof kByteOrderMark), LittleEndianBytes(text, swapped)});
}

} // namespace

int TXMLWriter::WriteFile(const XMLCh* path, DOMDocument* doc)
{
    return CallGuarded(XML_NO_SERIALIZER, [&] {
        TXercesString text;
        if (const int result = Serialize(doc, true, text); result != XML_OK) {
            return result;
        }
        const auto utf8Path = ToUtf8Path(path);
        if (!utf8Path) {
            return XML_CANNOT_OPEN_OUTPUT;
        }
        return WriteUtf16LeFile(*utf8Path, text.get());
    });
}

int TXMLWriter::WriteBuffer(XMLCh** ppBuffer, unsigned* pLength, DOMDocument* doc)
{
    if (!ppBuffer || !pLength) {
        return XML_NO_SERIALIZER;
    }
    return CallGuarded(XML_NO_SERIALIZER, [&] {
        TXercesString text;
        if (const int result = Serialize(doc, false, text); result != XML_OK) {
            return result;
        }
        const std::u16string_view element(text.get());
        const std::size_t length = kBufferDeclaration.size() + element.size();
        // Equality is refused too, so that the length plus its terminator still fits an unsigned.
        if (length >= std::numeric_limits<unsigned>::max()) {
            return XML_NO_SERIALIZER;
        }
        // The caller owns this array and must free it with delete[]. For a root of "<a/>" the
        // length is 22 + 4 = 26, and 27 units are allocated.
        auto* buffer = new XMLCh[length + 1];
        std::copy(kBufferDeclaration.begin(), kBufferDeclaration.end(), buffer);
        std::copy(element.begin(), element.end(), buffer + kBufferDeclaration.size());
        buffer[length] = u'\0';
        *ppBuffer = buffer;
        *pLength = static_cast<unsigned>(length);
        return XML_OK;
    });
}
