// CEditTreeCtrlEx: the selection model, the caret-change rules, Select All / None, deletion of the
// selection, and the repaints for focus and collapse. Rubber band and drag are in
// edittreectrlexdrag.cpp, the composite drag image in multidragimage.cpp.
#include "treectrl/edittreectrlex.h"

#include "platform/core/keystate.h"

#include <cassert>
#include <utility>

namespace {

bool IsKeyDown(int nVirtKey) { return GetKeyState(nVirtKey) < 0; }

const NMTREEVIEW& TreeViewRecord(const NMHDR* pNMHDR) { return *reinterpret_cast<const NMTREEVIEW*>(pNMHDR); }

}  // namespace

CEditTreeCtrlEx::CEditTreeCtrlEx() {
    m_mapKeys['A'][true][false] = static_cast<Handler>(&CEditTreeCtrlEx::DoSelectAll);
}

int CEditTreeCtrlEx::GetSelectedCount() const { return static_cast<int>(GetShownSelectedCount()); }

HTREEITEM CEditTreeCtrlEx::GetFirstSelectedItem() const { return GetFirstShownSelectedItem(); }

HTREEITEM CEditTreeCtrlEx::GetNextSelectedItem(HTREEITEM hItem) const { return GetNextShownSelectedItem(hItem); }

HTREEITEM CEditTreeCtrlEx::GetPrevSelectedItem(HTREEITEM hItem) const { return GetPrevShownSelectedItem(hItem); }

// Walks sibling runs with its own stack, so that a deep tree cannot exhaust the call stack, and
// only into subtrees that hold a selected item. Only items that carry the bit are touched, so
// nothing else is repainted.
void CEditTreeCtrlEx::DeselectAll(HTREEITEM hExcept, HTREEITEM hFrom) {
    std::vector<HTREEITEM> vecRuns{hFrom ? hFrom : GetRootItem()};
    while (!vecRuns.empty()) {
        const HTREEITEM hFirst = vecRuns.back();
        vecRuns.pop_back();
        for (HTREEITEM h = hFirst; h; h = GetNextSiblingItem(h)) {
            if (!HasSelectedInSubtree(h)) continue;
            if (h != hExcept) DeselectItem(h);
            if (const HTREEITEM hChild = GetChildItem(h)) vecRuns.push_back(hChild);
        }
    }
}

void CEditTreeCtrlEx::SelectAllVisible() {
    for (HTREEITEM h = GetRootItem(); h; h = GetNextVisibleItem(h)) {
        if (!IsSelected(h)) SelectItemState(h);
    }
}

void CEditTreeCtrlEx::SelectRange(HTREEITEM hFrom, HTREEITEM hTo) {
    if (!hFrom) hFrom = hTo;
    if (!hTo) hTo = hFrom;
    // Both ends must be shown; the walk goes from the upper one to the lower one only.
    const std::int64_t nFromRow = GetItemRow(hFrom);
    const std::int64_t nToRow = GetItemRow(hTo);
    if (nFromRow < 0 || nToRow < 0) return;
    if (nToRow < nFromRow) std::swap(hFrom, hTo);
    for (HTREEITEM h = hFrom; h; h = GetNextVisibleItem(h)) {
        SelectItemState(h);
        if (h == hTo) return;
    }
}

void CEditTreeCtrlEx::DeselectSubtree(HTREEITEM hFirst) {
    if (hFirst) DeselectAll(nullptr, hFirst);
}

void CEditTreeCtrlEx::DeselectItem(HTREEITEM hItem) {
    if (hItem && IsSelected(hItem)) SetItemState(hItem, 0, TVIS_SELECTED);
}

// Display order is a pre-order walk and the subtrees of the items collected are disjoint, so a
// selected item lies below some collected item exactly when it lies below the last one collected.
void CEditTreeCtrlEx::CollectTopSelectedItems(std::vector<HTREEITEM>& vecItems) const {
    HTREEITEM hLastTop = nullptr;
    for (HTREEITEM h = GetFirstSelectedItem(); h; h = GetNextSelectedItem(h)) {
        if (hLastTop && IsInSubtree(hLastTop, h)) continue;
        vecItems.push_back(h);
        hLastTop = h;
    }
}

