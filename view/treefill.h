// The one-time fill of the XML tree from the document model: every element becomes an element
// item labelled "name" or "name=value", with an "Attributes" group item holding one "name=value"
// item per attribute and a "Child Nodes ..." group item holding the child elements' items, in
// document order. Items carry their label only; each element item is bound to its element in the
// given bindings, so that a save keeps what the labels do not show. The walk keeps its own stack, so the depth of
// the document does not reach the call stack.
#pragma once

#include "platform/treeview/treetypes.h"

#include <string>

class CTreeCtrl;
class TElementBindings;
class TXMLNode;
class TXMLParser;

class TTreeFill {
public:
    TTreeFill(TXMLParser& parser, CTreeCtrl& tree, TElementBindings& bindings)
        : m_parser(parser), m_tree(tree), m_bindings(bindings) {}

    // Adds the items of element and of everything below it among hParent's children (null: the
    // top level), after hInsertAfter; answers the element's item. element is used as the first
    // handle of the walk.
    HTREEITEM AddElement(TXMLNode& element, HTREEITEM hParent, HTREEITEM hInsertAfter = TVI_LAST);
    // Inserts the element item with its two group items and its attribute items among hParent's
    // children (null: the top level) after hInsertAfter; answers the child group item. The fill
    // in steps calls it.
    HTREEITEM InsertElementItems(TXMLNode& element, HTREEITEM hParent, HTREEITEM hInsertAfter = TVI_LAST);

private:
    void InsertAttributeItems(TXMLNode& element, HTREEITEM hAttributes);
    HTREEITEM InsertLabel(HTREEITEM hParent, const char16_t* pszLabel, HTREEITEM hInsertAfter = TVI_LAST);

    TXMLParser& m_parser;
    CTreeCtrl& m_tree;
    TElementBindings& m_bindings;
    std::u16string m_strLabel;  // reused for every label
};
