#include "model/xerces/guardeddomparser.h"

#include <xercesc/framework/XMLAttr.hpp>
#include <xercesc/framework/XMLErrorCodes.hpp>
#include <xercesc/framework/XMLValidityCodes.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "model/file/localpath.h"
#include "model/xerces/loadrefusal.h"
#include "model/xmlresult.h"

#include <algorithm>
#include <new>

XERCES_CPP_NAMESPACE_USE

namespace {

// Start tags with fewer attributes go to the DOM as they are: sorting them first pays only for
// many.
constexpr XMLSize_t kSortFromCount = 16;

// The name the library's message quotes ("entity 'name' was not found"): the error reports
// carry the name only in their text.
std::u16string QuotedName(const XMLCh* text) {
    const std::u16string_view message(text ? text : u"");
    const std::size_t open = message.find(u'\'');
    const std::size_t close = open == std::u16string_view::npos ? open : message.find(u'\'', open + 1);
    return close == std::u16string_view::npos ? std::u16string()
                                              : std::u16string(message.substr(open + 1, close - open - 1));
}

TLoadRefusal UnreadEntityRefusal(const std::u16string& name) {
    return {XML_UNREAD_ENTITY,
            u"the entity '" + name + u"' in an attribute value is declared only in a DTD that was not read"};
}

}  // namespace

TGuardedDOMParser::TGuardedDOMParser()
    : XercesDOMParser(nullptr, &m_memory, nullptr), m_sortedAttributes(16, false, &m_memory) {
    m_securityManager.setEntityExpansionLimit(kMaxEntityExpansions);
    setSecurityManager(&m_securityManager);
    // The library passes its error reports to error() only while an error handler is set; the
    // handler itself is never called, because error() does not hand the reports on.
    setErrorHandler(&m_unusedErrorHandler);
    setXMLEntityResolver(&m_resolver);
    // Validation only reports (every validity error is ignored); it is what tells of references
    // to entities that no declaration read defines.
    setValidationScheme(Val_Auto);
}

TGuardedDOMParser::~TGuardedDOMParser() {
    EndParse();
    // These members go before the base parser: detach them first. The library refuses a change
    // only while a parse runs, which has ended now.
    try {
        setXMLEntityResolver(nullptr);
        setErrorHandler(nullptr);
        setSecurityManager(nullptr);
    } catch (...) {}
}

void TGuardedDOMParser::Parse(const InputSource& source) {
    m_memory.LimitForInput(m_nInputBytes);
    m_memory.WatchForCancel(m_pProgress);
    try {
        parse(source);
    } catch (const OutOfMemoryException&) {
        EndParse();
        throw TLoadRefusal{XML_OUT_OF_MEMORY, XMLResultText(XML_OUT_OF_MEMORY)};
    } catch (const std::bad_alloc&) {
        EndParse();
        throw TLoadRefusal{XML_OUT_OF_MEMORY, XMLResultText(XML_OUT_OF_MEMORY)};
    } catch (...) {
        EndParse();
        throw;
    }
    EndParse();
}

void TGuardedDOMParser::EndParse() {
    m_memory.Unlimit();
    // The library leaves a parse that its own out-of-memory exception stopped as still running.
    if (getParseInProgress()) {
        setParseInProgress(false);
    }
}

void TGuardedDOMParser::startDocument() {
    m_limits.Reset(m_nInputBytes);
    m_nElementCount = 0;
    m_nRefusal = XML_OK;
    m_resolver.Reset();
    m_unreadRefs.Reset();
    m_fatalError = {};
    XercesDOMParser::startDocument();
}

void TGuardedDOMParser::startElement(const XMLElementDecl& elemDecl, unsigned int urlId, const XMLCh* elemPrefix,
                                     const RefVectorOf<XMLAttr>& attrList, XMLSize_t attrCount, bool isEmpty,
                                     bool isRoot) {
    // Every element, an empty one too, gets an end event.
    m_limits.EnterElement();
    const std::vector<std::u16string> attributeReferences = CheckAttributeReferences(attrCount);
    m_limits.CountAttributes(attrList, attrCount);
    ++m_nElementCount;
    XercesDOMParser::startElement(elemDecl, urlId, elemPrefix, SortedForTheDom(attrList, attrCount), attrCount, isEmpty,
                                  isRoot);
    // The element just made is the current node, an empty one too (its end has run).
    const bool madeElement = fCurrentNode && fCurrentNode->getNodeType() == DOMNode::ELEMENT_NODE;
    if (!m_pAttributeOrder || !madeElement) {
        if (!attributeReferences.empty()) {
            throw UnreadEntityRefusal(attributeReferences.front());
        }
        return;
    }
    auto& element = *static_cast<DOMElement*>(fCurrentNode);
    if (attrCount > 1) {
        m_pAttributeOrder->Record(element, attrList, attrCount);
    }
    // Elements that entity references bring have no start tag in the file.
    const bool kept = m_pLayoutReader && m_limits.EntityDepth() == 0 &&
                      m_pLayoutReader->OnElement(element, attrList, attrCount, *m_pAttributeOrder, attributeReferences);
    if (!attributeReferences.empty() && !kept) {
        throw UnreadEntityRefusal(attributeReferences.front());
    }
}

