/*
 * Sets up a loaded document in a tree control, without the rest of the editor, so that filling,
 * editing and writing back can be run on their own. Load parses into the model, then Fill walks
 * the model from its root into tree items. The scattered edits change tree items and bindings but
 * not the model, which WriteBack then brings in line. The fill walk and the write-back share the
 * tree's bindings, so the calls go in that order.
 */
#include "opendocument.h"

#include <algorithm>
#include <vector>

#include "view/treefillwalk.h"
#include "view/treewriteback.h"
#include "view/velquinview.h"

bool TOpenDocument::Open(const std::filesystem::path& path) {
    if (!Load(path)) {
        return false;
    }
    Fill();
    return true;
}

bool TOpenDocument::Load(const std::filesystem::path& path) {
    // The parent window comes first because the tree is created as its child.
    if (!parent.CreateEx(0, CRect(0, 0, 500, 400), nullptr, 1) ||
        !tree.Create(CTVelquinView::kTreeStyle, CRect(0, 0, 500, 400), &parent, 1234)) {
        return false;
    }
    TXMLNode root;
    // The root is fetched only to prove there is one; Fill gets its own handle.
    return parser.LoadFile(path.u16string().c_str()) == XML_OK && parser.GetRoot(&root) == XML_OK;
}

void TOpenDocument::Fill() {
    TXMLNode root;
    if (parser.GetRoot(&root) == XML_OK) {
        TTreeFillWalk(parser, tree, bindings).AddElement(root, nullptr);
    }
}

TOpenDocument::~TOpenDocument() {
    tree.DestroyWindow();
    parent.DestroyWindow();
}

bool TOpenDocument::WriteBack() { return TTreeWriteBack(tree, bindings).WriteTree(parser); }

namespace {

constexpr int kEdits = 1000;

struct TEditTargets {
    std::vector<HTREEITEM> elements;    // element items below the document element
    std::vector<HTREEITEM> leaves;      // element items without child element items
    std::vector<HTREEITEM> attributes;  // attribute items
};

// Relies on the filled layout: an element item's first child groups its attributes and the next
// sibling groups its child elements. The walk keeps its own stack, so deep documents need no
// recursion. The document element is left out of elements and leaves, though its attributes are
// collected.
TEditTargets CollectTargets(const CTreeCtrl& tree) {
    TEditTargets targets;
    std::vector<HTREEITEM> pending{tree.GetRootItem()};
    while (!pending.empty()) {
        const HTREEITEM hElement = pending.back();
        pending.pop_back();
        const HTREEITEM hAttributes = tree.GetChildItem(hElement);
        const HTREEITEM hChildren = hAttributes ? tree.GetNextSiblingItem(hAttributes) : nullptr;
        for (HTREEITEM h = hAttributes ? tree.GetChildItem(hAttributes) : nullptr; h; h = tree.GetNextSiblingItem(h)) {
            targets.attributes.push_back(h);
        }
        const HTREEITEM hFirstChild = hChildren ? tree.GetChildItem(hChildren) : nullptr;
        if (hElement != tree.GetRootItem()) {
            targets.elements.push_back(hElement);
            if (!hFirstChild) targets.leaves.push_back(hElement);
        }
        for (HTREEITEM h = hFirstChild; h; h = tree.GetNextSiblingItem(h)) pending.push_back(h);
    }
    return targets;
}

// count items spread evenly over items, starting at offset within each stride.
std::vector<HTREEITEM> Spread(const std::vector<HTREEITEM>& items, int count, std::size_t offset) {
    std::vector<HTREEITEM> picked;
    // With 1,000 items and a count of 200 the stride is 5, so offset 1 picks 1, 6, 11 up to 996.
    // With fewer items than count the stride is 1 and all are taken.
    const std::size_t stride = std::max<std::size_t>(1, items.size() / static_cast<std::size_t>(count));
    for (std::size_t i = offset % stride; i < items.size() && picked.size() < static_cast<std::size_t>(count);
         i += stride) {
        picked.push_back(items[i]);
    }
    return picked;
}

}  // namespace

void TOpenDocument::ApplyScatteredEdits() {
    // Collected before any edit, so inserted elements are never picked.
    const TEditTargets targets = CollectTargets(tree);
    const int perKind = kEdits / 5;
    for (const HTREEITEM h : Spread(targets.elements, perKind, 1)) {
        tree.SetItemText(h, u"renamed");
    }
    for (const HTREEITEM h : Spread(targets.attributes, perKind, 0)) {
        tree.SetItemText(h, u"changed=value");
    }
    for (const HTREEITEM h : Spread(targets.elements, perKind, 2)) {
        const HTREEITEM hParentGroup = tree.GetParentItem(h);
        const HTREEITEM hNew = tree.InsertItem(u"inserted=text", hParentGroup, h);
        // The two groups go in this order, the layout CollectTargets reads.
        tree.InsertItem(u"Attributes", hNew, TVI_LAST);
        tree.InsertItem(u"Child Nodes ...", hNew, TVI_LAST);
    }
    // Moves take even leaves, deletions odd ones, so no edit touches another's items.
    const std::vector<HTREEITEM> leaves = Spread(targets.leaves, 2 * perKind, 0);
    for (std::size_t i = 0; i + 1 < leaves.size(); i += 2) {
        const HTREEITEM hSource = leaves[i];
        // Pairs from both ends: of 400 leaves, 0 moves behind 399 and 2 behind 397. Those odd
        // targets must still exist, so deletions wait for the next loop.
        const HTREEITEM hTarget = leaves[leaves.size() - 1 - i];
        const HTREEITEM hCopy = tree.CopySubtree(hSource, tree.GetParentItem(hTarget), hTarget);
        if (hCopy) {
            // The binding passes to the copy before the source's is dropped and its item deleted.
            bindings.Copy(hSource, hCopy);
            bindings.Forget(hSource);
            tree.DeleteItem(hSource);
        }
    }
    for (std::size_t i = 1; i < leaves.size(); i += 2) {
        if (tree.IsItemInTree(leaves[i])) tree.DeleteItem(leaves[i]);
    }
}
