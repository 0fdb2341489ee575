#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/framework/XMLAttr.hpp>
#include <xercesc/util/RefVectorOf.hpp>

#include "model/layout/attributeorder.h"
#include "model/layout/fileform.h"
#include "model/layout/sourcespans.h"
#include "model/layout/textencoder.h"
#include "model/starttagscanner.h"

// Reads the file a document is being parsed from beside the parser, from the bytes the parser's
// stream reads (BytesRead), for how it was laid out where the DOM keeps no trace: how its start
// tags laid out their attributes (model/starttagscanner.h), of which it notes the layouts that are
// not the writer's form, and the white space between its top-level nodes, which goes into the
// file's form (TFileForm::gaps). The parser hands it each element that a start tag of the file
// made, in order (not those that entity references brought); each tag is checked against its
// element (the name, when it is ASCII, and the number of attributes it gave), and at the first
// that does not fit no further layout is noted. Files in an encoding other than UTF-8, UTF-16 and
// those of one byte per character that keep ASCII are not read.
// Given spans, it also notes where each of those elements stands in the file (model/layout/sourcespans.h);
// when the text cannot be read to the end in step with the parse, it notes none (IsComplete()).
// Costs: one pass over the bytes, which it keeps from where its scanner stands to what the parser
// read last (everything up to the first element, then a window of about kKeptBytes; twice that
// for UTF-16, whose units it keeps too).
class TFileLayoutReader {
public:
    // What of the bytes read the window keeps at most beyond what the parser read ahead.
    static constexpr std::size_t kKeptBytes = 1 << 20;

    // spans, when not null, receives the elements' places.
    explicit TFileLayoutReader(TSourceSpans* spans) : m_pSpans(spans) {}
    ~TFileLayoutReader();
    TFileLayoutReader(const TFileLayoutReader&) = delete;
    TFileLayoutReader& operator=(const TFileLayoutReader&) = delete;

    // The next bytes the parser's stream read from the file.
    void BytesRead(const unsigned char* bytes, std::size_t count);
    // The element just made from the next start tag, with the attributes the parser gave it
    // (those the tag gave first, then defaults); its layout goes into order. unreadReferences
    // names entities no declaration read defines that the tag's values refer to: each value that
    // does is given back its references as text. False when the tag does not hold them all.
    bool OnElement(XERCES_CPP_NAMESPACE::DOMElement& element,
                   const XERCES_CPP_NAMESPACE::RefVectorOf<XERCES_CPP_NAMESPACE::XMLAttr>& attributes, XMLSize_t count,
                   TAttributeOrder& order, const std::vector<std::u16string>& unreadReferences = {});
    // After the parse: the white space between the top-level nodes, when it fits the document.
    void Finish(const XERCES_CPP_NAMESPACE::DOMDocument& document, TFileForm& fileForm);
    // The units of the file's text, once read; nothing for an encoding it does not read.
    std::optional<TTextEncoder::EUnits> Units() const;
    // After Finish: true when every element of the file got its span.
    bool IsComplete() const { return m_bStarted && !m_bLost && m_vecOpen.empty() && m_bSpansDone; }

private:
    enum class ETextForm { Bytes, Utf16LittleEndian, Utf16BigEndian, Unread };

    // Sets the scanner up for the encoding the parser reads the file in; false when it cannot.
    bool Start(const XMLCh* encoding);
    bool NextTag(TScannedTag& tag);
    // Gives the values of the tag just read that refer to the entities named their references back.
    bool KeepReferences(XERCES_CPP_NAMESPACE::DOMElement& element,
                        const XERCES_CPP_NAMESPACE::RefVectorOf<XERCES_CPP_NAMESPACE::XMLAttr>& attributes,
                        const std::vector<std::u16string>& names);
    // The text of the units from begin to end of the file.
    std::u16string TextOf(std::size_t begin, std::size_t end) const;
    // Gives the elements that the end tags passed last close their spans.
    void CloseElements();
    // Appends the UTF-16 units of bytes to the window.
    void AppendUnits(const unsigned char* bytes, std::size_t count);
    // Drops what the scanner has passed from the window, once it is much; how many units went.
    std::size_t DropPassed();
    // The place in the file, in bytes, of a unit of the window.
    std::uint64_t ByteOffset(std::size_t unit) const {
        const std::uint64_t inFile = m_nWindowStart + unit;
        return m_form == ETextForm::Bytes ? inFile : 2 * inFile;
    }
    std::string BytesOf(const std::u16string& space) const;

    ETextForm m_form = ETextForm::Unread;
    bool m_bStarted = false;
    bool m_bLost = false;
    // The window: the bytes read (those of a byte that UTF-16 has not paired yet, once it reads
    // UTF-16), and the units of UTF-16; and the place in the file of its first unit.
    std::string m_bytes;
    std::u16string m_units;
    std::uint64_t m_nWindowStart = 0;
    std::optional<TStartTagScanner<char>> m_byteScanner;
    std::optional<TStartTagScanner<char16_t>> m_unitScanner;
    TScannedTag m_tag;
    TSourceSpans* m_pSpans;
    // The elements whose start tags were read and whose end tags were not yet: where the spans
    // note them (TSourceSpans::Open).
    std::vector<std::size_t> m_vecOpen;
    bool m_bSpansDone = false;
};
