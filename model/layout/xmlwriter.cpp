/*
 * Writes a document as XML by one of four routes and answers with a result code. WriteFile and
 * WriteBytes share a path: a new serializer, the checks of WriteRefusal, then a TFileByteSink
 * filled by StreamInForm when a form is given and by StreamDocument otherwise. WriteBuffer takes
 * its text from SerializeRoot instead, so nodes beside the root element are left out of it.
 * WritePatch needs no serializer of its own and hands the work to TPatchWriter.
 */
#include "model/layout/xmlwriter.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

#include <xercesc/dom/DOMConfiguration.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMLSOutput.hpp>
#include <xercesc/dom/DOMLSSerializer.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "model/file/filebytesink.h"
#include "model/file/utf8path.h"
#include "model/layout/attributeorder.h"
#include "model/layout/bytesinktarget.h"
#include "model/layout/fileform.h"
#include "model/layout/nodetextwriter.h"
#include "model/layout/patchwriter.h"
#include "model/layout/serializerfilter.h"
#include "model/lsimplementation.h"
#include "model/safefilewriter.h"
#include "model/xerces/xercesguard.h"
#include "model/xerces/xercesholders.h"
#include "model/xerces/xmlversion.h"
#include "model/xmlresult.h"

XERCES_CPP_NAMESPACE_USE

