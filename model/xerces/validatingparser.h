#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <xercesc/parsers/SAXParser.hpp>
#include <xercesc/sax/HandlerBase.hpp>
#include <xercesc/util/SecurityManager.hpp>

#include "model/xerces/guardeddomparser.h"
#include "model/xerces/localonlyentityresolver.h"
#include "model/xerces/parselimits.h"
#include "model/xmlvalidation.h"

class TLoadProgress;

// The parser of a validation: the library's SAXParser (it builds no tree, so a large document
// costs no second copy in memory) with the model's limits (model/xerces/parselimits.h, the security
// manager's count of expansions, the memory of model/xerces/parsememory.h) and its local-only resolver,
// set to validate: namespaces, XML
// Schema with identity constraints, the document's DTD, and grammars read ahead into its cache
// (model/xerces/grammarloader.h). Every error and warning the parse reports becomes a problem, placed on
// the element it belongs to: a report made while a start tag is read belongs to that element (to
// one of its attributes when the message quotes the attribute's name or, failing that, the value
// of exactly one of them); one made in an element's content or at its end tag belongs to that
// element. Elements that entity references bring are not items of the tree: what is found in
// them belongs to the element that holds the reference. Reports of grammars that could not be
// read are left out: those are problems of their own, and without its grammar the rest says
// nothing.
// One object serves one validation: a parse that memory stopped leaves it unusable.
class TValidatingParser : private TParseMemoryHolder, public XERCES_CPP_NAMESPACE::SAXParser {
public:
    TValidatingParser();
    ~TValidatingParser() override;
    TValidatingParser(const TValidatingParser&) = delete;
    TValidatingParser& operator=(const TValidatingParser&) = delete;

    // The library's parse of source with the limits of SetInputSize; memory the system could not
    // give leaves as a TLoadRefusal of XML_OUT_OF_MEMORY, like the other refusals.
    void Parse(const XERCES_CPP_NAMESPACE::InputSource& source);

    // The problems of the last parse (and of the grammars read before it), in the order found,
    // up to kMaxListedProblems; Unlisted() counts those found beyond.
    std::vector<TValidationProblem>& Problems() { return m_vecProblems; }
    std::uint64_t Unlisted() const { return m_nUnlisted; }
    // Where the parser reads DTDs, schemas and external entities from, and what it skipped.
    TLocalOnlyEntityResolver& Resolver() { return m_resolver; }
    const std::vector<TLocalOnlyEntityResolver::TSkipped>& Skipped() const { return m_resolver.Skipped(); }
    // The size in bytes of the text about to be parsed (attribute values are bounded by it).
    void SetInputSize(unsigned long long bytes) { m_nInputBytes = bytes; }
    // Stops the parse once pProgress is cancelled: at the next element, or at the next memory the
    // library asks for (model/xerces/parsememory.h).
    void SetProgress(TLoadProgress* pProgress) { m_pProgress = pProgress; }
    // Where a document type was put into the text validated, and its length, so that places on
    // that line are told as the document has them.
    void SetInsertedText(unsigned line, unsigned column, unsigned length);
    // Reads the external subset of the document type from the DTD at path (UTF-8), whatever
    // the document type names.
    void SetChosenDtd(std::string path) { m_strChosenDtd = std::move(path); }
    // The identifier of the text validated, to tell its reports from those of a grammar.
    void SetSourceId(const XMLCh* id) { m_strSourceId = id ? id : u""; }

    void startDocument() override;
    void startElement(const XERCES_CPP_NAMESPACE::XMLElementDecl& elemDecl, unsigned int urlId, const XMLCh* elemPrefix,
                      const XERCES_CPP_NAMESPACE::RefVectorOf<XERCES_CPP_NAMESPACE::XMLAttr>& attrList,
                      XMLSize_t attrCount, bool isEmpty, bool isRoot) override;
    void endElement(const XERCES_CPP_NAMESPACE::XMLElementDecl& elemDecl, unsigned int urlId, bool isRoot,
                    const XMLCh* elemPrefix) override;
    void doctypeDecl(const XERCES_CPP_NAMESPACE::DTDElementDecl& elemDecl, const XMLCh* publicId, const XMLCh* systemId,
                     bool hasIntSubset, bool hasExtSubset) override;
    void entityDecl(const XERCES_CPP_NAMESPACE::DTDEntityDecl& entityDecl, bool isPEDecl, bool isIgnored) override;
    void startEntityReference(const XERCES_CPP_NAMESPACE::XMLEntityDecl& entDecl) override;
    void endEntityReference(const XERCES_CPP_NAMESPACE::XMLEntityDecl& entDecl) override;
    void docCharacters(const XMLCh* chars, XMLSize_t length, bool cdataSection) override;
    void error(unsigned int errCode, const XMLCh* msgDomain, XERCES_CPP_NAMESPACE::XMLErrorReporter::ErrTypes errType,
               const XMLCh* errorText, const XMLCh* systemId, const XMLCh* publicId, XMLFileLoc lineNum,
               XMLFileLoc colNum) override;

private:
    // Gives the problems reported since the last event the element just begun, and the attribute
    // they name.
    void PlaceOnStartedElement(const XERCES_CPP_NAMESPACE::RefVectorOf<XERCES_CPP_NAMESPACE::XMLAttr>& attrList,
                               XMLSize_t attrCount);
    // The end of the element being read (an empty element ends with its start).
    void LeaveElement();
    bool IsSkippedResource(const XMLCh* systemId) const;
    std::u16string MessageOf(unsigned int errCode, const XMLCh* msgDomain, const XMLCh* errorText) const;

    XERCES_CPP_NAMESPACE::SecurityManager m_securityManager;
    // Set as the error and document handler so that the library reports to this parser.
    XERCES_CPP_NAMESPACE::HandlerBase m_unusedErrorHandler;
    TLocalOnlyEntityResolver m_resolver;
    TParseLimits m_limits;
    unsigned long long m_nInputBytes = 0;
    std::uint64_t m_nElementCount = 0;
    std::vector<TValidationProblem> m_vecProblems;
    std::uint64_t m_nUnlisted = 0;
    // The path of the element whose content is being read, and how many element children each
    // counted level has had so far (one more entry than the path).
    std::vector<std::uint32_t> m_vecPath;
    std::vector<std::uint32_t> m_vecChildren;
    // For each open element: whether it is counted in the path.
    std::vector<bool> m_vecCounted;
    // The first problem not yet placed past a start tag.
    std::size_t m_nUnplaced = 0;
    TLoadProgress* m_pProgress = nullptr;
    unsigned m_nInsertedLine = 0;
    unsigned m_nInsertedColumn = 0;
    unsigned m_nInsertedLength = 0;
    std::u16string m_strSourceId;
    std::string m_strChosenDtd;
};
