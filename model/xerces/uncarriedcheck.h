#pragma once

#include <optional>
#include <string>

#include <xercesc/dom/DOMNode.hpp>

// Looks through a document before it is written for a name or text holding a character that the
// document's XML version cannot carry (base/xmlchars.h), in document order: element and
// attribute names and values, text, comments and processing instructions. Answers the message
// for the first one found, naming the item it is in ("element 'a': U+0001 cannot stand in an
// XML 1.0 name or text"), or nothing. The walk is iterative, so deep trees are safe.
std::optional<std::u16string> FindUncarriedCharacter(const XERCES_CPP_NAMESPACE::DOMNode* root, bool xml11);
