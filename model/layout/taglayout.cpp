/*
 * Looks up how the tag wrote an attribute, and supplies the white space for one it did not write.
 */
#include "model/layout/taglayout.h"

#include <xercesc/util/XMLString.hpp>

XERCES_CPP_NAMESPACE_USE

const TTagLayout::TAttributeForm* TTagLayout::FormOf(const XMLCh* name) const {
    for (const TAttributeForm& form : attributes) {
        if (form.name == name || XMLString::equals(form.name, name)) {
            return &form;
        }
    }
    return nullptr;
}

std::u16string_view TTagLayout::NewSeparator() const {
    if (attributes.empty()) {
        return u" ";
    }
    // A view into the last form's string, valid until attributes changes.
    return attributes.back().before;
}
