#pragma once

#include <string>
#include <string_view>

#include <xercesc/dom/DOMNode.hpp>

// How the model sees the text among an element's children.

// The joined values of node's direct children of the given kind (its character data: text nodes,
// CDATA sections and the text of entity references, or every child), skipping empty ones and,
// for character data beside child elements, white space only (their indentation): a pointer into the DOM when
// one child has text, into scratch when several have, null when none has.
const XMLCh* JoinedChildText(const XERCES_CPP_NAMESPACE::DOMNode* node, bool textNodesOnly, std::u16string& scratch);

// The character data of node's direct children without the text that is white space only: what
// its label shows once the indentation around child elements is taken away.
std::u16string ContentTextOf(const XERCES_CPP_NAMESPACE::DOMNode* node);

// True for text made only of XML white space (space, tab, carriage return, line feed), and for
// empty text.
bool IsXmlWhiteSpace(std::u16string_view text);

// True for a child that carries part of its element's content as the user reads it: text that is
// not white space only, a CDATA section, an entity reference.
bool IsContentNode(const XERCES_CPP_NAMESPACE::DOMNode* node);

// True for a child that belongs to the layout around the element that follows it: a comment, a
// processing instruction, white space.
bool IsLayoutNode(const XERCES_CPP_NAMESPACE::DOMNode* node);
