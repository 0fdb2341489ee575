/*
 * Turns a result code into a fixed English phrase that a caller can build into a message. The
 * lookup is a single switch without state, and a number that matches no case gets a generic
 * phrase.
 */
#include "model/xmlresult.h"

// The answer is a string literal: it is never null, stays valid for the whole run and must not be
// freed.
const char16_t* XMLResultText(int code) {
    // Every code has a case, so that a code added without a text is reported by -Wswitch.
    switch (static_cast<TXMLResult>(code)) {
        // The switch has no default label on purpose of the warning: with one, -Wswitch would stay
        // silent about an enumerator that has no case.
        case XML_OK:
            return u"no error";
        case XML_NO_DOCUMENT:
            return u"there is no document";
        case XML_NO_ROOT:
            return u"the document has no root element";
        case XML_NOT_ATTACHED:
            return u"the node is not part of the document or cannot be placed there";
        case XML_NOT_ELEMENT:
            return u"the node is not an element or has no parent";
        case XML_INVALID_NAME:
            return u"the name is not a valid XML name";
        case XML_NO_IMPLEMENTATION:
            return u"the XML library is not available";
        case XML_NO_NEW_DOCUMENT:
            return u"a new document could not be created";
        case XML_CANNOT_OPEN_OUTPUT:
            return u"permission denied or the folder cannot be written";
        case XML_CANNOT_CREATE_ELEMENT:
            return u"the element could not be created";
        case XML_CANNOT_SET_ATTRIBUTE:
            return u"the attribute could not be set";
        case XML_CANNOT_REMOVE:
            return u"the node could not be removed";
        case XML_CANNOT_INSERT:
            return u"the node could not be inserted there";
        case XML_CANNOT_REPLACE:
            return u"the node could not be replaced";
        case XML_INVALID_ATTRIBUTE_NAME:
            return u"the attribute name is not a valid XML name";
        case XML_CANNOT_WRITE_VALUE:
            return u"the value could not be written";
        case XML_CANNOT_READ_INPUT:
            return u"the file cannot be read";
        case XML_NOT_WELL_FORMED:
            return u"the file is not well-formed XML";
        case XML_TOO_DEEP:
            return u"the elements are nested too deeply";
        case XML_TOO_MANY_EXPANSIONS:
            return u"the entities expand to too much text";
        // The enumerator stays reserved in TXMLResult, so it needs its case here although
        // operations no longer answer it.
        case XML_NETWORK_REFUSED:
            return u"the document refers to a resource on the network, which is not fetched";
        case XML_WRITE_FAILED:
            return u"writing the file failed; the old file is unchanged";
        case XML_NO_SERIALIZER:
            return u"the document could not be turned into text";
        case XML_UNREAD_ENTITY:
            return u"an attribute value refers to an entity declared only in a DTD that was not read";
        case XML_UNCARRIED_CHARACTER:
            return u"a name or text holds a character the document's XML version cannot carry";
        case XML_OUT_OF_MEMORY:
            return u"there is not enough memory";
    }
    // Reached for a number that is no code, such as 99 or -1. TXMLResult has int as its fixed
    // underlying type, so casting such a number is well defined and it simply matches no case.
    return u"an unknown error occurred";
}
