// CEditTreeCtrl: undo and redo, and the recording helpers that the editing operations share.
#include "treectrl/edittreectrl.h"

// Both are refused while a label is being edited or m_pDragData is set, as well as when the
// history has no step to replay or is busy.
bool CEditTreeCtrl::CanUndo() const { return !GetEditControl() && !m_pDragData && m_history.CanUndo(); }

bool CEditTreeCtrl::CanRedo() const { return !GetEditControl() && !m_pDragData && m_history.CanRedo(); }

bool CEditTreeCtrl::Undo() {
    HTREEITEM hCaret = nullptr;
    if (!CanUndo() || !m_history.Undo(&hCaret)) return false;
    ShowTouchedItem(hCaret);
    return true;
}

bool CEditTreeCtrl::Redo() {
    HTREEITEM hCaret = nullptr;
    if (!CanRedo() || !m_history.Redo(&hCaret)) return false;
    ShowTouchedItem(hCaret);
    return true;
}

void CEditTreeCtrl::ShowTouchedItem(HTREEITEM hItem) {
    // A null hItem passes, so a step that had no caret clears the selection; a handle no longer in
    // the tree leaves it alone.
    if (hItem && !IsItemInTree(hItem)) return;
    SelectItem(hItem);  // scrolls hItem into view, expanding its ancestors
}

bool CEditTreeCtrl::RemoveSubtree(HTREEITEM hItem) {
    if (!IsItemInTree(hItem)) return false;
    if (!m_history.IsRecording()) return DeleteItem(hItem) != FALSE;
    // Built before the detach, because the constructor reads the parent and previous sibling that
    // undo needs to put the subtree back.
    auto pAction = std::make_unique<CSubtreeAction>(*this, hItem);
    if (!pAction->Detach(*this)) return false;
    m_history.Record(std::move(pAction));
    return true;
}

void CEditTreeCtrl::RecordInsertedSubtree(HTREEITEM hItem) {
    if (IsItemInTree(hItem)) m_history.Record(std::make_unique<CSubtreeAction>(*this, hItem));
}

void CEditTreeCtrl::SelectNewItem(HTREEITEM hNew) {
    const HTREEITEM hParent = GetParentItem(hNew);
    // Read before SelectItem, which may expand the parent. Only a parent that this call opened is
    // recorded, so undo does not collapse one that was open already.
    const bool bWasExpanded = !hParent || GetItemState(hParent, TVIS_EXPANDED) != 0;
    SelectItem(hNew);
    if (!bWasExpanded && GetItemState(hParent, TVIS_EXPANDED))
        m_history.Record(std::make_unique<CExpandAction>(hParent));
}

void CEditTreeCtrl::OnEditHistoryChanged() {}
