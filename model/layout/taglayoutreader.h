#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/framework/XMLAttr.hpp>
#include <xercesc/util/RefVectorOf.hpp>

#include "model/layout/attributeorder.h"
#include "model/layout/fileform.h"
#include "model/layout/sourcespans.h"
#include "model/layout/textencoder.h"
#include "model/starttagscanner.h"

class TSourceFile;

// Reads the file a document is being parsed from a second time, beside the parser, for how it
// was laid out where the DOM keeps no trace: how its start tags laid out their attributes
// (model/starttagscanner.h), of which it notes the layouts that are not the writer's form, and the
// white space between its top-level nodes, which goes into the file's form (TFileForm::gaps).
// The parser hands it each element that a start tag of the file made, in order (not those that
// entity references brought); each tag is checked against its element (the name, when it is
// ASCII, and the number of attributes it gave), and at the first that does not fit (the file
// changed meanwhile, say) no further layout is noted. Files in an encoding other than UTF-8,
// UTF-16 and those of one byte per character that keep ASCII are not read.
// Given spans, it also notes where each of those elements stands in the file (model/layout/sourcespans.h);
// when the file cannot be read to the end in step with the parse, it notes none (IsComplete()).
// Costs: the file's bytes in memory while the parse runs (twice for UTF-16), one pass over them.
class TFileLayoutReader {
public:
    // Reads the file that source holds open; spans, when not null, receives the elements' places.
    TFileLayoutReader(TSourceFile& source, TSourceSpans* spans);
    ~TFileLayoutReader();
    TFileLayoutReader(const TFileLayoutReader&) = delete;
    TFileLayoutReader& operator=(const TFileLayoutReader&) = delete;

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
    std::uint64_t ByteOffset(std::size_t unit) const { return m_form == ETextForm::Bytes ? unit : 2 * unit; }
    std::string BytesOf(const std::u16string& space) const;

    std::string m_file;
    std::string_view m_bytes;
    ETextForm m_form = ETextForm::Unread;
    bool m_bStarted = false;
    bool m_bLost = false;
    std::u16string m_units;
    std::optional<TStartTagScanner<char>> m_byteScanner;
    std::optional<TStartTagScanner<char16_t>> m_unitScanner;
    TScannedTag m_tag;
    TSourceSpans* m_pSpans;
    // The elements whose start tags were read and whose end tags were not yet, with the offsets
    // where they begin.
    std::vector<std::pair<const XERCES_CPP_NAMESPACE::DOMElement*, std::uint64_t>> m_vecOpen;
    bool m_bSpansDone = false;
};
