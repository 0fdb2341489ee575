// TXMLParserXerces: lifetime, making, loading, saving and closing documents, the handles it owns.
#include "model/xmlparserxerces.h"

#include <cerrno>
#include <new>

#include <xercesc/util/PlatformUtils.hpp>

#include "model/file/filebytesink.h"
#include "model/file/fileerrortext.h"
#include "model/file/localfileinputsource.h"
#include "model/file/posixfile.h"
#include "model/file/savefailurereason.h"
#include "model/file/utf8path.h"
#include "model/layout/patchwriter.h"
#include "model/layout/taglayoutreader.h"
#include "model/xerces/guardeddomparser.h"
#include "model/xerces/loadrefusal.h"
#include "model/xerces/uncarriedcheck.h"
#include "model/xerces/xercesguard.h"
#include "model/xerces/xmlversion.h"
#include "model/xerces/xpathlibrary.h"

XERCES_CPP_NAMESPACE_USE

int TXMLParserXerces::s_nXercesRefCount = 0;

// The first parser starts the library, later ones only count themselves. The count rises only
// after the start succeeded, so after a failed one it is still 0 and the next parser tries again;
// this parser then refuses to make or load documents.
TXMLParserXerces::TXMLParserXerces(bool elementsOnly) : m_bElementsOnly(elementsOnly) {
    m_bXercesReady = CallGuarded(false, [] {
        if (s_nXercesRefCount == 0) {
            XMLPlatformUtils::Initialize();
            // The XPath library (model/xpathsearch.h) works on the DOM and lives as long.
            StartXPathLibrary();
        }
        return true;
    });
    if (m_bXercesReady) {
        ++s_nXercesRefCount;
    }
}

TXMLParserXerces::~TXMLParserXerces() {
    Close();
    // Every Xerces object of this parser is gone now; the library may be terminated.
    if (m_bXercesReady && --s_nXercesRefCount == 0) {
        // Ended in the reverse of the start order, while the platform it was started on still
        // runs.
        EndXPathLibrary();
        XMLPlatformUtils::Terminate();
    }
}

// The object must have been made with plain new, as CreateXMLParser does, and nothing may touch it
// afterwards.
void TXMLParserXerces::Release() { delete this; }

int TXMLParserXerces::NewDocument() {
    if (!m_bXercesReady) {
        return XML_NO_IMPLEMENTATION;
    }
    return CallGuarded(XML_NO_NEW_DOCUMENT, [&] {
        DOMImplementation* implementation = GetLSImplementation();
        if (!implementation) {
            return XML_NO_IMPLEMENTATION;
        }
        DOMDocument* document = implementation->createDocument(XMLPlatformUtils::fgMemoryManager);
        if (!document) {
            return XML_NO_NEW_DOCUMENT;
        }
        TakeDocument(document, true);
        return XML_OK;
    });
}

int TXMLParserXerces::LoadFile(const XMLCh* path) { return LoadFile(path, nullptr); }

// Turns whatever the parse throws into a result code: a TLoadRefusal brings its own code and
// reason, exhausted memory gives XML_OUT_OF_MEMORY, and any other exception leaves the
// XML_NOT_WELL_FORMED set beforehand. Without a reason, Fail supplies the code's standard text.
int TXMLParserXerces::LoadFile(const XMLCh* path, TLoadProgress* pProgress) {
    m_lastError = {};
    if (!m_bXercesReady) {
        return Fail(XML_NO_DOCUMENT);
    }
    int result = XML_NOT_WELL_FORMED;
    std::u16string reason;
    try {
        return ParseIntoDocument(path, pProgress);
    } catch (const TLoadRefusal& refusal) {
        result = refusal.m_nCode;
        reason = refusal.m_strReason;
    } catch (const std::bad_alloc&) {
        result = XML_OUT_OF_MEMORY;
    } catch (...) {}
    return Fail(result, std::move(reason));
}

