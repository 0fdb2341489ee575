#pragma once

class TAttributeOrder;
class TSaveProgress;
class TSourceFile;
class TSourceSpans;
class TTextEncoder;

#include <string>

#include <string>

#include <xercesc/dom/DOMDocument.hpp>

struct TFileForm;

// Turns a document into XML text with the DOM writer at its default settings, or (WritePatch) as
// a patch of the file it was read from. Made as a local object for each call, with the attribute
// order of the document it writes. The writer recurses once per
// level of the tree; documents of TXMLParserXerces never nest deeper than kMaxElementDepth, which keeps that recursion
// safe.
class TXMLWriter {
public:
    explicit TXMLWriter(const TAttributeOrder& order) : m_order(order) {}

    // Writes the document to path through TSafeFileWriter. Without a form (a new document): FF FE
    // and the UTF-16LE text of the whole document. With the form of the file it was read from:
    // in the encoding it was read in, with that file's byte-order mark, XML declaration and white
    // space around the top-level nodes as they were (a line break between two of them). The file
    // is replaced only once the new content is safely on disk, and keeps its permission
    // bits, owner, group, hard links and symbolic links; a file the user may not write is
    // refused. XML_OK, or XML_NO_DOCUMENT, XML_NO_ROOT, XML_CANNOT_OPEN_OUTPUT (the file cannot
    // be written), XML_WRITE_FAILED (writing failed after it began; the old bytes stay),
    // XML_NO_SERIALIZER (no DOM writer or no text).
    // With pProgress, the bytes written are counted into it as they go.
    int WriteFile(const XMLCh* path, XERCES_CPP_NAMESPACE::DOMDocument* doc, const TFileForm* form = nullptr,
                  TSaveProgress* pProgress = nullptr);

    // Writes the document to path through TSafeFileWriter as a patch of the file it was read from
    // (model/layout/patchwriter.h). XML_OK, the codes of WriteFile, or XML_UNCARRIED_CHARACTER with the
    // reason in failure (empty when the document's own check is to name the character), or
    // XML_NO_SERIALIZER when the file could not serve (nothing was written then).
    int WritePatch(const XMLCh* path, XERCES_CPP_NAMESPACE::DOMDocument& doc, const TSourceSpans& spans,
                   const TSourceFile& source, const TTextEncoder& encoder, TSaveProgress* pProgress,
                   std::u16string& failure);

    // The bytes WriteFile would write to the file, into bytes (replacing what it held). XML_OK,
    // or XML_NO_DOCUMENT, XML_NO_ROOT, XML_NO_SERIALIZER (also when memory ran out).
    int WriteBytes(std::string& bytes, XERCES_CPP_NAMESPACE::DOMDocument* doc, const TFileForm* form = nullptr);

    // Makes a buffer of "<?xml version=\"1.0\"?>\n" ("1.1" for an XML 1.1 document), the text of the root element and a
    // terminator; *ppBuffer receives it (the caller frees it with delete[]) and *pLength its
    // length without the terminator. XML_OK, or XML_NO_DOCUMENT, XML_NO_ROOT, XML_NO_SERIALIZER;
    // on failure nothing is written.
    int WriteBuffer(XMLCh** ppBuffer, unsigned* pLength, XERCES_CPP_NAMESPACE::DOMDocument* doc);

private:
    const TAttributeOrder& m_order;
};
