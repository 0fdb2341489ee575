#include "model/xerces/localonlyentityresolver.h"

#include <memory>
#include <optional>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/util/XMLResourceIdentifier.hpp>

#include "model/file/fileerrortext.h"
#include "model/file/localfileinputsource.h"
#include "model/file/localpath.h"
#include "model/file/utf8path.h"
#include "model/xmlcatalog.h"

XERCES_CPP_NAMESPACE_USE

InputSource* TLocalOnlyEntityResolver::resolveEntity(XMLResourceIdentifier* resourceIdentifier) {
    if (!resourceIdentifier) {
        return nullptr;
    }
    const XMLCh* systemId = resourceIdentifier->getSystemId();
    // A schema import that names a namespace and no file: there is nothing to read, and the
    // library reads nothing when it is given nothing (an empty text would be a broken schema).
    const bool schema = resourceIdentifier->getResourceIdentifierType() != XMLResourceIdentifier::ExternalEntity;
    if (schema && (!systemId || !*systemId)) {
        return nullptr;
    }
    const bool redirected = !m_strRedirectPath.empty() && systemId && m_strRedirectedId == systemId;
    std::optional<std::string> path =
        redirected ? m_strRedirectPath : TXMLCatalog::Resolve(resourceIdentifier->getPublicId(), systemId);
    if (!path) {
        path = LocalPathOf(systemId, resourceIdentifier->getBaseURI());
    }
    if (!path || path->empty()) {
        return Skip(systemId, u"not a local file");
    }
    const std::u16string localPath = FromUtf8Path(*path);
    auto source = std::make_unique<TLocalFileInputSource>(localPath.c_str());
    if (!source->IsOpen()) {
        return Skip(systemId, FileErrorText(source->Error()));
    }
    // The parser adopts the source and resolves what the file names against its path.
    return source.release();
}

InputSource* TLocalOnlyEntityResolver::Skip(const XMLCh* systemId, std::u16string reason) {
    m_vecSkipped.push_back({LeafNameOf(systemId), std::move(reason), systemId ? systemId : u""});
    static constexpr XMLByte kNothing[] = {0};
    // An empty resource: the parser reads no declarations from it.
    return new MemBufInputSource(kNothing, 0, systemId ? systemId : u"", false);
}
