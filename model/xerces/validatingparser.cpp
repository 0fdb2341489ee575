#include "model/xerces/validatingparser.h"

#include <algorithm>
#include <new>

#include <xercesc/framework/XMLAttr.hpp>
#include <xercesc/framework/XMLErrorCodes.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "model/file/localpath.h"
#include "model/loadprogress.h"
#include "model/xerces/loadrefusal.h"
#include "model/xmlresult.h"

XERCES_CPP_NAMESPACE_USE

namespace {

// How many elements the parse passes between two looks at a cancel.
constexpr std::uint32_t kCancelCheckEvery = 1024;

// The strings a message quotes between single quotes, in order.
std::vector<std::u16string_view> QuotedStrings(std::u16string_view message) {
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

TValidatingParser::TValidatingParser() : SAXParser(nullptr, &m_memory, nullptr) {
    m_securityManager.setEntityExpansionLimit(kMaxEntityExpansions);
    setSecurityManager(&m_securityManager);
    // The library passes its error reports to error() only while an error handler is set; the
    // handler itself is never called, because error() does not hand the reports on.
    setErrorHandler(&m_unusedErrorHandler);
    // Likewise its document and document type events, while handlers for them are set (they do
    // nothing).
    setDocumentHandler(&m_unusedErrorHandler);
    setDTDHandler(&m_unusedErrorHandler);
    setXMLEntityResolver(&m_resolver);
    setDoNamespaces(true);
    setDoSchema(true);
    setIdentityConstraintChecking(true);
    setValidationConstraintFatal(false);
    setExitOnFirstFatalError(true);
    // Schemas are read ahead of the parse; the parse reads none of its own.
    setLoadSchema(false);
    useCachedGrammarInParse(true);
}

TValidatingParser::~TValidatingParser() {
    // These members go before the base parser: detach them first. The library refuses a change
    // while a parse runs, as one that memory stopped still does.
    try {
        setXMLEntityResolver(nullptr);
        setDTDHandler(nullptr);
        setDocumentHandler(nullptr);
        setErrorHandler(nullptr);
        setSecurityManager(nullptr);
    } catch (...) {}
}

void TValidatingParser::Parse(const InputSource& source) {
    m_memory.LimitForInput(m_nInputBytes);
    m_memory.WatchForCancel(m_pProgress);
    try {
        parse(source);
    } catch (const OutOfMemoryException&) {
        m_memory.Unlimit();
        throw TLoadRefusal{XML_OUT_OF_MEMORY, XMLResultText(XML_OUT_OF_MEMORY)};
    } catch (const std::bad_alloc&) {
        m_memory.Unlimit();
        throw TLoadRefusal{XML_OUT_OF_MEMORY, XMLResultText(XML_OUT_OF_MEMORY)};
    } catch (...) {
        m_memory.Unlimit();
        throw;
    }
    m_memory.Unlimit();
}

void TValidatingParser::SetInsertedText(unsigned line, unsigned column, unsigned length) {
    m_nInsertedLine = line;
    m_nInsertedColumn = column;
    m_nInsertedLength = length;
}

void TValidatingParser::startDocument() {
    m_limits.Reset(m_nInputBytes);
    m_resolver.Reset();
    m_nElementCount = 0;
    m_vecPath.clear();
    m_vecChildren.assign(1, 0);
    m_vecCounted.clear();
    m_nUnplaced = m_vecProblems.size();
    SAXParser::startDocument();
}

void TValidatingParser::startElement(const XMLElementDecl& elemDecl, unsigned int urlId, const XMLCh* elemPrefix,
                                     const RefVectorOf<XMLAttr>& attrList, XMLSize_t attrCount, bool isEmpty,
                                     bool isRoot) {
    if (m_pProgress && ++m_nElementCount % kCancelCheckEvery == 0 && m_pProgress->IsCancelled()) {
        throw TLoadRefusal{XML_CANNOT_READ_INPUT, u"cancelled"};
    }
    m_limits.EnterElement();
    m_limits.CountAttributes(attrList, attrCount);
    // The document element is the path {}: the children of the level above it are not counted.
    const bool counted = !isRoot && m_limits.EntityDepth() == 0;
    if (counted) {
        m_vecPath.push_back(m_vecChildren.back()++);
        m_vecChildren.push_back(0);
    }
    m_vecCounted.push_back(counted);
    PlaceOnStartedElement(attrList, counted || isRoot ? attrCount : 0);
    SAXParser::startElement(elemDecl, urlId, elemPrefix, attrList, attrCount, isEmpty, isRoot);
    // An empty element has no end event of its own.
    if (isEmpty) {
        LeaveElement();
    }
}

void TValidatingParser::PlaceOnStartedElement(const RefVectorOf<XMLAttr>& attrList, XMLSize_t attrCount) {
    for (std::size_t i = m_nUnplaced; i < m_vecProblems.size(); ++i) {
        TValidationProblem& problem = m_vecProblems[i];
        problem.elementPath = m_vecPath;
        problem.attribute = AttributeNamedBy(problem.message, attrList, attrCount);
    }
    m_nUnplaced = m_vecProblems.size();
}

void TValidatingParser::LeaveElement() {
    m_limits.LeaveElement();
    if (!m_vecCounted.empty() && m_vecCounted.back()) {
        m_vecChildren.pop_back();
        m_vecPath.pop_back();
    }
    if (!m_vecCounted.empty()) {
        m_vecCounted.pop_back();
    }
}

void TValidatingParser::endElement(const XMLElementDecl& elemDecl, unsigned int urlId, bool isRoot,
                                   const XMLCh* elemPrefix) {
    m_nUnplaced = m_vecProblems.size();
    SAXParser::endElement(elemDecl, urlId, isRoot, elemPrefix);
    LeaveElement();
}

void TValidatingParser::doctypeDecl(const DTDElementDecl& elemDecl, const XMLCh* publicId, const XMLCh* systemId,
                                    bool hasIntSubset, bool hasExtSubset) {
    // The external subset is read after this: it comes from the chosen DTD.
    if (!m_strChosenDtd.empty() && systemId && *systemId) {
        m_resolver.Redirect(systemId, m_strChosenDtd);
    }
    SAXParser::doctypeDecl(elemDecl, publicId, systemId, hasIntSubset, hasExtSubset);
}

void TValidatingParser::entityDecl(const DTDEntityDecl& entityDecl, bool isPEDecl, bool isIgnored) {
    m_limits.NoteEntityDecl(isPEDecl);
    SAXParser::entityDecl(entityDecl, isPEDecl, isIgnored);
}

void TValidatingParser::startEntityReference(const XMLEntityDecl& entDecl) {
    m_nUnplaced = m_vecProblems.size();
    m_limits.EnterEntity();
    SAXParser::startEntityReference(entDecl);
}

void TValidatingParser::endEntityReference(const XMLEntityDecl& entDecl) {
    m_nUnplaced = m_vecProblems.size();
    m_limits.LeaveEntity();
    SAXParser::endEntityReference(entDecl);
}

void TValidatingParser::docCharacters(const XMLCh* chars, XMLSize_t length, bool cdataSection) {
    m_limits.CountCharacters(length);
    m_nUnplaced = m_vecProblems.size();
    SAXParser::docCharacters(chars, length, cdataSection);
}

bool TValidatingParser::IsSkippedResource(const XMLCh* systemId) const {
    const std::u16string_view id(systemId ? systemId : u"");
    return std::any_of(Skipped().begin(), Skipped().end(),
                       [id](const TLocalOnlyEntityResolver::TSkipped& skipped) { return skipped.m_strId == id; });
}

std::u16string TValidatingParser::MessageOf(unsigned int errCode, const XMLCh* msgDomain,
                                            const XMLCh* errorText) const {
    if (errCode == XMLErrs::EntityExpansionLimitExceeded && XMLString::equals(msgDomain, XMLUni::fgXMLErrDomain)) {
        return kTooManyExpansionsText;
    }
    return errorText ? errorText : u"";
}

void TValidatingParser::error(unsigned int errCode, const XMLCh* msgDomain, XMLErrorReporter::ErrTypes errType,
                              const XMLCh* errorText, const XMLCh* systemId, const XMLCh* /*publicId*/,
                              XMLFileLoc lineNum, XMLFileLoc colNum) {
    const bool fatal = errType == XMLErrorReporter::ErrType_Fatal;
    // Without the grammar it names, the validity reports of the document only say that nothing is
    // declared: the grammar that could not be read is the problem, and it is told apart.
    if (!fatal && (IsSkippedResource(systemId) || !Skipped().empty())) {
        return;
    }
    // A fatal error ends the parse and is always told; the others beyond the list are counted.
    if (!fatal && m_vecProblems.size() >= kMaxListedProblems) {
        ++m_nUnlisted;
        return;
    }
    TValidationProblem problem;
    problem.severity = SeverityOf(errType);
    problem.message = MessageOf(errCode, msgDomain, errorText);
    if (systemId && *systemId && m_strSourceId != systemId) {
        problem.message += u" (in " + LeafNameOf(systemId) + u")";
    } else {
        problem.line = static_cast<unsigned>(lineNum);
        problem.column = static_cast<unsigned>(colNum);
        if (problem.line == m_nInsertedLine && problem.column > m_nInsertedColumn + m_nInsertedLength) {
            problem.column -= m_nInsertedLength;
        }
    }
    problem.elementPath = m_vecPath;
    m_vecProblems.push_back(std::move(problem));
}
