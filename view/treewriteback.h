// The write-back: brings the model's document in line with the tree's labels before a save,
// changing only what the user changed (model/xmltreesource.h says what the model reads). The
// first top-level item is the document element; under each element item its "Attributes" group
// gives the attributes and its "Child Nodes ..." group the child elements in order, a
// "#text=value" item there giving the element its text. Names and values pass exactly as they
// stand in the labels. Before anything changes, every name is checked: a refused document element
// is reported with "Root <label> not Added", a child element with "Node <label> not Added" (its
// subtree is not checked further), an attribute with "Attribute <label> not Set", in tree order;
// after any refusal the model stays as it was.
#pragma once

#include "model/xmltreesource.h"
#include "platform/treeview/treetypes.h"

class CTreeCtrl;
class TElementBindings;
class TXMLParser;

class TTreeWriteBack : private IXMLTreeSource {
public:
    TTreeWriteBack(TXMLParser& parser, const CTreeCtrl& tree, TElementBindings& bindings);

    // True when the model now holds the tree; false after refusals (the model is as it was).
    bool WriteTree();

private:
    Item GetRootElement() override;
    std::u16string_view GetElementName(Item element) override;
    // The last "#text" item of the child group whose value is not blank gives the text; otherwise
    // the label's value does, unless the label still shows shownText as the fill showed it.
    std::optional<std::u16string_view> GetEditedText(Item element, IShownText& shownText) override;
    Item GetFirstAttribute(Item element) override;
    Item GetNextAttribute(Item attribute) override;
    TAttribute GetAttribute(Item attribute) override;
    Item GetFirstChildElement(Item element) override;
    Item GetNextChildElement(Item child) override;
    xercesc_3_2::DOMNode* GetBinding(Item element) override;
    void SetBinding(Item element, xercesc_3_2::DOMNode* node) override;
    bool MayShareBindings() override;
    bool IsSharedBinding(xercesc_3_2::DOMNode* node) override;
    void OnRefused(Item item, ERefusal kind) override;

    // The two group items of an element item, or null where the write-back finds none: the first
    // child when it is "Attributes", the second when it is "Child Nodes ...".
    HTREEITEM AttributeGroupOf(HTREEITEM hElementItem) const;
    HTREEITEM ChildGroupOf(HTREEITEM hElementItem) const;
    // The first child of hItem; null for a null item.
    HTREEITEM FirstChildOf(HTREEITEM hItem) const;
    // hItem, or the first sibling after it that is not a text item.
    HTREEITEM SkipTextItems(HTREEITEM hItem) const;
    std::u16string_view LabelOf(Item item) const;

    TXMLParser& m_parser;
    const CTreeCtrl& m_tree;
    TElementBindings& m_bindings;
};
