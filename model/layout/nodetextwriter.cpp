/*
 * Serializes one DOM node and its subtree into the caller's UTF-16 string through the Xerces-C
 * DOMLSSerializer. Write creates the serializer and its output for a single call and replaces what
 * the string held before, even when writing then fails.
 */
#include "model/layout/nodetextwriter.h"

#include <xercesc/dom/DOMConfiguration.hpp>
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMLSOutput.hpp>
#include <xercesc/dom/DOMLSSerializer.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "model/layout/serializerfilter.h"
#include "model/layout/u16stringtarget.h"
#include "model/lsimplementation.h"
#include "model/xerces/xercesguard.h"
#include "model/xerces/xercesholders.h"
#include "model/xmlresult.h"

XERCES_CPP_NAMESPACE_USE

int TNodeTextWriter::Write(const DOMNode& node, std::u16string& text) {
    return CallGuarded<int>(XML_NO_SERIALIZER, [&]() -> int {
        DOMImplementation* implementation = GetLSImplementation();
        if (!implementation) {
            return XML_NO_SERIALIZER;
        }
        const TXercesPtr<DOMLSSerializer> serializer(
            implementation->createLSSerializer(XMLPlatformUtils::fgMemoryManager));
        DOMConfiguration* config = serializer->getDomConfig();
        // Asking first avoids the DOMException that setParameter throws for a value the serializer
        // does not support.
        if (m_references == EEntityReferences::Expanded && config->canSetParameter(XMLUni::fgDOMEntities, false)) {
            config->setParameter(XMLUni::fgDOMEntities, false);
        }
        // Straight into the caller's string: a text as large as the document is not copied.
        text.clear();
        // Declared before the output, which holds a pointer to it, so that it is destroyed after
        // the output.
        TU16StringTarget target(text);
        const TXercesPtr<DOMLSOutput> output(implementation->createLSOutput());
        output->setByteStream(&target);
        output->setEncoding(XMLUni::fgUTF16EncodingString);
        // A named object, so that it lives until write has returned.
        const TSerializerFilter filter(*serializer, node, *output, m_order,
                                       m_references == EEntityReferences::Expanded);
        return serializer->write(&node, output.get()) ? XML_OK : XML_NO_SERIALIZER;
    });
}
