// CTreeCtrl: detached subtrees, and the two halves of a deletion built on them (taking the subtree
// out, then reporting and freeing its items).
#include "platform/treeview/treectrl.h"

HTREEITEM CTreeCtrl::DetachItem(HTREEITEM hItem) {
    const Slot s = ItemSlot(hItem);
    if (s == kNil || !IsAttached(s) || !DetachSlot(s)) return nullptr;
    return hItem;
}

BOOL CTreeCtrl::AttachItem(HTREEITEM hItem, HTREEITEM hParent, HTREEITEM hInsertAfter) {
    const Slot s = ItemSlot(hItem);
    const Slot parent = ParentSlot(hParent);
    if (s == kNil || m_store.Parent(s) != kNil || parent == kNil || !IsAttached(parent)) return FALSE;
    const Slot prev = ResolveInsertAfter(parent, hInsertAfter, {});
    if (prev == kRoot) return FALSE;  // insert-after names an item outside this sibling list
    m_store.Link(s, parent, prev);
    StructureChanged();
    return TRUE;
}

BOOL CTreeCtrl::DeleteDetachedItem(HTREEITEM hItem) {
    const Slot s = ItemSlot(hItem);
    if (s == kNil || m_store.Parent(s) != kNil) return FALSE;
    DiscardSlot(s);
    return TRUE;
}

BOOL CTreeCtrl::IsItemInTree(HTREEITEM hItem) const {
    const Slot s = ItemSlot(hItem);
    return s != kNil && IsAttached(s);
}

bool CTreeCtrl::DetachSlot(Slot s) {
    const HTREEITEM hItem = m_store.ToHandle(s);
    ForgetSubtree(s);
    if (m_nCaret != kNil && m_store.IsInSubtree(s, m_nCaret)) {
        // The caret cannot stay on an item that leaves the tree, whatever TVN_SELCHANGING answers.
        ChangeCaret(CaretAfterDeleting(s), TVC_UNKNOWN, true);
        if (ItemSlot(hItem) != s || !IsAttached(s)) return false;  // a handler removed it meanwhile
        if (m_nCaret != kNil && m_store.IsInSubtree(s, m_nCaret)) m_nCaret = kNil;
    }
    if (m_nTop != kNil && m_store.IsInSubtree(s, m_nTop)) m_nTop = m_store.PrevVisible(s);
    m_store.Unlink(s);
    StructureChanged();
    return true;
}

void CTreeCtrl::DiscardSlot(Slot s) {
    std::vector<Slot> slots;
    for (Slot x = s; x != kNil; x = m_store.NextInSubtree(x, s)) slots.push_back(x);
    ++m_nDeleting;
    NotifyDeleted(slots);
    --m_nDeleting;
    for (Slot x : slots) m_store.Free(x);
}
