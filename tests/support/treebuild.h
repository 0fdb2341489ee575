// Trees for tests written as indented text, and items found by their labels.
#pragma once

#include "platform/treeview/treectrl.h"

#include <string>

// Builds a tree from lines of labels, two spaces of indent per level; blank lines are skipped.
// Fails the test on a line indented deeper than one level below the line before.
void BuildTree(CTreeCtrl& tree, const std::string& text);

// The first item in tree order with this label, or null.
HTREEITEM FindItem(const CTreeCtrl& tree, const std::string& label);

// The first item in tree order, among hFirst, its siblings after it and their descendants, with
// this label, or null.
HTREEITEM FindItemFrom(const CTreeCtrl& tree, HTREEITEM hFirst, const std::string& label);

// Expands every item.
void ExpandAll(CTreeCtrl& tree);
