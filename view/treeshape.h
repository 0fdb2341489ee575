// What a person sees of a tree besides its labels: which items are expanded, which item is the
// caret and which one stands at the top of the view. It is kept by label and place, so that it
// can be laid again over a tree filled anew from a document that changed meanwhile: at each level
// of an item's way down, the item is the sibling with its label (the first, second ... of that
// label, as it was), or else the sibling at its place (an item renamed since); what cannot be
// found any more is left out.
//
// Costs: capturing walks the expanded items and their children only; laying an item again costs
// a walk over the sibling lists on its path.
#pragma once

#include "platform/treeview/treetypes.h"

#include <optional>
#include <string>
#include <vector>

class CTreeCtrl;

// One level of the way from the top level to an item.
struct TPathStep {
    std::u16string label;
    unsigned nSameLabelBefore = 0;  // siblings before it with its label
    unsigned nIndex = 0;            // its place among its siblings
};
using TItemPath = std::vector<TPathStep>;

struct TTreeShape {
    std::vector<TItemPath> vecExpanded;  // parents before their children
    std::optional<TItemPath> caret;
    std::optional<TItemPath> firstVisible;
};

TTreeShape CaptureTreeShape(const CTreeCtrl& tree);
// Expands the items found again, then makes the caret current and scrolls the first visible item
// back to the top.
void RestoreTreeShape(CTreeCtrl& tree, const TTreeShape& shape);