int TXMLParserXerces::ParseIntoDocument(const XMLCh* path, TLoadProgress* pProgress) {
    TFileEnds ends;
    TAttributeOrder attributeOrder;
    TSourceSpans spans;
    TFileLayoutReader layout(&spans);
    // Opened before the parser's own, for the saves to copy from: the file parsed is this one,
    // unchanged since, or the open is refused.
    auto file = std::make_unique<TSourceFile>();
    // This second opening is optional: without it the load can still succeed, and later saves
    // write the whole document instead of a patch.
    if (const auto utf8Path = ToUtf8Path(path)) {
        file->Open(*utf8Path);
    }
    const TLocalFileInputSource source(path, &ends, pProgress, &layout);
    if (!source.IsOpen()) {
        return Fail(XML_CANNOT_READ_INPUT, FileErrorText(source.Error()));
    }
    if (source.Size() == 0) {
        return Fail(XML_NOT_WELL_FORMED, u"file is empty");
    }
    TGuardedDOMParser* parser = GetDOMParser();
    parser->SetInputSize(source.Size());
    parser->SetLoadProgress(pProgress);
    parser->SetDocumentId(source.getSystemId());
    if (pProgress) {
        pProgress->SetTotalBytes(source.Size());
    }
    spans.Reserve(source.Size());
    parser->SetAttributeOrder(&attributeOrder);
    parser->SetFileLayoutReader(&layout);
    parser->Parse(source);
    // The parser is kept for the next load, while layout and attributeOrder are locals of this
    // call, so it must not hold their addresses once they are gone.
    parser->SetFileLayoutReader(nullptr);
    parser->SetAttributeOrder(nullptr);
    if (pProgress) {
        pProgress->SetElements(parser->ElementCount());
    }
    if (const int refusal = parser->Refusal(); refusal != XML_OK) {
        // Copied whole to bring the line and column along; Fail then sets only the text.
        m_lastError = parser->FatalError();
        return Fail(refusal, m_lastError.m_strText);
    }
    DOMDocument* document = parser->getDocument();
    if (!document) {
        return Fail(XML_NO_DOCUMENT);
    }
    if (!document->getDocumentElement()) {
        return Fail(XML_NO_ROOT);
    }
    // The path was opened twice, so it could have named another file the second time, or the file
    // could have been written meanwhile. The spans would then describe other bytes than a patch
    // would copy.
    if (file->IsOpen() && (!file->IsSameFile(source.Descriptor()) || !file->IsUnchanged())) {
        return Fail(XML_CANNOT_READ_INPUT, u"the file changed while it was being read");
    }
    // Each Fail above returns before this point, so m_pDocument still names the document held
    // before. It must precede the lines below, because it clears the members they fill.
    TakeDocument(document, false);
    m_attributeOrder.Take(std::move(attributeOrder));
    m_fileForm = ReadFileForm(ends.Head(), ends.Tail());
    layout.Finish(*document, *m_fileForm);
    // A patch needs the open file, a complete layout and known units. If one is lacking, m_pSource
    // stays null, as TakeDocument left it, and saves write the whole document.
    if (file->IsOpen() && layout.IsComplete() && layout.Units()) {
        spans.Seal();
        spans.SetTopLevel(*document);
        m_spans = std::move(spans);
        m_sourceUnits = *layout.Units();
        m_pSource = std::move(file);
    }
    NoteLoadedDocument(*parser);
    return XML_OK;
}

// Must follow TakeDocument, which sets the m_pDocument read here and resets m_bXML11.
void TXMLParserXerces::NoteLoadedDocument(const TGuardedDOMParser& parser) {
    m_strSkipped.clear();
    for (const TLocalOnlyEntityResolver::TSkipped& skipped : parser.Skipped()) {
        if (m_strSkipped.find(skipped.m_strName + u" (") != std::u16string::npos) {
            continue;
        }
        m_strSkipped += (m_strSkipped.empty() ? u"" : u", ") + skipped.m_strName + u" (" + skipped.m_strReason + u")";
    }
    m_bXML11 = IsXml11Document(*m_pDocument);
}

// Returns code, so that a caller can fail in one statement. Line and column stay as m_lastError
// held them: loads and saves clear it first, and a parse error keeps its position.
int TXMLParserXerces::Fail(int code, std::u16string text) {
    m_lastError.m_strText = text.empty() ? std::u16string(XMLResultText(code)) : std::move(text);
    return code;
}

