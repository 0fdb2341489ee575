/*
 * Gathers what a message about refused text needs while the guarded parser does the parsing: the
 * place and words of the first fatal error, and the resolver's reason for external references.
 * Each parse starts by clearing both, so results must be read before the next one.
 */
#include "model/xerces/fragmentdomparser.h"

#include <limits>

#include <xercesc/framework/XMLErrorReporter.hpp>
#include <xercesc/validators/DTD/DTDEntityDecl.hpp>

XERCES_CPP_NAMESPACE_USE

namespace {

// XMLFileLoc can be wider than unsigned; a larger value becomes the largest unsigned instead of
// wrapping round to a wrong small one.
unsigned Clamp(XMLFileLoc value) {
    return value > std::numeric_limits<unsigned>::max() ? std::numeric_limits<unsigned>::max()
                                                        : static_cast<unsigned>(value);
}

}  // namespace

TFragmentDOMParser::TFragmentDOMParser() {
    setCreateEntityReferenceNodes(false);
    setXMLEntityResolver(&m_external);
}

// m_external is destroyed before the base class, which must not be left holding a pointer to it.
TFragmentDOMParser::~TFragmentDOMParser() { setXMLEntityResolver(nullptr); }

void TFragmentDOMParser::startDocument() {
    m_nLine = 0;
    m_nColumn = 0;
    m_reason.clear();
    m_bStopped = false;
    m_external.Reset();
    TGuardedDOMParser::startDocument();
}

void TFragmentDOMParser::entityDecl(const DTDEntityDecl& entityDecl, bool isPEDecl, bool isIgnored) {
    // An unparsed entity (NDATA) is never read; every other external one would be.
    if (entityDecl.isExternal() && !entityDecl.isUnparsed()) {
        m_external.NoteExternalEntity(entityDecl.getName());
    }
    TGuardedDOMParser::entityDecl(entityDecl, isPEDecl, isIgnored);
}

void TFragmentDOMParser::error(unsigned int errCode, const XMLCh* msgDomain, XMLErrorReporter::ErrTypes errType,
                               const XMLCh* errorText, const XMLCh* systemId, const XMLCh* publicId, XMLFileLoc lineNum,
                               XMLFileLoc colNum) {
    // Later fatal errors do not overwrite the first, and warnings and plain errors leave no trace
    // here. The values are stored before the base call, so they stand even if that call throws.
    if (errType == XMLErrorReporter::ErrType_Fatal && !m_bStopped) {
        m_bStopped = true;
        m_nLine = Clamp(lineNum);
        m_nColumn = Clamp(colNum);
        m_reason = errorText ? errorText : u"";
    }
    TGuardedDOMParser::error(errCode, msgDomain, errType, errorText, systemId, publicId, lineNum, colNum);
}
