#pragma once

#include <string_view>

#include <xercesc/util/XercesDefs.hpp>

// The model's own check of element and attribute names before they reach the DOM: false for a
// null or empty string and for a string holding a backspace, tab, line feed, carriage return,
// space, '#' or ','. Other strings pass; the DOM refuses those that are not XML names.
bool IsValidName(const XMLCh* name);

// True when name is an XML name under the rules of XML 1.0, or of XML 1.1 when xml11 is set.
bool IsXmlName(std::u16string_view name, bool xml11);

// True for the name of an attribute that declares a namespace ("xmlns", "xmlns:p").
bool IsNamespaceDeclaration(std::u16string_view name);
