/*
 * Follows a path of child indices down the tree's items, one group at a time, and then looks for
 * an attribute by name. Each step that fails falls back to the last element item reached.
 */
#include "view/problemitem.h"

#include "platform/treeview/treectrl.h"
#include "view/xmlitemrole.h"
#include "view/xmllabels.h"

namespace {

// The element item at index among the element items of hGroup, or null.
HTREEITEM ElementChild(const CTreeCtrl& tree, HTREEITEM hGroup, std::uint32_t index) {
    for (HTREEITEM hChild = tree.GetChildItem(hGroup); hChild; hChild = tree.GetNextSiblingItem(hChild)) {
        if (ClassifyItem(tree, hChild) != EItemRole::Element) {
            continue;
        }
        // The index drops only at element items. With the children text, element, element and
        // index 1, the first element lowers it to 0 and the second is answered.
        if (index-- == 0) {
            return hChild;
        }
    }
    return nullptr;
}

HTREEITEM AttributeItem(const CTreeCtrl& tree, HTREEITEM hElement, std::u16string_view name) {
    const HTREEITEM hGroup = AttributeGroupOf(tree, hElement);
    for (HTREEITEM hChild = hGroup ? tree.GetChildItem(hGroup) : nullptr; hChild;
         hChild = tree.GetNextSiblingItem(hChild)) {
        if (SplitLabel(tree.GetItemTextView(hChild)).name == name) {
            return hChild;
        }
    }
    return nullptr;
}

}  // namespace

HTREEITEM FindProblemItem(const CTreeCtrl& tree, const std::vector<std::uint32_t>& elementPath,
                          std::u16string_view attribute) {
    HTREEITEM hElement = tree.GetRootItem();
    for (const std::uint32_t index : elementPath) {
        if (!hElement) {
            break;
        }
        const HTREEITEM hGroup = ChildGroupOf(tree, hElement);
        const HTREEITEM hChild = hGroup ? ElementChild(tree, hGroup, index) : nullptr;
        if (!hChild) {
            // The attribute is not looked for here: it belongs to an element further down the
            // path, and this one might have another of the same name.
            return hElement;
        }
        hElement = hChild;
    }
    if (hElement && !attribute.empty()) {
        if (const HTREEITEM hAttribute = AttributeItem(tree, hElement, attribute)) {
            return hAttribute;
        }
    }
    return hElement;
}
