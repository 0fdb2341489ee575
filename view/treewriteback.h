// The write-back: rebuilds the model's document element from the XML tree's labels before a
// save. The first top-level item becomes the document element; under each element item its
// "Attributes" group gives the attributes and its "Child Nodes ..." group the child elements in
// order, a "#text=value" item there giving the element its text. Names and values pass exactly as
// they stand in the labels, and the model refuses invalid names: an attribute it refuses is
// reported with "Attribute <label> not Set", a child element with "Node <label> not Added" (its
// subtree is skipped), and the write-back goes on. The walk keeps its own stack, so the depth of
// the tree does not reach the call stack.
#pragma once

#include "platform/treeview/treetypes.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CTreeCtrl;
class TXMLNode;
class TXMLParser;

class TTreeWriteBack {
public:
    TTreeWriteBack(TXMLParser& parser, const CTreeCtrl& tree);
    ~TTreeWriteBack();
    TTreeWriteBack(const TTreeWriteBack&) = delete;
    TTreeWriteBack& operator=(const TTreeWriteBack&) = delete;

    // Replaces the model's document element by one built from the tree. When the model refuses
    // the new document element ("Root <label> not Added" is shown) the old one is put back and
    // the answer is false: the model then holds what it held before.
    bool WriteTree();

    // Writes the attributes, text and child elements of hElementItem into element, which the
    // model has just created from that item's label.
    void WriteElementItems(HTREEITEM hElementItem, TXMLNode& element);

private:
    // Puts oldRoot back as the document element (below the document node documentNode).
    void RestoreRoot(TXMLNode& oldRoot, TXMLNode& documentNode);
    void WriteAttributes(HTREEITEM hAttributes, TXMLNode& element);
    // Gives element the text of the last "#text=value" item of the child group whose value is
    // not blank, before any child element is appended, so that no child element is lost.
    void WriteText(HTREEITEM hChildGroup, TXMLNode& element);
    // The two group items of an element item, or null where the write-back finds none.
    HTREEITEM AttributeGroupOf(HTREEITEM hElementItem) const;
    HTREEITEM ChildGroupOf(HTREEITEM hElementItem) const;
    // The first child of hItem; null for a null item.
    HTREEITEM FirstChildOf(HTREEITEM hItem) const;
    // Sets the handle's name and value from a label; a label without separator gives no value.
    void FillFromLabel(TXMLNode& node, std::u16string_view label);
    // The handle used for the elements at this depth below the element being written.
    TXMLNode& HandleAt(std::size_t depth);

    TXMLParser& m_parser;
    const CTreeCtrl& m_tree;
    std::vector<std::unique_ptr<TXMLNode>> m_vecHandles;
    std::u16string m_strName;  // null-terminated copies for the handles
    std::u16string m_strValue;
};
