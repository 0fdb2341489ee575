/*
 * Capturing turns item handles into paths by climbing from each item to the top level, and
 * restoring walks the same steps down again to find a handle in the tree as it is now. Expansion
 * is restored before the scroll position and the caret, since opening a branch later would move
 * the rows below it. No handle is kept in between, so the tree may be emptied and refilled.
 */
#include "view/treeshape.h"

#include "platform/treeview/treectrl.h"

#include <algorithm>

namespace {

TItemPath PathOf(const CTreeCtrl& tree, HTREEITEM hItem) {
    TItemPath path;
    for (HTREEITEM h = hItem; h; h = tree.GetParentItem(h)) {
        TPathStep step{std::u16string(tree.GetItemTextView(h))};
        // Among siblings a, b, a the last one gets nIndex 2 and nSameLabelBefore 1.
        for (HTREEITEM hBefore = tree.GetPrevSiblingItem(h); hBefore; hBefore = tree.GetPrevSiblingItem(hBefore)) {
            ++step.nIndex;
            step.nSameLabelBefore += tree.GetItemTextView(hBefore) == step.label ? 1 : 0;
        }
        path.push_back(std::move(step));
    }
    std::reverse(path.begin(), path.end());
    return path;
}

HTREEITEM FindStep(const CTreeCtrl& tree, HTREEITEM hParent, const TPathStep& step) {
    HTREEITEM hAtIndex = nullptr;
    unsigned nIndex = 0;
    unsigned nSameLabel = 0;
    for (HTREEITEM h = tree.GetChildItem(hParent); h; h = tree.GetNextSiblingItem(h), ++nIndex) {
        // The count goes up only on an equal label, as the second test is skipped otherwise. With
        // nSameLabelBefore 1 the first match is passed over and the second returned.
        if (tree.GetItemTextView(h) == step.label && nSameLabel++ == step.nSameLabelBefore) return h;
        if (nIndex == step.nIndex) hAtIndex = h;
    }
    // Too few siblings with that label: the one at the old place stands in, or null if the list is
    // now shorter.
    return hAtIndex;
}

HTREEITEM FindByPath(const CTreeCtrl& tree, const TItemPath& path) {
    HTREEITEM hItem = nullptr;
    for (const TPathStep& step : path) {
        // A null parent stands for the top level, so the first step is sought among the top-level
        // items.
        hItem = FindStep(tree, hItem, step);
        if (!hItem) return nullptr;
    }
    return hItem;
}

void CaptureExpanded(const CTreeCtrl& tree, HTREEITEM hParent, std::vector<TItemPath>& vecExpanded) {
    // An explicit stack: a deep tree cannot exhaust the call stack.
    std::vector<HTREEITEM> vecPending{hParent};
    while (!vecPending.empty()) {
        const HTREEITEM hList = vecPending.back();
        vecPending.pop_back();
        std::vector<HTREEITEM> vecChildren;
        for (HTREEITEM h = tree.GetChildItem(hList); h; h = tree.GetNextSiblingItem(h)) {
            // Only expanded items are followed, so an expanded item below a collapsed one is not
            // recorded.
            if (tree.GetItemState(h, TVIS_EXPANDED) & TVIS_EXPANDED) vecChildren.push_back(h);
        }
        for (HTREEITEM h : vecChildren) vecExpanded.push_back(PathOf(tree, h));
        // Pushed in reverse, so that the first child is taken from the back first.
        vecPending.insert(vecPending.end(), vecChildren.rbegin(), vecChildren.rend());
    }
}

std::optional<TItemPath> OptionalPath(const CTreeCtrl& tree, HTREEITEM hItem) {
    return hItem ? std::optional<TItemPath>(PathOf(tree, hItem)) : std::nullopt;
}

}  // namespace

TTreeShape CaptureTreeShape(const CTreeCtrl& tree) {
    TTreeShape shape;
    CaptureExpanded(tree, nullptr, shape.vecExpanded);
    // Parents before children: a shorter path never follows a longer one of its own subtree.
    std::stable_sort(shape.vecExpanded.begin(), shape.vecExpanded.end(),
                     [](const TItemPath& a, const TItemPath& b) { return a.size() < b.size(); });
    shape.caret = OptionalPath(tree, tree.GetSelectedItem());
    shape.firstVisible = OptionalPath(tree, tree.GetFirstVisibleItem());
    return shape;
}

void RestoreTreeShape(CTreeCtrl& tree, const TTreeShape& shape) {
    for (const TItemPath& path : shape.vecExpanded) {
        if (const HTREEITEM hItem = FindByPath(tree, path)) tree.Expand(hItem, TVE_EXPAND);
    }
    if (shape.firstVisible) {
        if (const HTREEITEM hTop = FindByPath(tree, *shape.firstVisible)) tree.SelectSetFirstVisible(hTop);
    }
    if (shape.caret) {
        if (const HTREEITEM hCaret = FindByPath(tree, *shape.caret)) tree.SelectItem(hCaret);
    }
}
