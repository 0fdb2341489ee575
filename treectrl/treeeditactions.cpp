/*
 * Carries out the changes of an undo step and their reverses. The subtree, label and order actions
 * are toggles: each run exchanges what the tree shows with what the action holds, so one routine
 * serves both Undo and Redo. An exchange that the control refuses leaves the held state as it was.
 */
#include "treectrl/treeeditactions.h"

#include "platform/treeview/treectrl.h"

void CTreeEditAction::Discard(CTreeCtrl& /*tree*/, bool /*bUndone*/) {}

CSubtreeAction::CSubtreeAction(const CTreeCtrl& tree, HTREEITEM hItem) : m_hItem(hItem) { RememberPlace(tree); }

bool CSubtreeAction::Detach(CTreeCtrl& tree) {
    if (!m_bInTree || !tree.DetachItem(m_hItem)) return false;
    m_bInTree = false;
    return true;
}

void CSubtreeAction::Toggle(CTreeCtrl& tree) {
    if (m_bInTree) {
        // The place is read again at each removal, so the next attach uses the parent and sibling
        // of this moment.
        RememberPlace(tree);
        Detach(tree);
    } else if (tree.AttachItem(m_hItem, m_hParent, m_hInsertAfter)) {
        m_bInTree = true;
    }
}

void CSubtreeAction::Discard(CTreeCtrl& tree, bool /*bUndone*/) {
    // The flag decides, not bUndone: a removed subtree is out while its step is done, an inserted
    // one while it is undone.
    if (!m_bInTree) tree.DeleteDetachedItem(m_hItem);
}

void CSubtreeAction::RememberPlace(const CTreeCtrl& tree) {
    m_hParent = tree.GetParentItem(m_hItem);
    const HTREEITEM hPrev = tree.GetPrevSiblingItem(m_hItem);
    m_hInsertAfter = hPrev ? hPrev : TVI_FIRST;
}

std::size_t CLabelAction::GetMemoryBytes() const {
    // A capacity up to 7 is taken as lying inside the string object, already counted by sizeof; a
    // capacity of 15 adds 16 * 2 = 32 bytes.
    const std::size_t nHeap = m_label.capacity() > 7 ? (m_label.capacity() + 1) * sizeof(char16_t) : 0;
    return sizeof(*this) + nHeap;
}

void CLabelAction::Swap(CTreeCtrl& tree) {
    std::u16string current = tree.GetItemText(m_hItem);
    if (tree.SetItemText(m_hItem, m_label)) m_label = std::move(current);
}

std::size_t COrderAction::GetMemoryBytes() const { return sizeof(*this) + m_vecOrder.capacity() * sizeof(HTREEITEM); }

std::vector<HTREEITEM> COrderAction::ChildrenOf(const CTreeCtrl& tree, HTREEITEM hParent) {
    std::vector<HTREEITEM> vecChildren;
    for (HTREEITEM h = tree.GetChildItem(hParent); h; h = tree.GetNextSiblingItem(h)) vecChildren.push_back(h);
    return vecChildren;
}

void COrderAction::Swap(CTreeCtrl& tree) {
    std::vector<HTREEITEM> vecCurrent = ChildrenOf(tree, m_hParent);
    if (tree.SetChildOrder(m_hParent, m_vecOrder)) m_vecOrder = std::move(vecCurrent);
}

void CExpandAction::Undo(CTreeCtrl& tree) { tree.Expand(m_hItem, TVE_COLLAPSE); }

void CExpandAction::Redo(CTreeCtrl& tree) { tree.Expand(m_hItem, TVE_EXPAND); }
