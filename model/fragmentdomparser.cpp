/*
 * Records the place and wording of a parse's first fatal error, clearing them at each document
 * start, and passes each report on to the guarded base parser.
 */
#include "model/fragmentdomparser.h"

#include <limits>

#include <xercesc/framework/XMLErrorReporter.hpp>

XERCES_CPP_NAMESPACE_USE

namespace {

// Too large a value saturates, since a plain cast would wrap to a small, wrong number.
unsigned Clamp(XMLFileLoc value) {
    return value > std::numeric_limits<unsigned>::max() ? std::numeric_limits<unsigned>::max()
                                                        : static_cast<unsigned>(value);
}

}  // namespace

TFragmentDOMParser::TFragmentDOMParser() { setCreateEntityReferenceNodes(false); }

void TFragmentDOMParser::startDocument() {
    m_nLine = 0;
    m_nColumn = 0;
    m_reason.clear();
    m_bStopped = false;
    TGuardedDOMParser::startDocument();
}

void TFragmentDOMParser::error(unsigned int errCode, const XMLCh* msgDomain, XMLErrorReporter::ErrTypes errType,
                               const XMLCh* errorText, const XMLCh* systemId, const XMLCh* publicId, XMLFileLoc lineNum,
                               XMLFileLoc colNum) {
    // Later fatal errors leave the record alone; null text gives an empty reason.
    if (errType == XMLErrorReporter::ErrType_Fatal && !m_bStopped) {
        m_bStopped = true;
        m_nLine = Clamp(lineNum);
        m_nColumn = Clamp(colNum);
        m_reason = errorText ? errorText : u"";
    }
    TGuardedDOMParser::error(errCode, msgDomain, errType, errorText, systemId, publicId, lineNum, colNum);
}