const RefVectorOf<XMLAttr>& TGuardedDOMParser::SortedForTheDom(const RefVectorOf<XMLAttr>& attrList,
                                                               XMLSize_t attrCount) {
    const auto byName = [](const XMLAttr* left, const XMLAttr* right) {
        return XMLString::compareString(left->getQName(), right->getQName()) < 0;
    };
    if (attrCount < kSortFromCount) {
        return attrList;
    }
    m_vecSorted.clear();
    for (XMLSize_t i = 0; i < attrCount; ++i) m_vecSorted.push_back(attrList.elementAt(i));
    if (std::is_sorted(m_vecSorted.begin(), m_vecSorted.end(), byName)) {
        return attrList;
    }
    std::stable_sort(m_vecSorted.begin(), m_vecSorted.end(), byName);
    m_sortedAttributes.removeAllElements();
    // The list holds what the scanner lends for this call; the library only reads it.
    for (const XMLAttr* attribute : m_vecSorted) m_sortedAttributes.addElement(const_cast<XMLAttr*>(attribute));
    return m_sortedAttributes;
}

std::vector<std::u16string> TGuardedDOMParser::CheckAttributeReferences(XMLSize_t attrCount) {
    if (!m_unreadRefs.HasPending()) {
        return {};
    }
    // Without attributes the references stood in the content before this start tag.
    if (attrCount == 0) {
        PlacePendingReferences();
        return {};
    }
    std::vector<std::u16string> names = m_unreadRefs.Pending();
    m_unreadRefs.Reset();
    return names;
}

void TGuardedDOMParser::PlacePendingReferences() {
    if (m_unreadRefs.HasPending()) {
        fCurrentNode = m_unreadRefs.PlaceInContent(fCurrentParent, fCurrentNode);
    }
}

void TGuardedDOMParser::endElement(const XMLElementDecl& elemDecl, unsigned int urlId, bool isRoot,
                                   const XMLCh* elemPrefix) {
    PlacePendingReferences();
    m_limits.LeaveElement();
    XercesDOMParser::endElement(elemDecl, urlId, isRoot, elemPrefix);
}

void TGuardedDOMParser::entityDecl(const DTDEntityDecl& entityDecl, bool isPEDecl, bool isIgnored) {
    m_limits.NoteEntityDecl(isPEDecl);
    XercesDOMParser::entityDecl(entityDecl, isPEDecl, isIgnored);
}

void TGuardedDOMParser::startEntityReference(const XMLEntityDecl& entDecl) {
    PlacePendingReferences();
    m_limits.EnterEntity();
    XercesDOMParser::startEntityReference(entDecl);
}

void TGuardedDOMParser::endEntityReference(const XMLEntityDecl& entDecl) {
    PlacePendingReferences();
    m_limits.LeaveEntity();
    XercesDOMParser::endEntityReference(entDecl);
}

void TGuardedDOMParser::docCharacters(const XMLCh* chars, XMLSize_t length, bool cdataSection) {
    m_limits.CountCharacters(length);
    PlacePendingReferences();
    XercesDOMParser::docCharacters(chars, length, cdataSection);
}

void TGuardedDOMParser::ignorableWhitespace(const XMLCh* chars, XMLSize_t length, bool cdataSection) {
    PlacePendingReferences();
    XercesDOMParser::ignorableWhitespace(chars, length, cdataSection);
}

void TGuardedDOMParser::docComment(const XMLCh* comment) {
    PlacePendingReferences();
    XercesDOMParser::docComment(comment);
}

void TGuardedDOMParser::docPI(const XMLCh* target, const XMLCh* data) {
    PlacePendingReferences();
    XercesDOMParser::docPI(target, data);
}

void TGuardedDOMParser::endDocument() {
    PlacePendingReferences();
    XercesDOMParser::endDocument();
}

void TGuardedDOMParser::error(unsigned int errCode, const XMLCh* msgDomain, XMLErrorReporter::ErrTypes errType,
                              const XMLCh* errorText, const XMLCh* systemId, const XMLCh* /*publicId*/,
                              XMLFileLoc lineNum, XMLFileLoc colNum) {
    if (errType == XMLErrorReporter::ErrType_Fatal) {
        NoteFatalError(errCode, msgDomain, errorText, systemId, lineNum, colNum);
        return;
    }
    // Of the validity errors only two matter: a reference no declaration defines is held, and
    // an element the DTD does not declare is reported before its attributes are read, so the
    // references held before it stood in the content.
    if (!XMLString::equals(msgDomain, XMLUni::fgValidityDomain)) {
        return;
    }
    if (errCode == XMLValid::VC_EntityNotFound) {
        m_unreadRefs.Note(QuotedName(errorText).c_str());
    } else if (errCode == XMLValid::ElementNotDefined) {
        PlacePendingReferences();
    }
}

void TGuardedDOMParser::NoteFatalError(unsigned int errCode, const XMLCh* msgDomain, const XMLCh* errorText,
                                       const XMLCh* systemId, XMLFileLoc lineNum, XMLFileLoc colNum) {
    // After a fatal error the library stops the parse by itself and leaves what it had built;
    // Refusal() then tells. Only the first error counts.
    if (m_nRefusal != XML_OK) {
        return;
    }
    const bool expansionLimit =
        errCode == XMLErrs::EntityExpansionLimitExceeded && XMLString::equals(msgDomain, XMLUni::fgXMLErrDomain);
    m_nRefusal = expansionLimit ? XML_TOO_MANY_EXPANSIONS : XML_NOT_WELL_FORMED;
    m_fatalError.m_strText = expansionLimit ? kTooManyExpansionsText : (errorText ? errorText : u"");
    if (systemId && *systemId && m_strDocumentId != systemId) {
        m_fatalError.m_strText += u" (in " + LeafNameOf(systemId) + u")";
    }
    m_fatalError.m_nLine = static_cast<unsigned>(lineNum);
    m_fatalError.m_nColumn = static_cast<unsigned>(colNum);
}
