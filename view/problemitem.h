// The item of the XML tree a validation problem belongs to: the element item its element path
// leads to (the document element, then the n-th element item of each "Child Nodes ..." group,
// text items not counted), or the attribute item of that name in the element's "Attributes"
// group. Where the tree no longer has the whole path (it changed since the validation), the
// deepest item of it that is still there; null for an empty tree.
#pragma once

#include "platform/treeview/treetypes.h"

#include <cstdint>
#include <string_view>
#include <vector>

class CTreeCtrl;

HTREEITEM FindProblemItem(const CTreeCtrl& tree, const std::vector<std::uint32_t>& elementPath,
                          std::u16string_view attribute);
