// Where XML text read from the clipboard goes in the XML tree, and putting it there. Elements go
// after the current element item (not after the document element, which has no siblings) or at
// the end of the current "Child Nodes ..." group; into an empty tree goes one element, the
// document element. name="value" pairs go at the end of the current "Attributes" group, after the
// current attribute item, or at the end of the current element's "Attributes" group; a name the
// element already has is refused. Pasted elements get their items as the tree's fill gives them,
// bound to the elements the model read, so a save keeps what the items do not show.
#pragma once

#include "platform/treeview/treetypes.h"

#include <string>

class CEditTreeCtrl;
class TElementBindings;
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

    // Where fragment goes with hTarget current.
    TPlace PlaceFor(const TXMLFragment& fragment, HTREEITEM hTarget) const;
    // Inserts the fragment's items at place, each top item recorded in the tree's open edit step;
    // answers the first of them.
    HTREEITEM Insert(TXMLParser& parser, const TXMLFragment& fragment, const TPlace& place);

private:
    TPlace PlaceElements(const TXMLFragment& fragment, HTREEITEM hTarget) const;
    TPlace PlaceAttributes(const TXMLFragment& fragment, HTREEITEM hTarget) const;
    // The element nesting of items put under the child group hGroup (null: the top level).
    unsigned DepthUnder(HTREEITEM hGroup) const;
    // Why the attribute group hGroup cannot take the fragment's pairs; empty when it can.
    std::u16string DuplicateName(const TXMLFragment& fragment, HTREEITEM hGroup) const;

    CEditTreeCtrl& m_tree;
    TElementBindings& m_bindings;
};
