// The value of a DOM attribute, read without the DOM's own getValue where it can be: the text of
// its one text child when it has one (what nearly every attribute holds), which is far cheaper
// than getValue (which finds its node kinds by dynamic casts and may join several children into
// memory of the document's); else getValue's answer.
#pragma once

#include <xercesc/dom/DOMNode.hpp>

const XMLCh* DomAttributeValue(const xercesc::DOMNode& attribute);
