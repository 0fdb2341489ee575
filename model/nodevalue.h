#pragma once

#include <string>
#include <string_view>

#include "model/xmlnode.h"

// The whole value that a tree label shows of an element or of one of its attributes, read from
// the element a tree item is bound to (for values too long to stand whole in a label). The value
// is what an elements-only parser's handle holds: the joined text of the node's own text
// children. False, with value left empty, for a null element or a missing attribute.
bool ReadElementValue(const xercesc_3_2::DOMNode* element, std::u16string& value);
bool ReadAttributeValue(const xercesc_3_2::DOMNode* element, std::u16string_view name, std::u16string& value);
