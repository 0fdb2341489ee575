#pragma once

#include <string>
#include <vector>

#include <xercesc/dom/DOMNode.hpp>

// References to general entities that no declaration read defines: in a document whose DTD was
// (in part) skipped the XML rules allow them, and the model keeps each one where it stands in
// the content, as an entity reference node without children, so it is written back as it was.
//
// The parser reports such a reference before it knows whether it stood in content or in an
// attribute value of the start tag it is reading: Note() holds it until the next event tells.
// A reference in an attribute value stays in the value as its text ("&name;"), where the file's
// own start tag shows it (model/layout/taglayoutreader.h); a save writes the value as the file did while
// nobody edits it. Where the tag does not tell, the load is refused instead of losing it.
class TUnreadEntityRefs {
public:
    void Reset() { m_vecPending.clear(); }
    void Note(const XMLCh* name) { m_vecPending.emplace_back(name ? name : u""); }
    bool HasPending() const { return !m_vecPending.empty(); }
    const std::vector<std::u16string>& Pending() const { return m_vecPending; }

    // The references held stood in content: appends them to parent and answers the last one
    // appended (the parser's new current node), or current when none was held.
    XERCES_CPP_NAMESPACE::DOMNode* PlaceInContent(XERCES_CPP_NAMESPACE::DOMNode* parent,
                                                  XERCES_CPP_NAMESPACE::DOMNode* current);

private:
    std::vector<std::u16string> m_vecPending;
};
