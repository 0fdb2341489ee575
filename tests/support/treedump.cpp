/*
 * Prints a tree depth first, each item's line followed by those of its children, into one string
 * shared by the whole recursion.
 */
#include "tests/support/treedump.h"

#include "tests/support/utf8.h"

namespace {

struct StateName {
    UINT nBit;
    const char* pszName;
};

// The order here is the order of the marks in the dump, so changing it changes the texts tests
// compare with.
constexpr StateName kStateNames[] = {
    {TVIS_SELECTED, "selected"}, {TVIS_EXPANDED, "expanded"}, {TVIS_BOLD, "bold"},
    {TVIS_DROPHILITED, "drop"},  {TVIS_CUT, "cut"},
};

std::string Marks(const CTreeCtrl& tree, HTREEITEM hItem) {
    std::string marks;
    const auto add = [&marks](const char* pszName) {
        if (!marks.empty()) marks += ' ';
        marks += pszName;
    };
    // The caret is asked for apart from the state bits, so an item can show "selected" without
    // "caret".
    if (hItem == tree.GetSelectedItem()) add("caret");
    const UINT state = tree.GetItemState(hItem, 0xFFFF);
    for (const StateName& name : kStateNames) {
        if (state & name.nBit) add(name.pszName);
    }
    return marks.empty() ? marks : " [" + marks + "]";
}

void DumpLevel(const CTreeCtrl& tree, HTREEITEM hFirst, int nDepth, bool bSiblings, std::string& out) {
    // Without bSiblings the loop stops after hFirst. The recursion passes true, so a subtree dump
    // still lists all the children below its top item.
    for (HTREEITEM h = hFirst; h; h = bSiblings ? tree.GetNextSiblingItem(h) : nullptr) {
        out.append(static_cast<std::size_t>(nDepth) * 2, ' ');
        out += Utf8ReplacingInvalid(tree.GetItemText(h)) + Marks(tree, h) + '\n';
        DumpLevel(tree, tree.GetChildItem(h), nDepth + 1, true, out);
    }
}

}  // namespace

std::string DumpTree(const CTreeCtrl& tree) {
    std::string out;
    DumpLevel(tree, tree.GetRootItem(), 0, true, out);
    return out;
}

std::string DumpSubtree(const CTreeCtrl& tree, HTREEITEM hItem) {
    std::string out;
    if (hItem) DumpLevel(tree, hItem, 0, false, out);
    return out;
}
