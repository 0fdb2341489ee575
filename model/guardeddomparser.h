#pragma once

#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/HandlerBase.hpp>
#include <xercesc/util/SecurityManager.hpp>

#include "model/localonlyentityresolver.h"
#include "model/xmlresult.h"

// The model's DOM parser: the library's default XercesDOMParser (no validator, no grammar pool,
// default memory manager) with the limits that keep a hostile file from crashing or exhausting the
// editor. A parse that breaks one throws TLoadRefusal with its code:
// - elements nesting deeper than kMaxElementDepth (XML_TOO_DEEP), found while parsing and
//   before the deep part is built;
// - more than kMaxEntityExpansions entity expansions, more than kMaxExpandedCharacters
//   characters of text added by expansions, or attribute values longer in all than the file
//   plus kMaxExpandedCharacters (XML_TOO_MANY_EXPANSIONS);
// - a DTD or external entity named by a network address (XML_NETWORK_REFUSED); local ones load;
// - and any fatal error of the parse itself (XML_NOT_WELL_FORMED).
class TGuardedDOMParser : public XERCES_CPP_NAMESPACE::XercesDOMParser {
public:
    TGuardedDOMParser();
    ~TGuardedDOMParser() override;
    TGuardedDOMParser(const TGuardedDOMParser&) = delete;
    TGuardedDOMParser& operator=(const TGuardedDOMParser&) = delete;

    // After a parse: XML_OK when it ran to the end, else the code of the refusal or fatal error
    // that stopped it (a parse that throws TLoadRefusal says so itself).
    int Refusal() const { return m_nRefusal; }

    // The size in bytes of the document about to be parsed. Attribute values are bounded by it
    // plus kMaxExpandedCharacters, as only entity expansion can make them longer than the file.
    void SetInputSize(unsigned long long bytes) { m_nInputBytes = bytes; }
    // The elements met by the parse since it started.
    unsigned long long ElementCount() const { return m_nElementCount; }

    void startDocument() override;
    void startElement(const XERCES_CPP_NAMESPACE::XMLElementDecl& elemDecl, unsigned int urlId, const XMLCh* elemPrefix,
                      const XERCES_CPP_NAMESPACE::RefVectorOf<XERCES_CPP_NAMESPACE::XMLAttr>& attrList,
                      XMLSize_t attrCount, bool isEmpty, bool isRoot) override;
    void endElement(const XERCES_CPP_NAMESPACE::XMLElementDecl& elemDecl, unsigned int urlId, bool isRoot,
                    const XMLCh* elemPrefix) override;
    void entityDecl(const XERCES_CPP_NAMESPACE::DTDEntityDecl& entityDecl, bool isPEDecl, bool isIgnored) override;
    void startEntityReference(const XERCES_CPP_NAMESPACE::XMLEntityDecl& entDecl) override;
    void endEntityReference(const XERCES_CPP_NAMESPACE::XMLEntityDecl& entDecl) override;
    void docCharacters(const XMLCh* chars, XMLSize_t length, bool cdataSection) override;
    void error(unsigned int errCode, const XMLCh* msgDomain, XERCES_CPP_NAMESPACE::XMLErrorReporter::ErrTypes errType,
               const XMLCh* errorText, const XMLCh* systemId, const XMLCh* publicId, XMLFileLoc lineNum,
               XMLFileLoc colNum) override;

private:
    // Adds the element's attribute value lengths to the document's total and refuses the
    // document when the total can only come from entity expansion beyond the limit.
    void CountAttributeCharacters(const XERCES_CPP_NAMESPACE::RefVectorOf<XERCES_CPP_NAMESPACE::XMLAttr>& attrList,
                                  XMLSize_t attrCount);

    XERCES_CPP_NAMESPACE::SecurityManager m_securityManager;
    XERCES_CPP_NAMESPACE::HandlerBase m_unusedErrorHandler;
    TLocalOnlyEntityResolver m_resolver;
    unsigned m_nElementDepth = 0;
    unsigned m_nEntityDepth = 0;
    unsigned long long m_nExpandedCharacters = 0;
    unsigned long long m_nAttributeCharacters = 0;
    // Set once the DTD declares a general entity; before that no attribute can be expanded.
    bool m_bDeclaresEntities = false;
    unsigned long long m_nInputBytes = 0;
    unsigned long long m_nElementCount = 0;
    // The code of a refusal found before the library stopped the parse, or XML_OK.
    int m_nRefusal = XML_OK;
};
