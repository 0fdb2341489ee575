// What a person sees of a tree besides its labels: which items are expanded, which item is the
// caret and which one stands at the top of the view. It is kept by place and label, so that it
// can be laid again over a tree filled anew from a document that changed meanwhile: each item is
// found by the labels of its ancestors and its own, and by which of the siblings with its label
// it is; what cannot be found any more is left out.
//
// Costs: capturing walks the expanded items and their children only; laying an item again costs
// a walk over the sibling lists on its path.
#pragma once

#include "platform/treeview/treetypes.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class CTreeCtrl;

// The way from the top level to one item: for each level, a label and which of the siblings with
// that label (0 for the first).
using TItemPath = std::vector<std::pair<std::u16string, unsigned>>;

struct TTreeShape {
    std::vector<TItemPath> vecExpanded;  // parents before their children
    std::optional<TItemPath> caret;
    std::optional<TItemPath> firstVisible;
};

TTreeShape CaptureTreeShape(const CTreeCtrl& tree);
// Expands the items found again, then makes the caret current and scrolls the first visible item
// back to the top.
void RestoreTreeShape(CTreeCtrl& tree, const TTreeShape& shape);
