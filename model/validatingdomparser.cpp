/*
 * Turns the reports of a validating parse into a list of problems, each with the path of an
 * element. error() files a report under the element open at that moment; when a start tag is
 * complete, startElement() moves the reports made since the mark m_nUnplaced to the new element.
 * Character data and end tags advance the mark, so that earlier reports stay where they were
 * filed. The path and the child counters grow and shrink with the elements, so start and end
 * events have to come in pairs.
 */
#include "model/validatingdomparser.h"

#include <algorithm>

#include <xercesc/framework/XMLAttr.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "model/loadprogress.h"
#include "model/loadrefusal.h"
#include "model/localpath.h"

XERCES_CPP_NAMESPACE_USE

namespace {

// How many elements the parse passes between two looks at a cancel.
constexpr std::uint32_t kCancelCheckEvery = 1024;

// The strings a message quotes between single quotes, in order.
std::vector<std::u16string_view> QuotedStrings(std::u16string_view message) {
    // The results are views into the message, which must outlive them. Quotes are taken in pairs,
    // so "'a' in 'b'" gives a and b, and a last quote without a partner ends the search.
    std::vector<std::u16string_view> quoted;
    std::size_t open = message.find(u'\'');
    while (open != std::u16string_view::npos) {
        const std::size_t close = message.find(u'\'', open + 1);
        if (close == std::u16string_view::npos) {
            break;
        }
        quoted.push_back(message.substr(open + 1, close - open - 1));
        open = message.find(u'\'', close + 1);
    }
    return quoted;
}

// The attribute a start-tag report names: one whose name the message quotes after "attribute",
// else the only one whose value it quotes; empty when neither.
std::u16string AttributeNamedBy(std::u16string_view message, const RefVectorOf<XMLAttr>& attrList,
                                XMLSize_t attrCount) {
    const std::vector<std::u16string_view> quoted = QuotedStrings(message);
    for (XMLSize_t i = 0; i < attrCount; ++i) {
        const std::u16string_view name = attrList.elementAt(i)->getQName();
        // The closing quote is part of the pattern, so that attribute 'id' is not found in a
        // message about 'idref'.
        const std::u16string pattern = u"attribute '" + std::u16string(name) + u"'";
        if (message.find(pattern) != std::u16string_view::npos) {
            return std::u16string(name);
        }
    }
    for (const std::u16string_view text : quoted) {
        const XMLAttr* pFound = nullptr;
        unsigned count = 0;
        for (XMLSize_t i = 0; i < attrCount; ++i) {
            if (text == std::u16string_view(attrList.elementAt(i)->getValue())) {
                pFound = attrList.elementAt(i);
                ++count;
            }
        }
        // A value shared by two attributes points to neither: with a="5" and b="5" a quoted 5
        // counts 2, and the next quoted string is tried.
        if (count == 1) {
            return pFound->getQName();
        }
    }
    return {};
}

EProblemSeverity SeverityOf(XMLErrorReporter::ErrTypes type) {
    switch (type) {
        case XMLErrorReporter::ErrType_Warning:
            return EProblemSeverity::Warning;
        case XMLErrorReporter::ErrType_Fatal:
            return EProblemSeverity::Fatal;
        default:
            return EProblemSeverity::Error;
    }
}

}  // namespace

TValidatingDOMParser::TValidatingDOMParser() {
    setDoNamespaces(true);
    setDoSchema(true);
    setIdentityConstraintChecking(true);
    // Validity errors leave the parse running, so that one pass gathers them all; only a fatal
    // error ends it.
    setValidationConstraintFatal(false);
    setExitOnFirstFatalError(true);
    // Schemas are read ahead of the parse; the parse reads none of its own.
    setLoadSchema(false);
    // Grammars loaded into this parser's cache beforehand are what the document is validated
    // against, so they have to be loaded before the parse starts.
    useCachedGrammarInParse(true);
    // One counter stands for the document level; each element adds its own when it starts.
    m_vecChildren.assign(1, 0);
}

// With nothing inserted the length stays 0 and the correction in error() changes no column.
void TValidatingDOMParser::SetInsertedText(unsigned line, unsigned column, unsigned length) {
    m_nInsertedLine = line;
    m_nInsertedColumn = column;
    m_nInsertedLength = length;
}

void TValidatingDOMParser::startElement(const XMLElementDecl& elemDecl, unsigned int urlId, const XMLCh* elemPrefix,
                                        const RefVectorOf<XMLAttr>& attrList, XMLSize_t attrCount, bool isEmpty,
                                        bool isRoot) {
    // The cancel is looked at only when the element count is a multiple of the interval, which
    // keeps its cost off nearly every element. The throw leaves the parse at once.
    if (m_pProgress && ElementCount() % kCancelCheckEvery == 0 && m_pProgress->IsCancelled()) {
        throw TLoadRefusal{XML_CANNOT_READ_INPUT, u"cancelled"};
    }
    // The document element is the path {}: the children of the level above it are not counted.
    if (!isRoot) {
        // Indexes count from 0 among element siblings: the second child element of the document
        // element's third child has the path {2, 1}.
        m_vecPath.push_back(m_vecChildren.back()++);
    }
    m_vecChildren.push_back(0);
    // Path, counter and placement must be settled before the base call, because for an empty
    // element the Xerces DOM parser calls endElement() from within startElement().
    PlaceOnStartedElement(attrList, attrCount);
    TGuardedDOMParser::startElement(elemDecl, urlId, elemPrefix, attrList, attrCount, isEmpty, isRoot);
}

