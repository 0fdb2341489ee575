/*
 * Keeps a parse within its own text by answering requests for outside resources with an empty
 * source, and records why the text is to be refused. A reason can come from a noted declaration or
 * from a request.
 */
#include "model/xerces/externalentityrefusal.h"

#include <string_view>
#include <utility>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/util/XMLResourceIdentifier.hpp>

#include "model/file/localpath.h"

XERCES_CPP_NAMESPACE_USE

InputSource* TExternalEntityRefusal::resolveEntity(XMLResourceIdentifier* resourceIdentifier) {
    const XMLCh* systemId = resourceIdentifier ? resourceIdentifier->getSystemId() : nullptr;
    // An entity declared in the text is refused by its declaration already; what is asked for
    // without one is the external DTD.
    if (!systemId || std::u16string_view(systemId) != kStandInSystemId) {
        Refuse(u"the text refers to an external document type definition '" + LeafNameOf(systemId) +
               u"'; paste it without");
    }
    static constexpr XMLByte kNothing[] = {0};
    // A null result would let Xerces open the system id itself. The false leaves the static buffer
    // with this function; the caller takes over the source.
    return new MemBufInputSource(kNothing, 0, systemId ? systemId : u"", false);
}

void TExternalEntityRefusal::NoteExternalEntity(const XMLCh* name) {
    Refuse(u"the text refers to an external entity '" + std::u16string(name ? name : u"") + u"'; paste it without");
}

void TExternalEntityRefusal::Refuse(std::u16string reason) {
    // The first reason stands, so a later request for a declared entity does not replace the
    // message that names it.
    if (m_reason.empty()) {
        m_reason = std::move(reason);
    }
}
