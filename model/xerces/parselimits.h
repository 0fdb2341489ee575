#pragma once

#include <xercesc/framework/XMLAttr.hpp>
#include <xercesc/util/RefVectorOf.hpp>

// The limits that keep a hostile document from crashing or exhausting the editor, counted from
// the events of a parse; a parse that breaks one is stopped with TLoadRefusal:
// - elements nesting deeper than kMaxElementDepth (XML_TOO_DEEP), found before the deep part is
//   built;
// - more than kMaxExpandedCharacters characters of text added by entity expansions, or attribute
//   values longer in all than the input plus kMaxExpandedCharacters (XML_TOO_MANY_EXPANSIONS).
// The count of expansions itself is the library's security manager's (kMaxEntityExpansions).
class TParseLimits {
public:
    // For a new parse of an input of that many bytes.
    void Reset(unsigned long long inputBytes);

    // An element begins (before its attributes are looked at) and ends.
    void EnterElement();
    void LeaveElement() { --m_nElementDepth; }
    // The element's attribute values; only entity expansion can make them longer than the input.
    void CountAttributes(const XERCES_CPP_NAMESPACE::RefVectorOf<XERCES_CPP_NAMESPACE::XMLAttr>& attrList,
                         XMLSize_t attrCount);
    // The DTD declares an entity (a parameter entity when isPE).
    void NoteEntityDecl(bool isPE) { m_bDeclaresEntities = m_bDeclaresEntities || !isPE; }
    void EnterEntity() { ++m_nEntityDepth; }
    void LeaveEntity() { --m_nEntityDepth; }
    // Entity references being read now.
    unsigned EntityDepth() const { return m_nEntityDepth; }
    // Text of that length in the content; counted when an entity reference brings it.
    void CountCharacters(XMLSize_t length);

private:
    unsigned m_nElementDepth = 0;
    unsigned m_nEntityDepth = 0;
    unsigned long long m_nExpandedCharacters = 0;
    unsigned long long m_nAttributeCharacters = 0;
    unsigned long long m_nInputBytes = 0;
    // Set once the DTD declares a general entity; before that no attribute can be expanded.
    bool m_bDeclaresEntities = false;
};

// The reason given when the security manager stops a parse at kMaxEntityExpansions.
inline constexpr char16_t kTooManyExpansionsText[] = u"more than 100,000 entity expansions";
