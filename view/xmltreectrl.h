// CXMLTreeCtrl: the tree of the XML view. It keeps the item scheme of the document (element
// items, their "Attributes" and "Child Nodes ..." group items, attribute items) while the user
// edits: group items and "Value" items are never renamed or deleted, the document element is
// never deleted, new items go only into a group (a new element gets its two group items) or form
// the document element of an empty tree, every deletion is confirmed, and drags land only where
// the moved items keep their meaning. Every change of the tree marks the view's document
// modified. The tree's labels are the working copy of the document; the view writes them back
// into the model before a save. The control keeps which element each element item stands for
// (its bindings) and asks the window that holds it (its owner) about the document.
#pragma once

#include "model/shownnodes.h"
#include "treectrl/edittreectrlex.h"
#include "view/completionlist.h"
#include "view/elementbindings.h"
#include "view/xmlitemrole.h"
#include "view/xmltreeowner.h"

#include <string>
#include <vector>

// The ids of the grammar's entries in the tree's context menu (view/velquinviewgrammar.cpp):
// ids of this control's own menu, like its editing commands.
constexpr UINT kFirstGrammarMenuEntry = 0x6000;
constexpr UINT kGrammarMenuEntries = 0x400;

class CXMLTreeCtrl : public CEditTreeCtrlEx {
public:
    // The generic key map without Ctrl+S, which saves the document in the editor.
    CXMLTreeCtrl();
    ~CXMLTreeCtrl() override;

    // New items only under "Attributes" (an attribute), under "Child Nodes ..." (an element) or
    // at the top level of an empty tree (the document element); everything else is refused
    // silently.
    bool InsertNewItem(TVINSERTSTRUCT* pInsert) override;
    // A new element or attribute whose first edit is given up goes again: its first label is no
    // name the user chose.
    void OnNewItemGivenUp() override { WithdrawNewItem(); }
    // A new sibling goes right after the current item; every other new item goes to the end of
    // its parent's children.
    // Marks the document modified and gives a new element its two group items.
    void OnItemInserted(HTREEITEM hNew) override;
    // New Child Item on an element item adds the child element to its "Child Nodes ..." group.
    bool DoNewChild(HTREEITEM hItem) override;
    // Insert, Ctrl+Insert and Shift+Insert are the tree's new-item keys only: when the tree
    // refuses the new item, the key goes no further (not to the frame's Copy and Paste).
    bool HandleKeyDown(UINT nVirtKey, LPARAM lKeyData) override;
    // The context menu greys what the rules refuse: renaming or deleting a reserved item, deleting
    // the document element, new items where none may go.
    bool CanDoCommand(UINT nID, HTREEITEM hItem) override;
    // Asks "Are you sure you want to delete?", then deletes the item, or after Ctrl+A every
    // selected item without a selected ancestor, except the document element ("Can't Delete Root
    // Item") and the reserved items ("Can't Delete this Item"). True when everything went.
    bool DoDelete(HTREEITEM hItem) override;

    // Group items and "Value" items are never renamed or deleted: the context menu does not offer
    // either for them.
    bool CanEditLabel(HTREEITEM hItem) override;
    bool CanDeleteItem(HTREEITEM hItem) override;
    // Group items and the document element are not dragged.
    bool CanDragItem(TVITEM* pItem) override;
    // Attributes land only among attributes, elements only among elements; an attribute does not
    // land on an element that has an attribute of its name.
    bool CanDropItem(HTREEITEM hDragged, HTREEITEM hTarget, EDropHint hint) override;
    // Refuses to turn an element item with attributes or child elements into a text item, whose
    // groups the write-back does not read ("Can't Make Text of an Item with Attributes or Child
    // Nodes").
    bool CanSetLabel(TVITEM* pItem) override;
    // A copy marks the document modified (a move does so through the removal of its source). A
    // copy of an attribute among its own element's attributes is refused ("... has an attribute
    // named ... already").
    void DropItem(HTREEITEM hDragged, HTREEITEM hTarget, EDropHint hint, bool bCopy) override;
    // A sort that changes the order marks the document modified.
    void SortLevel(HTREEITEM hItem) override;
    // The context menu also offers what the document's grammar allows under the current element.
    void ExtendContextMenu(CMenu* pMenu) override;
    // Text dropped onto an item is pasted there, as Paste does with that item current.
    BOOL OnDropText(HTREEITEM hItem, std::u16string_view text) override;
    // Empties the tree and its edit history before it is filled anew from the document: nothing
    // of this marks the document modified, and the history then stands where the document is.
    void ClearForRefill();

