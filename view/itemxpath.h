// The absolute XPath of an item of the XML tree, as Edit > Copy XPath puts it on the clipboard
// and the results list shows it: "/fontconfig/match[2]/test[1]/@name". Each element below the
// document element carries its place among the elements of the same name under its parent; an
// attribute item gives "@name" after its element, a text item "text()", a group item its
// element's path. Names stand as the labels write them, prefixes included; an element without a
// prefix that lies in the scope of a default namespace (an "xmlns" attribute item above it or on
// it) takes the default-namespace prefix when one is given, so that a search with that prefix
// finds it again. Costs: one walk up from the item, and along the siblings before each element.
#pragma once

#include "platform/treeview/treetypes.h"

#include <string>
#include <string_view>

class CTreeCtrl;

// The item's path; empty for an item that the document does not hold (see view/xmlitemrole.h).
std::u16string ItemXPath(const CTreeCtrl& tree, HTREEITEM hItem, std::u16string_view defaultPrefix);
