// What an item of the XML tree stands for, decided by its place and label exactly as the
// write-back reads the tree: the first top-level item is the document element; an element item's
// first child labelled "Attributes" is its attribute group and the next one, labelled
// "Child Nodes ...", its child group; items under an attribute group are attributes; items under a
// child group are elements, or text when labelled "#text=...". Everything else (a second top-level
// item, further children of an element, anything under an attribute or a text item) is never
// written. The editing rules use this to keep every item of the tree writable.
#pragma once

#include "platform/treeview/treetypes.h"

class CTreeCtrl;

enum class EItemRole {
    Element,         // the document element, or an element under a child group
    Text,            // "#text=..." under a child group: its element's text
    AttributeGroup,  // "Attributes", first child of an element item
    ChildGroup,      // "Child Nodes ...", second child of an element item
    Attribute,       // under an attribute group
    Unwritten,       // an item the write-back does not read
};

// The role of hItem in tree; Unwritten for a null item.
EItemRole ClassifyItem(const CTreeCtrl& tree, HTREEITEM hItem);

// The role of the items under hParent: Attribute under an attribute group, Element under a child
// group (a text item when its label says so), Element for the top level (null or TVI_ROOT) while
// the tree is empty, Unwritten otherwise.
EItemRole RoleOfChildrenOf(const CTreeCtrl& tree, HTREEITEM hParent);

// True when an item of this role may stand under a parent whose children have childRole:
// attributes among attributes, elements and text items among elements.
bool FitsAmong(EItemRole role, EItemRole childRole);