    const TCompletionList& GetCompletions() const { return m_completion; }

    // Node items (view/xmltreectrlnodes.cpp), while the tree shows every kind of node.
    // Inserts a comment ("#comment=Edit"), processing instruction ("?Edit"), CDATA section or text
    // item after the current item, or at the end of the current element's child group (a text
    // or CDATA item for the document element or a top-level item; comments and processing
    // instructions go after the document element at the top level), its label being edited with
    // the part after the kind selected; one step that Undo takes back, and gone again when its
    // first edit is given up. False where none may go.
    bool InsertNewNodeItem(EShownNodeKind kind);
    // The context menu's entries for new node items (the ids of Edit > Insert Comment ...),
    // greyed where none may go, while the tree shows every kind of node.
    void AddNodeEntries(CMenu& menu);
    void MapNodeEntries();
    // Within the open edit step, while the tree shows every kind of node: when hChildGroup is a
    // child group, its element's label shows the joined text of its text and CDATA items again
    // (after they were deleted, moved, cut or pasted).
    void FollowTextItems(HTREEITEM hChildGroup);
    // Where InsertNewNodeItem would put an item of that kind; false where none may go.
    bool NodeItemPlace(EShownNodeKind kind, HTREEITEM& hParent, HTREEITEM& hAfter) const;

    // The window the control asks about its document (not owned); null gives a control on its
    // own, which answers for itself: XML 1.0, no grammar, nothing to paste or mark modified.
    void SetOwner(IXMLTreeOwner* pOwner);
    const IXMLTreeOwner& GetOwner() const { return *m_pOwner; }
    // The elements that the tree's element items stand for.
    TElementBindings& GetBindings() { return m_bindings; }
    const TElementBindings& GetBindings() const { return m_bindings; }
    // The insertion in progress makes a new element / a new attribute.
    bool IsInsertingElement() const { return m_bNewElement; }
    bool IsInsertingAttribute() const { return m_bNewAttribute; }

protected:
    // A request from the keyboard (the menu key, Shift+F10) opens the menu at the current item,
    // scrolled into view, with the entries for that item.
    void OnContextMenu(CWnd* pWnd, CPoint pos) override;
    // Refuses to edit "Child Nodes ...", "Attributes" and "Value" ("Can't Edit this Item"); the
    // refusal changes nothing, so the document's modified mark stays as it was.
    void OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult) override;
    // A rename that changes the label marks the document modified.
    // A label holding a character that the document's XML version cannot carry is refused with
    // a message naming it ("U+0001 cannot stand in an XML 1.0 name or text"), and so is a label
    // whose name the document's XML version cannot take as an element or attribute name
    // ("'bad name' cannot be an element name: it holds a space"); the edit then opens again on
    // that text. Other labels go on as the base control decides.
    void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult) override;
    // A copied element item stands for the same element as its source until the next save.
    void OnItemCopied(HTREEITEM hSource, HTREEITEM hCopy) override;
    // Every item that an edit removes from the tree marks the document modified; its binding
    // to an element leaves with it.
    void OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult) override;
    // Closing the window removes every item without changing the document.
    void OnDestroy() override;
    // While the tree shows every kind of node, each row shows the icon of its kind
    // (view/nodeicons.h).
    int RowImage(HTREEITEM hItem, int nStoredImage) const override;
    // The completion list follows what is typed.
    void OnEditTextChanged(CEdit* pEdit) override;

    // The document is modified unless every view's history stands where the file was read or
    // last saved.
    void OnEditHistoryChanged() override;

