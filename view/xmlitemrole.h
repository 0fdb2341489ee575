// What an item of the XML tree stands for, decided by its place and label exactly as the
// write-back reads the tree: the first top-level item is the document element; an element item's
// first child labelled "Attributes" is its attribute group and the next one, labelled
// "Child Nodes ...", its child group; items under an attribute group are attributes; items under a
// child group are elements, or text when labelled "#text=..." (and, while the tree shows every
// kind of node, comments, CDATA sections and processing instructions by their labels, which also
// stand at the top level around the document element). Everything else (a second top-level
// item, further children of an element, anything under an attribute or a text item) is never
// written. The editing rules use this to keep every item of the tree writable.
#pragma once

#include "platform/treeview/treetypes.h"

#include <string_view>

class CTreeCtrl;

enum class EItemRole {
    Element,         // the document element, or an element under a child group
    Text,            // "#text=..." under a child group: its element's text, or a text node
    CData,           // "#cdata=..." under a child group: a CDATA section
    Comment,         // "#comment=..." under a child group or at the top level: a comment
    Instruction,     // "?target=data" under a child group or at the top level: a processing instruction
    AttributeGroup,  // "Attributes", first child of an element item
    ChildGroup,      // "Child Nodes ...", second child of an element item
    Attribute,       // under an attribute group
    Unwritten,       // an item the write-back does not read
};

// The document element's item: the first top-level item that is not a comment or processing
// instruction item; null for an empty tree.
HTREEITEM DocumentElementItem(const CTreeCtrl& tree);

// True for the roles of the items that stand for comments, processing instructions, CDATA
// sections and text.
bool IsNodeRole(EItemRole role);
// The role of a node item's label, or Unwritten for any other label.
EItemRole NodeRoleOfLabel(std::u16string_view label);
// True when an item of this role may stand at the top level beside the document element.
bool FitsAtTopLevel(EItemRole role);

// The role of hItem in tree; Unwritten for a null item.
EItemRole ClassifyItem(const CTreeCtrl& tree, HTREEITEM hItem);

// The role of the items under hParent: Attribute under an attribute group, Element under a child
// group (a text item when its label says so), Element for the top level (null or TVI_ROOT) while
// the tree is empty, Unwritten otherwise.
EItemRole RoleOfChildrenOf(const CTreeCtrl& tree, HTREEITEM hParent);

// True when an item of this role may stand under a parent whose children have childRole:
// attributes among attributes, elements and text items among elements.
bool FitsAmong(EItemRole role, EItemRole childRole);

// The group-item scheme: an element item's first child is its attribute group, labelled
// "Attributes", and its second child its child group, labelled "Child Nodes ...".
// The attribute group of hElement: its first child when labelled "Attributes"; null otherwise.
HTREEITEM AttributeGroupOf(const CTreeCtrl& tree, HTREEITEM hElement);
// The child group of hElement: its second child when labelled "Child Nodes ..." (whatever the first
// one is); null otherwise.
HTREEITEM ChildGroupOf(const CTreeCtrl& tree, HTREEITEM hElement);
// Gives hElement, a new element item without children, its two group items; answers the child
// group (null when the tree refused an item).
HTREEITEM InsertElementGroups(CTreeCtrl& tree, HTREEITEM hElement);
// True for the labels of the two group items.
bool IsGroupLabel(std::u16string_view label);