// Makes document the one held and drops what was recorded about the one before, since attribute
// order, spans and source file fit only the document they were read with.
void TXMLParserXerces::TakeDocument(DOMDocument* document, bool madeByImplementation) {
    m_depthPath.Forget();
    // Only a document made by the implementation is owned here. A parsed one belongs to the DOM
    // parser and would otherwise be freed twice.
    m_pNewDocument.reset(madeByImplementation ? document : nullptr);
    m_pDocument = document;
    m_attributeOrder.Clear();
    m_fileForm.reset();
    m_pSource.reset();
    m_spans.Clear();
    m_detachedRuns.clear();
    m_bLoaded = true;
    m_strSkipped.clear();
    m_bXML11 = false;
}

int TXMLParserXerces::SaveFile(const XMLCh* path) { return SaveFile(path, nullptr); }

// Tries a patch first; only an empty answer from SaveAsPatch leads to writing the whole document.
// A patch that was tried and failed with a code, such as XML_WRITE_FAILED, is not followed by a
// second attempt.
int TXMLParserXerces::SaveFile(const XMLCh* path, TSaveProgress* pProgress) {
    m_lastError = {};
    ClearLastWriteError();
    const std::optional<int> patched = SaveAsPatch(path, pProgress);
    const int result =
        patched
            ? *patched
            : TXMLWriter(m_attributeOrder).WriteFile(path, m_pDocument, m_fileForm ? &*m_fileForm : nullptr, pProgress);
    // FailWriting would replace the noted reason, which tells of the character, by the code's
    // standard text.
    if (result == XML_UNCARRIED_CHARACTER && patched) {
        return result;  // its reason is noted
    }
    if (result == XML_CANNOT_OPEN_OUTPUT || result == XML_WRITE_FAILED) {
        const auto utf8Path = ToUtf8Path(path);
        // A path without a UTF-8 form is reported like a missing file.
        return Fail(result, utf8Path ? SaveFailureReason(result, *utf8Path) : FileErrorText(ENOENT));
    }
    return result == XML_OK ? XML_OK : FailWriting(result);
}

// Null means there is nothing to patch from. A source file that has changed since the load is
// dropped for good, because the spans no longer fit its bytes.
std::unique_ptr<TTextEncoder> TXMLParserXerces::SourceEncoder() {
    if (!m_pSource || !m_fileForm || !m_pDocument || !m_pSource->IsUnchanged()) {
        m_pSource.reset();
        return nullptr;
    }
    const XMLCh* encoding = m_pDocument->getInputEncoding();
    return TTextEncoder::Make(m_sourceUnits, encoding ? encoding : u"", m_fileForm->crlf, m_bXML11);
}

// An empty answer tells the caller to write the whole document; a code is the outcome of a patch
// that was tried, and stands.
std::optional<int> TXMLParserXerces::SaveAsPatch(const XMLCh* path, TSaveProgress* pProgress) {
    const auto encoder = SourceEncoder();
    if (!encoder) {
        return std::nullopt;
    }
    std::u16string failure;
    const int result =
        TXMLWriter(m_attributeOrder).WritePatch(path, *m_pDocument, m_spans, *m_pSource, *encoder, pProgress, failure);
    if (result == XML_NO_SERIALIZER) {
        // The file did not hold what the spans said: it cannot serve, now or later.
        m_pSource.reset();
        return std::nullopt;
    }
    // A save that renamed its file over this one took its name; one that rewrote it in place
    // leaves nothing to copy from.
    m_pSource->NoteUnlinked();
    // After a rename the open file still holds the old bytes, which m_spans describe, so it is
    // kept and the next save can patch from it again.
    if (!m_pSource->IsUnchanged()) {
        m_pSource.reset();
    }
    if (result == XML_UNCARRIED_CHARACTER) {
        // XML_NO_SERIALIZER is passed on purpose: it is the one code for which FailWriting
        // searches the document, which supplies the reason the writer did not give.
        return failure.empty() ? FailWriting(XML_NO_SERIALIZER) : Fail(result, failure);
    }
    return result;
}

int TXMLParserXerces::SaveToBuffer(XMLCh** ppBuffer, unsigned* pLength) {
    m_lastError = {};
    // No patch and no file form here: the result is UTF-16 text, not the bytes of a file.
    const int result = TXMLWriter(m_attributeOrder).WriteBuffer(ppBuffer, pLength, m_pDocument);
    return result == XML_OK ? XML_OK : FailWriting(result);
}