void CEditTreeCtrlEx::InvalidateSelectedItems() {
    for (HTREEITEM h = GetFirstSelectedItem(); h; h = GetNextSelectedItem(h)) {
        CRect rcLabel;
        if (GetItemRect(h, &rcLabel, TRUE)) InvalidateRect(&rcLabel, TRUE);
    }
}

bool CEditTreeCtrlEx::CanEditLabel(HTREEITEM /*hItem*/) { return GetSelectedCount() < 2; }

bool CEditTreeCtrlEx::CanInsertItem(HTREEITEM /*hParent*/) { return GetSelectedCount() < 2; }

void CEditTreeCtrlEx::ExtendContextMenu(CMenu* pMenu) {
    if (!m_bMultiSelect || !pMenu) return;
    if (pMenu->GetMenuItemCount() > 0) pMenu->AppendMenu(MF_SEPARATOR);
    pMenu->AppendMenu(MF_STRING, ID_SELECT_ALL, u"Select All");
    pMenu->AppendMenu(MF_STRING, ID_SELECT_NONE, u"Select None");
}

bool CEditTreeCtrlEx::DoSelectAll(HTREEITEM /*hItem*/) {
    SelectAllVisible();
    return true;
}

bool CEditTreeCtrlEx::ItemExists(HTREEITEM hItem) const { return IsItemInTree(hItem) != FALSE; }

// Only items without a selected ancestor are deleted, so no item is deleted after an ancestor took
// it away. One that a hook removed meanwhile is gone already and is passed over.
bool CEditTreeCtrlEx::DoDelete(HTREEITEM /*hItem*/) {
    std::vector<HTREEITEM> vecTop;
    CollectTopSelectedItems(vecTop);
    const CTreeEditStepScope step(m_history, kStepDelete);
    for (HTREEITEM h : vecTop) {
        if (ItemExists(h) && !CEditTreeCtrl::DoDelete(h)) return false;
    }
    return true;
}

BOOL CEditTreeCtrlEx::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT nID = LOWORD(wParam);
    if (nID == ID_SELECT_ALL || nID == ID_SELECT_NONE) {
        OnSelectAllNone(nID);
        return TRUE;
    }
    return CEditTreeCtrl::OnCommand(wParam, lParam);
}

void CEditTreeCtrlEx::OnSelectAllNone(UINT nID) {
    if (nID == ID_SELECT_ALL) {
        DoSelectAll(nullptr);
    } else {
        DeselectAll(nullptr);
    }
}

void CEditTreeCtrlEx::OnSelChanging(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    if (m_bMultiSelect) {
        SelChangingMulti(TreeViewRecord(pNMHDR), pResult);
        return;
    }
    DeselectAllButCaret(TreeViewRecord(pNMHDR));
    CEditTreeCtrl::OnSelChanging(pNMHDR, pResult);
}

// The walk over the whole tree is needed only when some item besides the two carets carries the
// bit (after Ctrl+A, or while a removed selection is held for undo); the control clears the old
// caret's bit itself.
void CEditTreeCtrlEx::DeselectAllButCaret(const NMTREEVIEW& nm) {
    const HTREEITEM hOld = nm.itemOld.hItem;
    const HTREEITEM hNew = nm.itemNew.hItem;
    const UINT nCarets = (IsSelected(hOld) ? 1 : 0) + (hNew != hOld && IsSelected(hNew) ? 1 : 0);
    if (GetSelectedStateCount() > nCarets) DeselectAll(hNew);
}

