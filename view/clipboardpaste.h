// Where XML text read from the clipboard goes in the XML tree, and putting it there. Elements go
// after the current element item (not after the document element, which has no siblings) or at
// the end of the current "Child Nodes ..." group; into an empty tree goes one element, the
// document element. name="value" pairs go at the end of the current "Attributes" group, after the
// current attribute item, or at the end of the current element's "Attributes" group; a name the
// element already has is refused. Pasted elements get their items as the tree's fill gives them,
// bound to the elements the model read, so a save keeps what the items do not show; namespace
// declarations the place has in scope already are dropped from their start tags, and each goes
// on a line of its own with its new siblings' indentation. The text the last Cut put on the
// clipboard puts back the very elements it took out (view/elementbindings.h), as a move does, so
// that they keep their start tags and content as the file had them.
#pragma once

#include "model/xmlnode.h"
#include "platform/treeview/treetypes.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CEditTreeCtrl;
class TElementBindings;
class TXMLNode;
class TXMLParser;
struct TXMLFragment;

class TClipboardPaste {
public:
    // Where a fragment goes: under hParent (null: the top level) after hInsertAfter; or why it
    // does not fit.
    struct TPlace {
        HTREEITEM hParent = nullptr;
        HTREEITEM hInsertAfter = TVI_LAST;
        std::u16string refusal;
    };

    TClipboardPaste(CEditTreeCtrl& tree, TElementBindings& bindings) : m_tree(tree), m_bindings(bindings) {}

    // The tree shows every kind of node: pasted elements bring the items of their comments,
    // processing instructions, CDATA sections and text (view/treefill.h).
    void SetAllNodes(bool bAllNodes) { m_bAllNodes = bAllNodes; }

    // Where fragment goes with hTarget current.
    TPlace PlaceFor(const TXMLFragment& fragment, HTREEITEM hTarget) const;
    // Inserts the fragment read from text at place, each top item recorded in the tree's open
    // edit step; answers the first of them.
    HTREEITEM Insert(TXMLParser& parser, const TXMLFragment& fragment, const TPlace& place, std::u16string_view text);

private:
    // Namespace declarations (xmlns, xmlns:p) with their values, the nearest one of each name.
    using TDeclarations = std::vector<std::pair<std::u16string, std::u16string>>;

    // The declarations the element items above the child group hGroup make in their labels.
    TDeclarations DeclarationsInScope(HTREEITEM hGroup) const;
    // Removes the declarations of element that scope makes with the same value.
    static void DropDeclarationsInScope(TXMLParser& parser, TXMLNode& element, const TDeclarations& scope);
    // True when text is what the last Cut put on the clipboard, and its elements need no
    // declaration that place lacks: the cut elements themselves can go there.
    bool PutsBackCut(TXMLParser& parser, const TXMLFragment& fragment, std::u16string_view text) const;
    // Inserts the item of a comment, processing instruction, CDATA or text handle among place's
    // children after hAfter, bound to its node; answers it.
    HTREEITEM InsertNode(const TXMLNode& node, const TPlace& place, HTREEITEM hAfter);
    // Inserts the items of the element handle among place's children after hAfter, indented like
    // its new siblings; answers the element's item. bShared: the elements may stand for other
    // items too (the cut ones).
    HTREEITEM InsertElement(TXMLParser& parser, TXMLNode& element, const TPlace& place, HTREEITEM hAfter, bool bShared);
    // The element that the element item above the child group hGroup stands for, or null.
    xercesc_3_2::DOMNode* ElementAbove(HTREEITEM hGroup) const;
    TPlace PlaceElements(const TXMLFragment& fragment, HTREEITEM hTarget) const;
    TPlace PlaceAttributes(const TXMLFragment& fragment, HTREEITEM hTarget) const;
    // The element nesting of items put under the child group hGroup (null: the top level).
    unsigned DepthUnder(HTREEITEM hGroup) const;
    // Why the attribute group hGroup cannot take the fragment's pairs; empty when it can.
    std::u16string DuplicateName(const TXMLFragment& fragment, HTREEITEM hGroup) const;

    CEditTreeCtrl& m_tree;
    TElementBindings& m_bindings;
    bool m_bAllNodes = false;
};
