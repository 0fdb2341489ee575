/*
 * Turns indented text into tree items by keeping the chain of parents of the current line, and
 * searches or expands the result in tree order.
 */
#include "tests/support/treebuild.h"

#include "tests/support/utf8.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

void BuildTree(CTreeCtrl& tree, const std::string& text) {
    std::vector<HTREEITEM> vecParents;  // the last item made at each depth
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t nFirst = line.find_first_not_of(' ');
        if (nFirst == std::string::npos) continue;
        const std::size_t nDepth = nFirst / 2;
        // A failed assertion leaves only this function, so the caller goes on with the items made
        // so far.
        ASSERT_LE(nDepth, vecParents.size()) << line;
        // Cuts the chain back to this line's parent. For "A", "  B", "C" it holds A and B when C
        // comes, shrinks to nothing, and C goes under the root.
        vecParents.resize(nDepth);
        const std::u16string label(line.begin() + static_cast<std::ptrdiff_t>(nFirst), line.end());
        const HTREEITEM h = tree.InsertItem(label, nDepth == 0 ? TVI_ROOT : vecParents.back());
        ASSERT_NE(h, nullptr);
        vecParents.push_back(h);
    }
}

HTREEITEM FindItemFrom(const CTreeCtrl& tree, HTREEITEM hFirst, const std::string& label) {
    for (HTREEITEM h = hFirst; h; h = tree.GetNextSiblingItem(h)) {
        if (Utf8ReplacingInvalid(tree.GetItemText(h)) == label) return h;
        // Descendants are searched before the next sibling, which gives tree order.
        if (const HTREEITEM hFound = FindItemFrom(tree, tree.GetChildItem(h), label)) return hFound;
    }
    return nullptr;
}

HTREEITEM FindItem(const CTreeCtrl& tree, const std::string& label) {
    return FindItemFrom(tree, tree.GetRootItem(), label);
}

void ExpandAll(CTreeCtrl& tree) {
    // The next visible item is looked up after expanding, so children just revealed are visited
    // too.
    for (HTREEITEM h = tree.GetRootItem(); h; h = tree.GetNextItem(h, TVGN_NEXTVISIBLE)) tree.Expand(h, TVE_EXPAND);
}