void CEditTreeCtrlEx::SelChangingMulti(const NMTREEVIEW& nm, LRESULT* pResult) {
    const HTREEITEM hOld = nm.itemOld.hItem;
    const HTREEITEM hNew = nm.itemNew.hItem;
    const bool bCtrl = IsKeyDown(VK_CONTROL);
    m_bOldItemSelected = hOld && IsSelected(hOld);
    if (nm.action == TVC_BYMOUSE && bCtrl) {
        if (IsSelected(hNew)) {
            // Ctrl+click on a selected item takes it out; the caret stays where it is.
            DeselectItem(hNew);
            UpdateWindow();
            *pResult = 1;
        } else if (!(nm.itemOld.state & TVIS_SELECTED)) {
            m_bOldItemSelected = false;
        }
    } else if (nm.action == TVC_BYKEYBOARD && IsKeyDown(VK_SHIFT)) {
        if (IsSelected(hNew)) m_bOldItemSelected = false;
    } else if (nm.action == TVC_UNKNOWN && m_pDragData && hNew && !IsSelected(hNew)) {
        if (!bCtrl) {
            DeselectAll(hNew);
            m_bOldItemSelected = false;
        }
        SelectItemState(hNew);
        m_pDragData->DeleteDragImage();
        m_pDragData->CreateDragImage();
    }
}

void CEditTreeCtrlEx::OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    if (m_bMultiSelect) SelChangedMulti(TreeViewRecord(pNMHDR));
}

void CEditTreeCtrlEx::SelChangedMulti(const NMTREEVIEW& nm) {
    const HTREEITEM hOld = nm.itemOld.hItem;
    const bool bCtrl = IsKeyDown(VK_CONTROL);
    const bool bShift = IsKeyDown(VK_SHIFT);
    const bool bByMouse = nm.action == TVC_BYMOUSE;
    const bool bByKeyboard = nm.action == TVC_BYKEYBOARD;
    if ((bByMouse && bCtrl) || (bByKeyboard && bShift) || nm.action == TVC_UNKNOWN) {
        // The old caret keeps the state it had before the change took it away.
        if (hOld && m_bOldItemSelected) SelectItemState(hOld);
    } else if (bByMouse && bShift) {
        SelectRange(hOld, nm.itemNew.hItem);
    } else if (bByMouse || bByKeyboard) {
        DeselectAll(nm.itemNew.hItem);
    }
}

// A click on the caret causes no caret change, so the rules for it live here.
void CEditTreeCtrlEx::OnClick(NMHDR* /*pNMHDR*/, LRESULT* pResult) {
    *pResult = 0;
    if (!m_bMultiSelect) return;
    POINT pt{};
    GetCursorPos(&pt);
    ScreenToClient(&pt);
    UINT nFlags = 0;
    const HTREEITEM hHit = HitTest(pt, &nFlags);
    const HTREEITEM hCaret = GetSelectedItem();
    const bool bOnCaretLabel = hHit && hHit == hCaret && (nFlags & TVHT_ONITEMLABEL);
    if (IsKeyDown(VK_CONTROL)) {
        if (!bOnCaretLabel) return;
        SetItemState(hCaret, IsSelected(hCaret) ? 0 : TVIS_SELECTED, TVIS_SELECTED);
        UpdateWindow();
    } else if (!IsKeyDown(VK_SHIFT) && bOnCaretLabel && GetSelectedCount() > 1) {
        DeselectAll(hCaret);
        UpdateWindow();
        *pResult = 1;  // the control skips its own handling of this click
    }
}

// A collapse hides the descendants, and hidden items are never left selected.
void CEditTreeCtrlEx::OnItemExpanded(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    const NMTREEVIEW& nm = TreeViewRecord(pNMHDR);
    assert(nm.itemNew.hItem != nullptr && "a collapse without an item");
    if (nm.action == TVE_COLLAPSE && nm.itemNew.hItem) DeselectSubtree(GetChildItem(nm.itemNew.hItem));
}

void CEditTreeCtrlEx::OnNotifySetFocus(NMHDR* /*pNMHDR*/, LRESULT* pResult) {
    *pResult = 0;
    RepaintSelectionForFocus();
}

void CEditTreeCtrlEx::OnNotifyKillFocus(NMHDR* /*pNMHDR*/, LRESULT* pResult) {
    *pResult = 0;
    RepaintSelectionForFocus();
}

// Selected items are drawn differently with and without the focus, so each selected label is
// repainted when the focus comes or goes.
void CEditTreeCtrlEx::RepaintSelectionForFocus() {
    if (GetSelectedCount() > 1) InvalidateSelectedItems();
}
