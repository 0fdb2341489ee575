/*
 * Works out what a tree item stands for from its position and label alone; no role is stored, so a
 * relabelled or moved item changes role at once. ClassifyItem finds the top-level ancestor, starts
 * from its role and lets RoleUnder derive one level at a time from the parent's role. The group
 * lookups and NodeRoleOfLabel supply the tests for each step, and RoleOfChildrenOf and FitsAmong
 * turn the result into answers about what may be placed where.
 */
#include "view/xmlitemrole.h"

#include "platform/treeview/treectrl.h"
#include "view/xmllabels.h"

#include <vector>

namespace {

// The role of hItem given the role of its parent.
EItemRole RoleUnder(const CTreeCtrl& tree, HTREEITEM hItem, HTREEITEM hParent, EItemRole parentRole) {
    switch (parentRole) {
        case EItemRole::Element:
            // Compares item handles, not just labels: a further child that is also labelled
            // "Attributes" is not the first child, so it stays Unwritten.
            if (hItem == AttributeGroupOf(tree, hParent)) {
                return EItemRole::AttributeGroup;
            }
            if (hItem == ChildGroupOf(tree, hParent)) {
                return EItemRole::ChildGroup;
            }
            return EItemRole::Unwritten;
        case EItemRole::AttributeGroup:
            return EItemRole::Attribute;
        case EItemRole::ChildGroup: {
            // Unwritten here means only that the label names no node, which under a child group
            // makes the item an element: "price=5" gives Element, "#cdata=5" gives CData.
            const EItemRole nodeRole = NodeRoleOfLabel(tree.GetItemTextView(hItem));
            return nodeRole == EItemRole::Unwritten ? EItemRole::Element : nodeRole;
        }
        // Attributes and node items have no written children, so everything below them is
        // Unwritten.
        default:
            return EItemRole::Unwritten;
    }
}

}  // namespace

EItemRole ClassifyItem(const CTreeCtrl& tree, HTREEITEM hItem) {
    if (!hItem) {
        return EItemRole::Unwritten;
    }
    // The chain from hItem up to its top-level ancestor, walked back down: no recursion, so any
    // depth of nesting is safe.
    std::vector<HTREEITEM> vecChain;
    for (HTREEITEM h = hItem; h; h = tree.GetParentItem(h)) {
        vecChain.push_back(h);
    }
    HTREEITEM hParent = vecChain.back();
    // Below a top-level item that is not the document element the role starts as Unwritten, and
    // the loop further down then never runs.
    EItemRole role = hParent == DocumentElementItem(tree) ? EItemRole::Element : EItemRole::Unwritten;
    // Only a top-level item itself can be a comment or instruction beside the document element;
    // items beneath one fall through and stay Unwritten.
    if (vecChain.size() == 1 && role == EItemRole::Unwritten) {
        const EItemRole nodeRole = NodeRoleOfLabel(tree.GetItemTextView(hItem));
        return FitsAtTopLevel(nodeRole) ? nodeRole : EItemRole::Unwritten;
    }
    // Starts one past the top-level item, whose role is already known. For an attribute of the
    // document element the role goes Element, AttributeGroup, Attribute. Unwritten ends the walk
    // because nothing below such an item can be written.
    for (auto it = vecChain.rbegin() + 1; it != vecChain.rend() && role != EItemRole::Unwritten; ++it) {
        role = RoleUnder(tree, *it, hParent, role);
        hParent = *it;
    }
    return role;
}

HTREEITEM DocumentElementItem(const CTreeCtrl& tree) {
    HTREEITEM hItem = tree.GetRootItem();
    // Only comment and instruction labels are skipped, so a first item labelled "#text=..." counts
    // as the document element.
    while (hItem && FitsAtTopLevel(NodeRoleOfLabel(tree.GetItemTextView(hItem)))) {
        hItem = tree.GetNextSiblingItem(hItem);
    }
    return hItem;
}

bool IsNodeRole(EItemRole role) {
    return role == EItemRole::Text || role == EItemRole::CData || role == EItemRole::Comment ||
           role == EItemRole::Instruction;
}

EItemRole NodeRoleOfLabel(std::u16string_view label) {
    const std::optional<TNodeLabel> node = ParseNodeLabel(label);
    if (!node) {
        return EItemRole::Unwritten;
    }
    switch (node->kind) {
        case EShownNodeKind::Text:
            return EItemRole::Text;
        case EShownNodeKind::CData:
            return EItemRole::CData;
        case EShownNodeKind::Comment:
            return EItemRole::Comment;
        case EShownNodeKind::ProcessingInstruction:
            return EItemRole::Instruction;
    }
    return EItemRole::Unwritten;
}

bool FitsAtTopLevel(EItemRole role) { return role == EItemRole::Comment || role == EItemRole::Instruction; }

EItemRole RoleOfChildrenOf(const CTreeCtrl& tree, HTREEITEM hParent) {
    if (!hParent || hParent == TVI_ROOT) {
        // An empty tree has room for a document element; once any top-level item exists the answer
        // is Unwritten.
        return tree.GetRootItem() ? EItemRole::Unwritten : EItemRole::Element;
    }
    switch (ClassifyItem(tree, hParent)) {
        case EItemRole::AttributeGroup:
            return EItemRole::Attribute;
        case EItemRole::ChildGroup:
            // Element stands for the whole child group here; FitsAmong widens it to the node
            // roles.
            return EItemRole::Element;
        default:
            return EItemRole::Unwritten;
    }
}

bool FitsAmong(EItemRole role, EItemRole childRole) {
    if (childRole == EItemRole::Attribute) {
        return role == EItemRole::Attribute;
    }
    if (childRole == EItemRole::Element) {
        return role == EItemRole::Element || IsNodeRole(role);
    }
    // Any other childRole means the parent takes no written children, so nothing fits.
    return false;
}

HTREEITEM AttributeGroupOf(const CTreeCtrl& tree, HTREEITEM hElement) {
    // The control answers the first top-level item for a null parent; here null means none.
    const HTREEITEM hFirst = hElement ? tree.GetChildItem(hElement) : nullptr;
    return hFirst && tree.GetItemTextView(hFirst) == g_szAttributesLabel ? hFirst : nullptr;
}

HTREEITEM ChildGroupOf(const CTreeCtrl& tree, HTREEITEM hElement) {
    const HTREEITEM hFirst = hElement ? tree.GetChildItem(hElement) : nullptr;
    // Found by position, so an item inserted before the child group would hide it and make
    // everything below it Unwritten.
    const HTREEITEM hSecond = hFirst ? tree.GetNextSiblingItem(hFirst) : nullptr;
    return hSecond && tree.GetItemTextView(hSecond) == g_szChildNodesLabel ? hSecond : nullptr;
}

HTREEITEM InsertElementGroups(CTreeCtrl& tree, HTREEITEM hElement) {
    // The order matters: AttributeGroupOf looks only at the first child and ChildGroupOf only at
    // the second. If the second insert fails, the attribute group stays in the tree although the
    // answer is null.
    if (!tree.InsertItem(g_szAttributesLabel, hElement, TVI_LAST)) {
        return nullptr;
    }
    return tree.InsertItem(g_szChildNodesLabel, hElement, TVI_LAST);
}

bool IsGroupLabel(std::u16string_view label) { return label == g_szAttributesLabel || label == g_szChildNodesLabel; }