void TValidatingDOMParser::PlaceOnStartedElement(const RefVectorOf<XMLAttr>& attrList, XMLSize_t attrCount) {
    // Reports made while the start tag was read carry the parent's path, since the new element was
    // not yet on m_vecPath. Here they get the element's own path and, where the message tells it,
    // the attribute.
    for (std::size_t i = m_nUnplaced; i < m_vecProblems.size(); ++i) {
        TValidationProblem& problem = m_vecProblems[i];
        problem.elementPath = m_vecPath;
        problem.attribute = AttributeNamedBy(problem.message, attrList, attrCount);
    }
    m_nUnplaced = m_vecProblems.size();
}

void TValidatingDOMParser::endElement(const XMLElementDecl& elemDecl, unsigned int urlId, bool isRoot,
                                      const XMLCh* elemPrefix) {
    // What was reported up to here already has this element's path from error(). Without moving
    // the mark, the next sibling's start tag would claim it.
    m_nUnplaced = m_vecProblems.size();
    TGuardedDOMParser::endElement(elemDecl, urlId, isRoot, elemPrefix);
    m_vecChildren.pop_back();
    // The document element added no step to the path, so at its end there is none to take away.
    if (!m_vecPath.empty()) {
        m_vecPath.pop_back();
    }
}

void TValidatingDOMParser::doctypeDecl(const DTDElementDecl& elemDecl, const XMLCh* publicId, const XMLCh* systemId,
                                       bool hasIntSubset, bool hasExtSubset) {
    // The external subset is read after this: it comes from the chosen DTD.
    if (!m_strChosenDtd.empty() && systemId && *systemId) {
        Resolver().Redirect(systemId, m_strChosenDtd);
    }
    TGuardedDOMParser::doctypeDecl(elemDecl, publicId, systemId, hasIntSubset, hasExtSubset);
}

void TValidatingDOMParser::docCharacters(const XMLCh* chars, XMLSize_t length, bool cdataSection) {
    // Text shows that the reports so far belong to the content of the open element, not to a start
    // tag that may follow.
    m_nUnplaced = m_vecProblems.size();
    TGuardedDOMParser::docCharacters(chars, length, cdataSection);
}

bool TValidatingDOMParser::IsSkippedResource(const XMLCh* systemId) const {
    const std::u16string_view id(systemId ? systemId : u"");
    return std::any_of(Skipped().begin(), Skipped().end(),
                       [id](const TLocalOnlyEntityResolver::TSkipped& skipped) { return skipped.m_strId == id; });
}

void TValidatingDOMParser::error(unsigned int errCode, const XMLCh* msgDomain, XMLErrorReporter::ErrTypes errType,
                                 const XMLCh* errorText, const XMLCh* systemId, const XMLCh* publicId,
                                 XMLFileLoc lineNum, XMLFileLoc colNum) {
    TGuardedDOMParser::error(errCode, msgDomain, errType, errorText, systemId, publicId, lineNum, colNum);
    const bool fatal = errType == XMLErrorReporter::ErrType_Fatal;
    // Without the grammar it names, the validity reports of the document only say that nothing is
    // declared: the grammar that could not be read is the problem, and it is told apart.
    if (!fatal && (IsSkippedResource(systemId) || !Skipped().empty())) {
        return;
    }
    TValidationProblem problem;
    problem.severity = SeverityOf(errType);
    problem.message = errorText ? errorText : u"";
    // A report from another resource, such as a schema, names that resource in the message and
    // gets no line or column, which would be mistaken for a place in the document.
    if (systemId && *systemId && m_strSourceId != systemId) {
        problem.message += u" (in " + LeafNameOf(systemId) + u")";
    } else {
        problem.line = static_cast<unsigned>(lineNum);
        problem.column = static_cast<unsigned>(colNum);
        // Only columns behind the inserted text move back: with insertion column 10 and length 20,
        // column 45 becomes 25, while columns up to 30 stay.
        if (problem.line == m_nInsertedLine && problem.column > m_nInsertedColumn + m_nInsertedLength) {
            problem.column -= m_nInsertedLength;
        }
    }
    // A provisional place: if a start tag is being read, PlaceOnStartedElement() replaces it.
    problem.elementPath = m_vecPath;
    m_vecProblems.push_back(std::move(problem));
}