namespace {

constexpr std::u16string_view kBufferDeclaration = u"<?xml version=\"1.0\"?>\n";
constexpr std::u16string_view kBufferDeclaration11 = u"<?xml version=\"1.1\"?>\n";

// Without an implementation the holder is empty, which WriteRefusal answers with
// XML_NO_SERIALIZER.
TXercesPtr<DOMLSSerializer> MakeSerializer() {
    DOMImplementation* implementation = GetLSImplementation();
    if (!implementation) {
        return nullptr;
    }
    return TXercesPtr<DOMLSSerializer>(implementation->createLSSerializer(XMLPlatformUtils::fgMemoryManager));
}

// The DOM writer's text of the root element, checked in the order the writers answer their
// codes: writer, document, root element, text.
int SerializeRoot(DOMDocument* doc, const TAttributeOrder& order, std::u16string& text) {
    if (!GetLSImplementation()) {
        return XML_NO_SERIALIZER;
    }
    if (!doc) {
        return XML_NO_DOCUMENT;
    }
    DOMElement* root = doc->getDocumentElement();
    if (!root) {
        return XML_NO_ROOT;
    }
    return TNodeTextWriter(order, TNodeTextWriter::EEntityReferences::Kept).Write(*root, text);
}

// "<?xml version=\"1.0\"?>\n", with the document's version when it is 1.1.
std::u16string_view BufferDeclaration(const DOMDocument& doc) {
    return IsXml11Document(doc) ? kBufferDeclaration11 : kBufferDeclaration;
}

// Writes FF FE and the writer's UTF-16 text of the document, streamed, into the sink.
int StreamDocument(DOMLSSerializer& serializer, DOMDocument* doc, const TAttributeOrder& order, TFileByteSink& sink) {
    // The list adds no terminating zero, so sizeof gives exactly 2. The bytes are U+FEFF low byte
    // first, matching the byte order given to target below.
    static constexpr char kByteOrderMark[] = {'\xFF', '\xFE'};
    sink.Append(std::string_view(kByteOrderMark, sizeof kByteOrderMark));
    return CallGuarded(XML_NO_SERIALIZER, [&] {
        TByteSinkTarget target(sink, TByteSinkTarget::EByteOrder::Utf16LowByteFirst);
        const TXercesPtr<DOMLSOutput> output(GetLSImplementation()->createLSOutput());
        output->setByteStream(&target);
        // The encoding writeToString uses, so that the text and its declaration are the same.
        output->setEncoding(XMLUni::fgUTF16EncodingString);
        const TSerializerFilter filter(serializer, *doc, *output, order);
        const bool written = serializer.write(doc, output.get());
        target.flush();
        return written ? XML_OK : XML_NO_SERIALIZER;
    });
}

// The encoding the document was read in, for writing it back the same way.
const XMLCh* InputEncodingOf(const DOMDocument* doc) {
    const XMLCh* encoding = doc->getInputEncoding();
    // A null and an empty encoding both fall back to UTF-8.
    return encoding && *encoding ? encoding : XMLUni::fgUTF8EncodingString;
}

// Writes the document in the form of the file it was read from: its mark and declaration as they
// were, then each top-level node in the file's encoding (the document type as it was written),
// then the white space the file ended with.
int StreamInForm(DOMLSSerializer& serializer, DOMDocument* doc, const TFileForm& form, const TAttributeOrder& order,
                 TFileByteSink& sink) {
    sink.Append(form.byteOrderMark);
    sink.Append(form.declaration);
    sink.Append(form.afterDeclaration);
    const int result = CallGuarded(XML_NO_SERIALIZER, [&] {
        // The form's declaration is already in the sink, so the writer's own is switched off to
        // avoid a second one. Each call makes its own serializer, so the setting does not reach
        // other writes.
        serializer.getDomConfig()->setParameter(XMLUni::fgDOMXMLDeclaration, false);
        TByteSinkTarget target(sink);
        const TXercesPtr<DOMLSOutput> output(GetLSImplementation()->createLSOutput());
        output->setByteStream(&target);
        output->setEncoding(InputEncodingOf(doc));
        const TSerializerFilter filter(serializer, *doc, *output, order);
        // GapBefore needs the total, so the nodes are counted in a pass of their own. For a
        // comment, the root and another comment, count is 3 and the gaps asked for are 1 and 2;
        // the space before node 0 was afterDeclaration.
        std::size_t count = 0;
        for (const DOMNode* node = doc->getFirstChild(); node; node = node->getNextSibling()) ++count;
        std::size_t index = 0;
        for (DOMNode* node = doc->getFirstChild(); node; node = node->getNextSibling(), ++index) {
            if (node != doc->getFirstChild()) {
                // The gap goes to the sink directly, bypassing target, so target has to hand on
                // its bytes first or the end of the previous node would land after the gap. The
                // document type below needs the same.
                target.flush();
                sink.Append(form.GapBefore(index, count));
            }
            // Nothing edits the document type, so it goes back as the file had it.
            if (node->getNodeType() == DOMNode::DOCUMENT_TYPE_NODE && !form.doctype.empty()) {
                target.flush();
                sink.Append(form.doctype);
            } else if (!serializer.write(node, output.get())) {
                return XML_NO_SERIALIZER;
            }
        }
        target.flush();
        return XML_OK;
    });
    // Also appended directly, hence after the last flush. A failed node skips it, though what was
    // written before that node has already gone to the sink.
    if (result == XML_OK) {
        sink.Append(form.trailing);
    }
    return result;
}

// What keeps a document from being written through the serializer, or XML_OK.
int WriteRefusal(const DOMLSSerializer* serializer, const DOMDocument* doc) {
    if (!serializer) {
        return XML_NO_SERIALIZER;
    }
    if (!doc) {
        return XML_NO_DOCUMENT;
    }
    return doc->getDocumentElement() ? XML_OK : XML_NO_ROOT;
}

}  // namespace

int TXMLWriter::WriteFile(const XMLCh* path, DOMDocument* doc, const TFileForm* form, TSaveProgress* pProgress) {
    return CallGuarded<int>(XML_NO_SERIALIZER, [&]() -> int {
        const TXercesPtr<DOMLSSerializer> serializer = MakeSerializer();
        // Refusing here, before the path is converted or TSafeFileWriter is called, means a
        // document without a root never gets as far as the output file.
        if (const int refusal = WriteRefusal(serializer.get(), doc); refusal != XML_OK) {
            return refusal;
        }
        const auto utf8Path = ToUtf8Path(path);
        if (!utf8Path) {
            return XML_CANNOT_OPEN_OUTPUT;
        }
        return TSafeFileWriter().Write(*utf8Path, [&](TFileByteSink& sink) {
            sink.ReportTo(pProgress);
            return form ? StreamInForm(*serializer, doc, *form, m_order, sink)
                        : StreamDocument(*serializer, doc, m_order, sink);
        });
    });
}

