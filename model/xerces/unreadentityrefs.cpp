/*
 * Appends the held names to the parent in the order noted, then empties the list even without a
 * parent, so none reaches a later call.
 */
#include "model/xerces/unreadentityrefs.h"

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMEntityReference.hpp>

XERCES_CPP_NAMESPACE_USE

DOMNode* TUnreadEntityRefs::PlaceInContent(DOMNode* parent, DOMNode* current) {
    DOMDocument* document = parent ? parent->getOwnerDocument() : nullptr;
    if (document) {
        for (const std::u16string& name : m_vecPending) {
            current = parent->appendChild(document->createEntityReference(name.c_str()));
        }
    }
    m_vecPending.clear();
    return current;
}
