// The items the fill makes of one element: an element item labelled "name" or "name=value", with
// an "Attributes" group item holding one "name=value" item per attribute and a "Child Nodes ..."
// group item for the child elements' items. Items carry their label only; each element item is
// bound to its element in the given bindings, so that a save keeps what the labels do not show.
// The walk over the document's elements is TTreeFillWalk's.
#pragma once

#include "model/shownnodes.h"
#include "platform/treeview/treetypes.h"

#include <climits>
#include <string>
#include <vector>

class CTreeCtrl;
class TElementBindings;
class TXMLNode;
class TXMLParser;

class TTreeFill {
public:
    TTreeFill(TXMLParser& parser, CTreeCtrl& tree, TElementBindings& bindings)
        : m_parser(parser), m_tree(tree), m_bindings(bindings) {}

    // Every kind of node gets an item: each child group holds the element's comments, processing
    // instructions, CDATA sections and text with more than white space (model/shownnodes.h) in
    // document order among its child elements, each item bound to its node.
    void SetAllNodes(bool bAllNodes) { m_bAllNodes = bAllNodes; }
    bool AllNodes() const { return m_bAllNodes; }
    // With AllNodes(): adds an item for each of nodes at the end of hParent's children (null: the
    // top level).
    void InsertNodeItems(const std::vector<TShownNode>& nodes, HTREEITEM hParent);
    // After the element node at hGroup's level (node, the walk's handle of that level): moves the
    // handle to the next sibling element, or, when there is none, adds the node items after the
    // last one (with AllNodes()) and answers false.
    bool NextSibling(TXMLNode& node, HTREEITEM hGroup);

    // Inserts the element item with its two group items and its attribute items among hParent's
    // children (null: the top level) after hInsertAfter; answers the child group item.
    HTREEITEM InsertElementItems(TXMLNode& element, HTREEITEM hParent, HTREEITEM hInsertAfter = TVI_LAST);
    // The same without the attribute items, which the caller adds (InsertAttributeItems); the
    // walk does so, a slice at a time, for an element of very many attributes.
    HTREEITEM InsertElementItemsWithoutAttributes(TXMLNode& element, HTREEITEM hParent,
                                                  HTREEITEM hInsertAfter = TVI_LAST);
    // Adds the element's attribute items from index first on, at most nCount of them, at the end
    // of hAttributes; answers the index after the last one added (the count when all are in).
    unsigned InsertAttributeItems(TXMLNode& element, HTREEITEM hAttributes, unsigned first = 0,
                                  unsigned nCount = UINT_MAX);

private:
    HTREEITEM InsertLabel(HTREEITEM hParent, const char16_t* pszLabel, HTREEITEM hInsertAfter = TVI_LAST);

    TXMLParser& m_parser;
    CTreeCtrl& m_tree;
    TElementBindings& m_bindings;
    std::u16string m_strLabel;  // reused for every label
    bool m_bAllNodes = false;
};
