/*
 * Keeps running totals for one parse and throws TLoadRefusal from within the parse event that
 * breaks a bound, so Reset must come before each parse.
 */
#include "model/xerces/parselimits.h"

#include <xercesc/util/XMLString.hpp>

#include "model/xerces/loadrefusal.h"
#include "model/xmlresult.h"

XERCES_CPP_NAMESPACE_USE

namespace {

constexpr const char16_t* kTooDeep = u"nesting deeper than 4,096 levels";

}  // namespace

void TParseLimits::Reset(unsigned long long inputBytes) {
    *this = {};
    // Must follow the assignment above, which also sets the input size back to 0.
    m_nInputBytes = inputBytes;
}

void TParseLimits::EnterElement() {
    // Tested before counting: the element that reaches the limit passes, the next one throws.
    if (m_nElementDepth >= kMaxElementDepth) {
        throw TLoadRefusal{XML_TOO_DEEP, kTooDeep};
    }
    ++m_nElementDepth;
}

void TParseLimits::CountAttributes(const RefVectorOf<XMLAttr>& attrList, XMLSize_t attrCount) {
    if (!m_bDeclaresEntities) {
        return;
    }
    for (XMLSize_t i = 0; i < attrCount; ++i) {
        m_nAttributeCharacters += XMLString::stringLen(attrList.elementAt(i)->getValue());
    }
    // The total runs over the whole document's start tags, not one element's.
    if (m_nAttributeCharacters > m_nInputBytes + kMaxExpandedCharacters) {
        throw TLoadRefusal{XML_TOO_MANY_EXPANSIONS, kTooMuchExpandedText};
    }
}

void TParseLimits::CountCharacters(XMLSize_t length) {
    if (m_nEntityDepth == 0) {
        return;
    }
    // Text within nested references counts once, whatever the depth.
    m_nExpandedCharacters += length;
    if (m_nExpandedCharacters > kMaxExpandedCharacters) {
        throw TLoadRefusal{XML_TOO_MANY_EXPANSIONS, kTooMuchExpandedText};
    }
}
