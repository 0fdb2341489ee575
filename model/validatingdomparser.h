#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/guardeddomparser.h"
#include "model/xmlvalidation.h"

class TLoadProgress;

// The model's guarded parser (its limits, its local-only resolver) set to validate: namespaces,
// XML Schema with identity constraints, the document's DTD, and grammars read ahead into its
// cache (model/grammarloader.h). Every error and warning the parse reports becomes a problem,
// placed on the element it belongs to: a report made while a start tag is read belongs to that
// element (to one of its attributes when the message quotes the attribute's name or, failing
// that, the value of exactly one of them); one made in an element's content or at its end tag
// belongs to that element. Reports of grammars that could not be read are left out: those are
// problems of their own, and without its grammar the rest says nothing.
class TValidatingDOMParser : public TGuardedDOMParser {
public:
    TValidatingDOMParser();

    // The problems of the last parse (and of the grammars read before it), in the order found.
    std::vector<TValidationProblem>& Problems() { return m_vecProblems; }
    // Stops the parse at the next element once pProgress is cancelled.
    void SetProgress(TLoadProgress* pProgress) { m_pProgress = pProgress; }
    // Lines of the text validated before which a document type was put in, and its length, so
    // that places on that line are told as the document has them.
    void SetInsertedText(unsigned line, unsigned column, unsigned length);
    // Reads the external subset of the document type from the DTD at path (UTF-8), whatever
    // the document type names.
    void SetChosenDtd(std::string path) { m_strChosenDtd = std::move(path); }
    // The identifier of the text validated, to tell its reports from those of a grammar.
    void SetSourceId(const XMLCh* id) { m_strSourceId = id ? id : u""; }
    void startElement(const XERCES_CPP_NAMESPACE::XMLElementDecl& elemDecl, unsigned int urlId, const XMLCh* elemPrefix,
                      const XERCES_CPP_NAMESPACE::RefVectorOf<XERCES_CPP_NAMESPACE::XMLAttr>& attrList,
                      XMLSize_t attrCount, bool isEmpty, bool isRoot) override;
    void endElement(const XERCES_CPP_NAMESPACE::XMLElementDecl& elemDecl, unsigned int urlId, bool isRoot,
                    const XMLCh* elemPrefix) override;
    void doctypeDecl(const XERCES_CPP_NAMESPACE::DTDElementDecl& elemDecl, const XMLCh* publicId, const XMLCh* systemId,
                     bool hasIntSubset, bool hasExtSubset) override;
    void docCharacters(const XMLCh* chars, XMLSize_t length, bool cdataSection) override;
    void error(unsigned int errCode, const XMLCh* msgDomain, XERCES_CPP_NAMESPACE::XMLErrorReporter::ErrTypes errType,
               const XMLCh* errorText, const XMLCh* systemId, const XMLCh* publicId, XMLFileLoc lineNum,
               XMLFileLoc colNum) override;

private:
    // Gives the problems reported since the last event the element just begun, and the attribute
    // they name.
    void PlaceOnStartedElement(const XERCES_CPP_NAMESPACE::RefVectorOf<XERCES_CPP_NAMESPACE::XMLAttr>& attrList,
                               XMLSize_t attrCount);
    bool IsSkippedResource(const XMLCh* systemId) const;

    std::vector<TValidationProblem> m_vecProblems;
    // The path of the element whose content is being read, and how many element children each
    // level has had so far (one more entry than the path).
    std::vector<std::uint32_t> m_vecPath;
    std::vector<std::uint32_t> m_vecChildren;
    // The first problem not yet placed past a start tag.
    std::size_t m_nUnplaced = 0;
    TLoadProgress* m_pProgress = nullptr;
    unsigned m_nInsertedLine = 0;
    unsigned m_nInsertedColumn = 0;
    unsigned m_nInsertedLength = 0;
    std::u16string m_strSourceId;
    std::string m_strChosenDtd;
};
