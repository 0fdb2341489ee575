#pragma once

#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/HandlerBase.hpp>
#include <xercesc/util/SecurityManager.hpp>

#include "model/layout/attributeorder.h"
#include "model/layout/taglayoutreader.h"
#include "model/xerces/localonlyentityresolver.h"
#include "model/xerces/parselimits.h"
#include "model/xerces/parsememory.h"
#include "model/xerces/unreadentityrefs.h"
#include "model/xmlerrordetail.h"
#include "model/xmlresult.h"

// The model's DOM parser: the library's default XercesDOMParser (no validator, no grammar pool,
// default memory manager) with the limits that keep a hostile file from crashing or exhausting the
// editor. A parse that breaks one throws TLoadRefusal with its code:
// - the nesting and expansion limits of model/xerces/parselimits.h (XML_TOO_DEEP,
//   XML_TOO_MANY_EXPANSIONS), more than kMaxEntityExpansions entity expansions, or one attribute
//   value growing beyond what that could need while the library still builds it
//   (XML_TOO_MANY_EXPANSIONS, model/xerces/parsememory.h);
// - memory the system cannot give (XML_OUT_OF_MEMORY);
// - a reference in an attribute value to an entity that only a skipped DTD could declare, where
//   the file's start tag cannot give it back to the value as its text (XML_UNREAD_ENTITY);
// - and any fatal error of the parse itself (XML_NOT_WELL_FORMED).
// DTDs and external entities come from local files only; those that are not local files or
// cannot be read are skipped (model/xerces/localonlyentityresolver.h) and listed by Skipped().
// References to entities that no declaration read defines are kept in the content
// (model/xerces/unreadentityrefs.h). To hear of them the parser validates documents that have a DTD;
// every validity error is ignored.
// The parser's memory, made before the library's parser that uses it and gone after it.
struct TParseMemoryHolder {
    TParseMemory m_memory;
};

class TGuardedDOMParser : private TParseMemoryHolder, public XERCES_CPP_NAMESPACE::XercesDOMParser {
public:
    TGuardedDOMParser();
    ~TGuardedDOMParser() override;

    // The library's parse of source with the limits of SetInputSize; memory the system could not
    // give leaves as a TLoadRefusal of XML_OUT_OF_MEMORY, like the other refusals. However it
    // ends, the parser is ready for the next parse or its end afterwards.
    void Parse(const XERCES_CPP_NAMESPACE::InputSource& source);
    TGuardedDOMParser(const TGuardedDOMParser&) = delete;
    TGuardedDOMParser& operator=(const TGuardedDOMParser&) = delete;

    // After a parse: XML_OK when it ran to the end, else the code of the refusal or fatal error
    // that stopped it (a parse that throws TLoadRefusal says so itself).
    int Refusal() const { return m_nRefusal; }
    // After a parse that a fatal error stopped: the parser's reason, line and column.
    const TXMLErrorDetail& FatalError() const { return m_fatalError; }
    // The DTDs and external entities skipped by the last parse.
    const std::vector<TLocalOnlyEntityResolver::TSkipped>& Skipped() const { return m_resolver.Skipped(); }
    // Where the parser reads DTDs, schemas and external entities from.
    TLocalOnlyEntityResolver& Resolver() { return m_resolver; }

    // The size in bytes of the document about to be parsed. Attribute values are bounded by it
    // plus kMaxExpandedCharacters, as only entity expansion can make them longer than the file.
    void SetInputSize(unsigned long long bytes) { m_nInputBytes = bytes; }
    // The load whose Cancel stops the next parse, or null (model/xerces/parsememory.h).
    void SetLoadProgress(const TLoadProgress* pProgress) { m_pProgress = pProgress; }
    // The system identifier of the document about to be parsed.
    void SetDocumentId(const XMLCh* id) { m_strDocumentId = id ? id : u""; }
    // The elements met by the parse since it started.
    unsigned long long ElementCount() const { return m_nElementCount; }
    // Where the parse notes the start tags whose attributes stand in an order of their own (null:
    // nowhere).
    void SetAttributeOrder(TAttributeOrder* pOrder) { m_pAttributeOrder = pOrder; }
    // Who reads the layout of the file's start tags beside the parse, into the attribute order
    // (null: nobody).
    void SetFileLayoutReader(TFileLayoutReader* pReader) { m_pLayoutReader = pReader; }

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
    void ignorableWhitespace(const XMLCh* chars, XMLSize_t length, bool cdataSection) override;
    void docComment(const XMLCh* comment) override;
    void docPI(const XMLCh* target, const XMLCh* data) override;
    void endDocument() override;
    void error(unsigned int errCode, const XMLCh* msgDomain, XERCES_CPP_NAMESPACE::XMLErrorReporter::ErrTypes errType,
               const XMLCh* errorText, const XMLCh* systemId, const XMLCh* publicId, XMLFileLoc lineNum,
               XMLFileLoc colNum) override;

private:
    // The start tag's attributes in the order of their names, in which the DOM keeps an element's
    // attributes: built in that order, each one joins the end of the element's list, where in
    // the file's order each would move those after it (quadratic in the count). The file's own
    // order is noted apart (SetAttributeOrder). attrList itself when it has few or is sorted.
    const XERCES_CPP_NAMESPACE::RefVectorOf<XERCES_CPP_NAMESPACE::XMLAttr>& SortedForTheDom(
        const XERCES_CPP_NAMESPACE::RefVectorOf<XERCES_CPP_NAMESPACE::XMLAttr>& attrList, XMLSize_t attrCount);
    // After a parse, however it ended: no limit on the memory, and no parse running, so that the
    // parser may be set up again or deleted.
    void EndParse();
    // Places the unread entity references held in the content before what comes next.
    void PlacePendingReferences();
    // The unread entity references the element's start tag held in its attribute values (the
    // layout reader gives them back to the values, or the start tag is refused).
    std::vector<std::u16string> CheckAttributeReferences(XMLSize_t attrCount);
    void NoteFatalError(unsigned int errCode, const XMLCh* msgDomain, const XMLCh* errorText, const XMLCh* systemId,
                        XMLFileLoc lineNum, XMLFileLoc colNum);

    XERCES_CPP_NAMESPACE::SecurityManager m_securityManager;
    XERCES_CPP_NAMESPACE::HandlerBase m_unusedErrorHandler;
    TLocalOnlyEntityResolver m_resolver;
    TUnreadEntityRefs m_unreadRefs;
    TXMLErrorDetail m_fatalError;
    // The system identifier of the document being parsed, to tell its errors from those of a DTD.
    std::u16string m_strDocumentId;
    TParseLimits m_limits;
    unsigned long long m_nInputBytes = 0;
    const TLoadProgress* m_pProgress = nullptr;
    unsigned long long m_nElementCount = 0;
    TAttributeOrder* m_pAttributeOrder = nullptr;
    TFileLayoutReader* m_pLayoutReader = nullptr;
    // The code of a refusal found before the library stopped the parse, or XML_OK.
    int m_nRefusal = XML_OK;
    // What SortedForTheDom hands on, not owning the attributes, and its scratch.
    XERCES_CPP_NAMESPACE::RefVectorOf<XERCES_CPP_NAMESPACE::XMLAttr> m_sortedAttributes;
    std::vector<const XERCES_CPP_NAMESPACE::XMLAttr*> m_vecSorted;
};