int TXMLParserXerces::SaveToBytes(std::string& bytes) {
    m_lastError = {};
    if (const auto encoder = SourceEncoder()) {
        bytes.clear();
        TFileByteSink sink(bytes);
        TPatchWriter writer(*m_pDocument, m_spans, *m_pSource, m_attributeOrder, *encoder);
        const int patched = CallGuarded<int>(XML_NO_SERIALIZER, [&] { return writer.Write(sink); });
        // The patch counts only when both the writer and the sink succeeded; other failures,
        // except an uncarried character, fall through to the full write.
        if (patched == XML_OK && !sink.Failed()) {
            return XML_OK;
        }
        if (patched == XML_UNCARRIED_CHARACTER) {
            return writer.Failure().empty() ? FailWriting(XML_NO_SERIALIZER) : Fail(patched, writer.Failure());
        }
    }
    const int result = TXMLWriter(m_attributeOrder).WriteBytes(bytes, m_pDocument, m_fileForm ? &*m_fileForm : nullptr);
    return result == XML_OK ? XML_OK : FailWriting(result);
}

int TXMLParserXerces::FailWriting(int result) {
    // The writer refuses a character the document's XML version cannot carry; only then is the
    // document searched for it, so that a save that succeeds pays nothing for the search.
    if (result == XML_NO_SERIALIZER) {
        if (const int check = CheckCarriedCharacters(); check != XML_OK) {
            return check;
        }
    }
    return Fail(result);
}

// XML_OK means only that no such character was found, not that the save went well; FailWriting
// then reports its original code.
int TXMLParserXerces::CheckCarriedCharacters() {
    return CallGuarded<int>(XML_NO_SERIALIZER, [&] {
        const auto found = m_pDocument ? FindUncarriedCharacter(m_pDocument, m_bXML11) : std::nullopt;
        return found ? Fail(XML_UNCARRIED_CHARACTER, *found) : XML_OK;
    });
}

const TXMLErrorDetail& TXMLParserXerces::GetLastError() { return m_lastError; }

const XMLCh* TXMLParserXerces::GetSkippedResources() { return m_strSkipped.c_str(); }

bool TXMLParserXerces::IsXML11() { return m_bXML11; }

// Handles from NewNode and its kin are deleted here, so callers' pointers to them end with this
// call. Each member is left empty, so the destructor may close again after an explicit Close.
int TXMLParserXerces::Close() {
    m_bLoaded = false;
    for (std::unique_ptr<TXMLNode>& node : m_vecNodes) {
        node.reset();
    }
    m_vecNodes.clear();
    // Deleting the DOM parser discards every document it parsed; the order, keyed by their
    // elements' addresses, goes first.
    m_attributeOrder.Clear();
    m_pDOMParser.reset();
    // A document from NewDocument is not the DOM parser's, so it is released separately;
    // m_pDocument merely points to one or the other.
    m_pNewDocument.reset();
    m_pDocument = nullptr;
    m_attributeOrder.Clear();
    m_fileForm.reset();
    m_pSource.reset();
    m_spans.Clear();
    m_detachedRuns.clear();
    m_depthPath.Forget();
    return XML_OK;
}

bool TXMLParserXerces::IsLoaded() { return m_bLoaded; }

TXMLNode* TXMLParserXerces::NewNode() { return AddOwnedNode(DOMNode::ELEMENT_NODE); }

TXMLNode* TXMLParserXerces::NewRootNode() { return AddOwnedNode(DOMNode::ELEMENT_NODE); }

TXMLNode* TXMLParserXerces::NewAttributeNode() { return AddOwnedNode(DOMNode::ATTRIBUTE_NODE); }

// The vector holds pointers to the handles, so a handle's address stays valid when the vector
// grows. The answer is null when the handle cannot be made.
TXMLNode* TXMLParserXerces::AddOwnedNode(short type) {
    return CallGuarded<TXMLNode*>(nullptr, [&] {
        auto node = std::make_unique<TXMLNode>();
        node->SetType(type);
        m_vecNodes.push_back(std::move(node));
        return m_vecNodes.back().get();
    });
}

// Made on first use and kept until Close, because it owns the documents it parsed, the one
// m_pDocument points to among them.
TGuardedDOMParser* TXMLParserXerces::GetDOMParser() {
    if (!m_pDOMParser) {
        m_pDOMParser = std::make_unique<TGuardedDOMParser>();
    }
    return m_pDOMParser.get();
}
