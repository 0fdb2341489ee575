// A short text picture of a tree control for comparisons in tests: one line per item in tree order
// (collapsed branches included), two spaces of indent per level, the label, and in brackets the
// caret mark and the state bits that are set, e.g.
//   Root [expanded]
//     Child [caret selected]
#pragma once

#include "platform/treeview/treectrl.h"

#include <string>

std::string DumpTree(const CTreeCtrl& tree);
// The same for the subtree of hItem alone, its depth counted from hItem.
std::string DumpSubtree(const CTreeCtrl& tree, HTREEITEM hItem);