private:
    // What a new item under hParent (TVI_ROOT: the top level) would be: Element, Attribute, or
    // Unwritten where none may go.
    EItemRole NewItemRoleUnder(HTREEITEM hParent) const;
    // The parent New Child Item on hItem inserts under: an element item's child group, else hItem.
    HTREEITEM NewChildParentOf(HTREEITEM hItem) const;
    // Puts a new item of the current item's sibling list right after the current item.
    void PlaceAfterCurrentItem(TVINSERTSTRUCT& insert) const;

    // The end of an edit that gives or takes a value too long for a label (view/longvalues.h): the
    // label shows it cut and the whole value is kept beside it, in one undoable step. False for
    // the other edits, which go the usual way.
    bool EndLongLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    // Shows the refusal and reopens the edit when text cannot stand in the document.
    bool RefuseUncarriedLabel(HTREEITEM hItem, const char16_t* pszText);
    // Shows the refusal and reopens the edit when the name part of text cannot be the name of the
    // element or attribute that hItem stands for.
    bool RefuseUnnamedLabel(HTREEITEM hItem, const char16_t* pszText);
    // Shows the refusal and reopens the edit when text would give hItem, an attribute item, the
    // name of another attribute of its element (a save can write only one of them).
    bool RefuseDuplicateAttribute(HTREEITEM hItem, const char16_t* pszText);
    // Shows the refusal and reopens the edit when text would make a node item its kind cannot
    // hold (a comment with "--", a processing instruction whose target is no name, a CDATA
    // section with "]]>"), a top-level item other than a comment or processing instruction, or
    // a comment, processing instruction or CDATA item while the tree does not show them.
    bool RefuseNodeLabel(HTREEITEM hItem, const char16_t* pszText);
    // After hItem's label changed from before, within the rename's step, while the tree shows
    // every kind of node: a text or CDATA item's element shows its joined text again, and an
    // element given another text gets it as one text item in place of its text and CDATA items.
    void FollowTextEdit(HTREEITEM hItem, const std::u16string& before);
    // The joined text of the text and CDATA items in hChildGroup.
    std::u16string JoinedTextItems(HTREEITEM hChildGroup) const;
    // While the tree shows every kind of node, sorts the level of hItem when node items stand in
    // it: the element items move, each with the node items before it, and the node items after
    // the last element stay at the end; one step that Undo takes back. False for a level without
    // node items, which sorts as usual.
    bool SortElementsAmongNodes(HTREEITEM hItem);
    // True when hParent is the top level (null) and an item of role may go there.
    bool FitsAtTopLevelDrop(EItemRole role, HTREEITEM hParent) const;
    void RefuseLabel(HTREEITEM hItem, const char16_t* pszText, const std::u16string& message);
    // The attribute item under hGroup, other than hExcept, named name; null when there is none.
    HTREEITEM AttributeNamed(HTREEITEM hGroup, std::u16string_view name, HTREEITEM hExcept) const;

    // The items a confirmed delete of hItem removes: the top selected items after Ctrl+A, else
    // hItem alone.
    std::vector<HTREEITEM> ItemsToDelete(HTREEITEM hItem) const;
    // Shows why hItem may not be deleted and answers true, or answers false when it may.
    bool RefuseDelete(HTREEITEM hItem) const;
    // The parent under which a drop at hTarget with hint lands; null for the top level.
    HTREEITEM DropParent(HTREEITEM hTarget, EDropHint hint) const;
    std::vector<HTREEITEM> ChildrenOf(HTREEITEM hParent) const;
    void SetModified() const;

    // While a label is edited, the completion list (view/xmltreecompletion.cpp) offers what the
    // document's grammar allows there: Up and Down choose, Tab or Enter takes, Escape closes the
    // list and leaves the edit going. True when the list took the key; other keys edit as usual.
    bool HandleCompletionKey(UINT nVirtKey);
    void ShowCompletions();
    void CloseCompletions();

    IXMLTreeOwner* m_pOwner;
    TElementBindings m_bindings;
    bool m_bNewElement = false;
    bool m_bNewAttribute = false;
    bool m_bClosing = false;  // the window is being destroyed, or the tree emptied for a refill
    // The whole label a cut label's edit starts with, while the edit is being made.
    std::u16string m_strEditStart;
    // The item whose label is being edited, and the completions offered for it.
    HTREEITEM m_hEditedItem = nullptr;
    TCompletionList m_completion;
    // The edit window the list was last shown for (compared only, never used).
    CWnd* m_pCompletionEdit = nullptr;
};