int TXMLWriter::WritePatch(const XMLCh* path, DOMDocument& doc, const TSourceSpans& spans, const TSourceFile& source,
                           const TTextEncoder& encoder, TSaveProgress* pProgress, std::u16string& failure) {
    if (!doc.getDocumentElement()) {
        return XML_NO_ROOT;
    }
    const auto utf8Path = ToUtf8Path(path);
    if (!utf8Path) {
        return XML_CANNOT_OPEN_OUTPUT;
    }
    return TSafeFileWriter().Write(*utf8Path, [&](TFileByteSink& sink) {
        sink.ReportTo(pProgress);
        // The guard sits inside the callback, so a failure it catches reaches TSafeFileWriter as
        // an ordinary result code.
        return CallGuarded<int>(XML_NO_SERIALIZER, [&] {
            TPatchWriter writer(doc, spans, source, m_order, encoder);
            const int result = writer.Write(sink);
            // Copied whatever the result is, and before writer goes out of scope. The refusals
            // above return without touching failure.
            failure = writer.Failure();
            return result;
        });
    });
}

int TXMLWriter::WriteBytes(std::string& bytes, DOMDocument* doc, const TFileForm* form) {
    return CallGuarded<int>(XML_NO_SERIALIZER, [&]() -> int {
        const TXercesPtr<DOMLSSerializer> serializer = MakeSerializer();
        if (const int refusal = WriteRefusal(serializer.get(), doc); refusal != XML_OK) {
            return refusal;
        }
        // Cleared only after the checks, so a refused document leaves the caller's bytes alone; a
        // failure during streaming can leave part of the text in them.
        bytes.clear();
        TFileByteSink sink(bytes);
        const int result = form ? StreamInForm(*serializer, doc, *form, m_order, sink)
                                : StreamDocument(*serializer, doc, m_order, sink);
        // The serializer may report success although the sink failed, so the sink is asked as
        // well. A code that is already an error is kept.
        return result == XML_OK && sink.Failed() ? XML_NO_SERIALIZER : result;
    });
}

int TXMLWriter::WriteBuffer(XMLCh** ppBuffer, unsigned* pLength, DOMDocument* doc) {
    if (!ppBuffer || !pLength) {
        return XML_NO_SERIALIZER;
    }
    return CallGuarded<int>(XML_NO_SERIALIZER, [&]() -> int {
        std::u16string element;
        if (const int result = SerializeRoot(doc, m_order, element); result != XML_OK) {
            return result;
        }
        const std::u16string_view declaration = BufferDeclaration(*doc);
        const std::size_t length = declaration.size() + element.size();
        // The length is returned as unsigned. Refusing the maximum itself too keeps length + 1,
        // the units allocated, within that range: with 32 bits the longest accepted length is
        // 4294967294.
        if (length >= std::numeric_limits<unsigned>::max()) {
            return XML_NO_SERIALIZER;
        }
        // Allocated after the steps that can refuse, with the caller's pointers set only once it
        // is filled, so a failure leaves them unchanged. The 1.0 declaration is 22 units; with a
        // root text of 4, length is 26, 27 units are allocated and the terminator goes to index
        // 26.
        auto* buffer = new XMLCh[length + 1];
        std::copy(declaration.begin(), declaration.end(), buffer);
        std::copy(element.begin(), element.end(), buffer + declaration.size());
        buffer[length] = u'\0';
        *ppBuffer = buffer;
        *pLength = static_cast<unsigned>(length);
        return XML_OK;
    });
}
