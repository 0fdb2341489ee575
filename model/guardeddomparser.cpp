#include "model/guardeddomparser.h"

#include <xercesc/framework/XMLAttr.hpp>
#include <xercesc/framework/XMLErrorCodes.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "model/loadrefusal.h"
#include "model/xmlresult.h"

XERCES_CPP_NAMESPACE_USE

TGuardedDOMParser::TGuardedDOMParser() : XercesDOMParser(nullptr, XMLPlatformUtils::fgMemoryManager, nullptr) {
    m_securityManager.setEntityExpansionLimit(kMaxEntityExpansions);
    setSecurityManager(&m_securityManager);
    // The library passes its error reports to error() only while an error handler is set; the
    // handler itself is never called, because error() does not hand the reports on.
    setErrorHandler(&m_unusedErrorHandler);
    setXMLEntityResolver(&m_resolver);
}

TGuardedDOMParser::~TGuardedDOMParser() {
    // These members go before the base parser: detach them first.
    setXMLEntityResolver(nullptr);
    setErrorHandler(nullptr);
    setSecurityManager(nullptr);
}

void TGuardedDOMParser::startDocument() {
    m_nElementDepth = 0;
    m_nElementCount = 0;
    m_nEntityDepth = 0;
    m_nExpandedCharacters = 0;
    m_nAttributeCharacters = 0;
    m_bDeclaresEntities = false;
    m_nRefusal = XML_OK;
    m_resolver.Reset();
    XercesDOMParser::startDocument();
}

void TGuardedDOMParser::startElement(const XMLElementDecl& elemDecl, unsigned int urlId, const XMLCh* elemPrefix,
                                     const RefVectorOf<XMLAttr>& attrList, XMLSize_t attrCount, bool isEmpty,
                                     bool isRoot) {
    if (m_nElementDepth >= kMaxElementDepth) {
        throw TLoadRefusal{XML_TOO_DEEP};
    }
    if (m_bDeclaresEntities) {
        CountAttributeCharacters(attrList, attrCount);
    }
    // Every element, an empty one too, gets an end event.
    ++m_nElementDepth;
    ++m_nElementCount;
    XercesDOMParser::startElement(elemDecl, urlId, elemPrefix, attrList, attrCount, isEmpty, isRoot);
}

void TGuardedDOMParser::CountAttributeCharacters(const RefVectorOf<XMLAttr>& attrList, XMLSize_t attrCount) {
    for (XMLSize_t i = 0; i < attrCount; ++i) {
        m_nAttributeCharacters += XMLString::stringLen(attrList.elementAt(i)->getValue());
    }
    if (m_nAttributeCharacters > m_nInputBytes + kMaxExpandedCharacters) {
        throw TLoadRefusal{XML_TOO_MANY_EXPANSIONS};
    }
}

void TGuardedDOMParser::endElement(const XMLElementDecl& elemDecl, unsigned int urlId, bool isRoot,
                                   const XMLCh* elemPrefix) {
    --m_nElementDepth;
    XercesDOMParser::endElement(elemDecl, urlId, isRoot, elemPrefix);
}

void TGuardedDOMParser::entityDecl(const DTDEntityDecl& entityDecl, bool isPEDecl, bool isIgnored) {
    m_bDeclaresEntities = m_bDeclaresEntities || !isPEDecl;
    XercesDOMParser::entityDecl(entityDecl, isPEDecl, isIgnored);
}

void TGuardedDOMParser::startEntityReference(const XMLEntityDecl& entDecl) {
    ++m_nEntityDepth;
    XercesDOMParser::startEntityReference(entDecl);
}

void TGuardedDOMParser::endEntityReference(const XMLEntityDecl& entDecl) {
    --m_nEntityDepth;
    XercesDOMParser::endEntityReference(entDecl);
}

void TGuardedDOMParser::docCharacters(const XMLCh* chars, XMLSize_t length, bool cdataSection) {
    if (m_nEntityDepth > 0) {
        m_nExpandedCharacters += length;
        if (m_nExpandedCharacters > kMaxExpandedCharacters) {
            throw TLoadRefusal{XML_TOO_MANY_EXPANSIONS};
        }
    }
    XercesDOMParser::docCharacters(chars, length, cdataSection);
}

void TGuardedDOMParser::error(unsigned int errCode, const XMLCh* msgDomain, XMLErrorReporter::ErrTypes errType,
                              const XMLCh* /*errorText*/, const XMLCh* /*systemId*/, const XMLCh* /*publicId*/,
                              XMLFileLoc /*lineNum*/, XMLFileLoc /*colNum*/) {
    // Warnings and recoverable errors are neither shown nor kept. After a fatal error the
    // library stops the parse by itself and leaves what it had built; Refusal() then tells.
    if (errType != XMLErrorReporter::ErrType_Fatal || m_nRefusal != XML_OK) {
        return;
    }
    const bool expansionLimit =
        errCode == XMLErrs::EntityExpansionLimitExceeded && XMLString::equals(msgDomain, XMLUni::fgXMLErrDomain);
    if (m_resolver.RefusedAny()) {
        m_nRefusal = XML_NETWORK_REFUSED;
    } else {
        m_nRefusal = expansionLimit ? XML_TOO_MANY_EXPANSIONS : XML_NOT_WELL_FORMED;
    }
}
