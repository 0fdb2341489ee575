// A pre-order walk over a subtree of a tree control, without recursion.
#pragma once

#include "platform/treeview/treetypes.h"

class CTreeCtrl;

// The item after hItem in pre-order within hTop's subtree (hTop included); null after the last.
HTREEITEM NextInSubtree(const CTreeCtrl& tree, HTREEITEM hItem, HTREEITEM hTop);
