/*
 * Finds the next item from the tree's links alone, keeping no state between calls.
 */
#include "view/subtreewalk.h"

#include "platform/treeview/treectrl.h"

HTREEITEM NextInSubtree(const CTreeCtrl& tree, HTREEITEM hItem, HTREEITEM hTop) {
    if (const HTREEITEM hChild = tree.GetChildItem(hItem)) {
        return hChild;
    }
    // The climb stops at hTop before its sibling is read, which would lie outside the subtree.
    for (HTREEITEM h = hItem; h && h != hTop; h = tree.GetParentItem(h)) {
        if (const HTREEITEM hNext = tree.GetNextSiblingItem(h)) {
            return hNext;
        }
    }
    return nullptr;
}
