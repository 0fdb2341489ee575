/*
 * Three checks on element and attribute names: a quick screen for a few refused characters,
 * Xerces' full name rules for either XML version, and the pattern of namespace declarations.
 */
#include "model/xmlnames.h"

#include <string_view>

#include <xercesc/util/XMLChar.hpp>

bool IsValidName(const XMLCh* name) {
    if (!name || !*name) {
        return false;
    }
    constexpr std::u16string_view kRefused = u"\b\t\n\r #,";
    return std::u16string_view(name).find_first_of(kRefused) == std::u16string_view::npos;
}

bool IsXmlName(std::u16string_view name, bool xml11) {
    if (name.empty()) {
        return false;
    }
    return xml11 ? XERCES_CPP_NAMESPACE::XMLChar1_1::isValidName(name.data(), name.size())
                 : XERCES_CPP_NAMESPACE::XMLChar1_0::isValidName(name.data(), name.size());
}

// The colon belongs to the prefix tested, so "xmlnsfoo" is not taken for a declaration.
bool IsNamespaceDeclaration(std::u16string_view name) { return name == u"xmlns" || name.starts_with(u"xmlns:"); }
