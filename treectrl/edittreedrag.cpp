// CEditTreeCtrl: drag and drop of subtrees within the control. A left-button drag drops where the
// button is released (a move, or a copy with Ctrl); a right-button drag ends with a menu that asks
// whether to copy, move or cancel. A move is a copy followed by deletion of the source.
#include "treectrl/edittreectrl.h"

#include "platform/core/keystate.h"
#include "treectrl/dragdata.h"

#include <cassert>
#include <utility>
#include <vector>

namespace {

constexpr UINT kTrackFlags = TPM_LEFTALIGN | TPM_LEFTBUTTON;

bool IsCtrlDown() { return GetKeyState(VK_CONTROL) < 0; }

POINT CursorInClient(const CWnd& wnd) {
    POINT pt{};
    GetCursorPos(&pt);
    wnd.ScreenToClient(&pt);
    return pt;
}

}  // namespace

void CEditTreeCtrl::OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    StartDrag(pNMHDR, false);
}

void CEditTreeCtrl::OnBeginRDrag(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    StartDrag(pNMHDR, true);
}

void CEditTreeCtrl::StartDrag(const NMHDR* pNMHDR, bool bRightDrag) {
    if (m_pDragData) return;  // one drag at a time
    TVITEM item = reinterpret_cast<const NMTREEVIEW*>(pNMHDR)->itemNew;
    if (!CanDragItem(&item)) return;
    m_pDragData = CreateDragData(item.hItem, bRightDrag);
    if (m_pDragData) BeginDragging();
}

std::unique_ptr<CDragData> CEditTreeCtrl::CreateDragData(HTREEITEM hDragged, bool bRightDrag) {
    return std::make_unique<CDragData>(this, hDragged, bRightDrag);
}

void CEditTreeCtrl::BeginDragging() {
    if (!m_pDragData) return;
    m_pDragData->Begin();
    SelectItem(m_pDragData->GetDragItem());
}

void CEditTreeCtrl::EndDragging() {
    if (!m_pDragData) return;
    m_pDragData->End();
    m_pDragData.reset();
}

void CEditTreeCtrl::OnMouseMove(UINT /*nFlags*/, CPoint /*point*/) {
    if (m_pDragData) DragMove();
    Default();
}

void CEditTreeCtrl::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/) {
    if (m_pDragData) DragRelease();
    Default();
}

void CEditTreeCtrl::OnRButtonDown(UINT /*nFlags*/, CPoint /*point*/) {
    // During a drag the control starts no right click of its own (so no NM_RCLICK either).
    if (!m_pDragData) Default();
}

void CEditTreeCtrl::OnRButtonUp(UINT /*nFlags*/, CPoint /*point*/) {
    if (!m_pDragData) {
        Default();
    } else if (m_pDragData->IsRightDrag()) {
        DragRelease();
    } else {
        EndDragging();  // a right click cancels a left-button drag
    }
}

void CEditTreeCtrl::OnSelChanging(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    const auto* pNM = reinterpret_cast<const NMTREEVIEW*>(pNMHDR);
    const HTREEITEM hNew = pNM->itemNew.hItem;
    // A caret moved by the program during a drag: the drag image shows the item in its selected look.
    if (pNM->action != TVC_UNKNOWN || !m_pDragData || !hNew || (pNM->itemNew.state & TVIS_SELECTED)) return;
    SetItemState(hNew, TVIS_SELECTED, TVIS_SELECTED);
    m_pDragData->DeleteDragImage();
    m_pDragData->CreateDragImage();
}

void CEditTreeCtrl::DragMove() {
    if (!m_pDragData) return;
    EDropHint hint = DROP_NONE;
    const HTREEITEM hTarget = UpdateDropTarget(hint);
    SetDropCursor(hTarget, hint);
}

CEditTreeCtrl::EDropHint CEditTreeCtrl::ComputeDropHint(HTREEITEM hItem, UINT nHitFlags) const {
    if (nHitFlags & TVHT_ONITEMRIGHT) return DROP_CHILD;
    if (nHitFlags & TVHT_ONITEM) {
        CRect rcRow;
        if (!GetItemRect(hItem, &rcRow, FALSE)) return DROP_ABOVE;
        const LONG y = CursorInClient(*this).y;
        return y - rcRow.top > rcRow.bottom - y ? DROP_BELOW : DROP_ABOVE;
    }
    if (nHitFlags & TVHT_NOWHERE) return DROP_BELOW;
    return DROP_NONE;
}

HTREEITEM CEditTreeCtrl::UpdateDropTarget(EDropHint& hint) {
    hint = DROP_NONE;
    if (!m_pDragData) return nullptr;
    const POINT pt = CursorInClient(*this);
    UINT nFlags = 0;
    const HTREEITEM hItem = HitTest(pt, &nFlags);
    hint = ComputeDropHint(hItem, nFlags);
    m_pDragData->SetDropHint(hint);
    const HTREEITEM hDragged = m_pDragData->GetDragItem();
    if (hItem) {
        m_pDragData->HideDragImage();  // off the screen while the tree repaints
        SelectDropTarget(hItem);
        if (m_pDragData->ShouldAutoExpand(hItem)) Expand(hItem, TVE_EXPAND);
        // Over the first or last row in view, the neighbour outside is brought in: the tree
        // scrolls one row per move.
        if (const HTREEITEM hPrev = GetPrevVisibleItem(hItem)) EnsureVisible(hPrev);
        if (const HTREEITEM hNext = GetNextVisibleItem(hItem)) EnsureVisible(hNext);
        if (IsInSubtree(hDragged, hItem) || (hint != DROP_NONE && !CanDropItem(hDragged, hItem, hint))) {
            hint = DROP_NONE;
        }
        m_pDragData->ShowDragImage(pt);
    } else if (hint != DROP_NONE && !CanDropItem(hDragged, nullptr, hint)) {
        hint = DROP_NONE;
    }
    m_pDragData->SetDropItem(hItem);
    return hItem;
}

void CEditTreeCtrl::DragRelease() {
    if (!m_pDragData) return;
    EDropHint hint = DROP_NONE;
    const HTREEITEM hTarget = UpdateDropTarget(hint);
    if (m_pDragData->IsRightDrag()) {
        if (hint == DROP_NONE) {
            EndDragging();
            return;
        }
        // The drag stays in progress until a drop command arrives; a menu closed without a choice
        // leaves it running.
        POINT ptScreen{};
        GetCursorPos(&ptScreen);
        ShowDropMenu(ptScreen);
        return;
    }
    DropItem(m_pDragData->GetDragItem(), hTarget, hint, IsCtrlDown());
    EndDragging();
}

void CEditTreeCtrl::ShowDropMenu(POINT ptScreen) {
    CMenu menu;
    if (!menu.CreatePopupMenu()) {
        assert(!"cannot create the drop menu");
        return;
    }
    menu.AppendMenu(MF_STRING, ID_DROP_COPY, u"Copy Here");
    menu.AppendMenu(MF_STRING, ID_DROP_MOVE, u"Move Here");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_DROP_CANCEL, u"Cancel");
    menu.SetDefaultItem(IsCtrlDown() ? ID_DROP_COPY : ID_DROP_MOVE);
    menu.TrackPopupMenu(kTrackFlags, ptScreen.x, ptScreen.y, this);
}

void CEditTreeCtrl::OnDropCommand(UINT nID) {
    if (!m_pDragData) return;
    if (nID == ID_DROP_COPY || nID == ID_DROP_MOVE) {
        DropItem(m_pDragData->GetDragItem(), m_pDragData->GetDropItem(), m_pDragData->GetDropHint(),
                 nID == ID_DROP_COPY);
    }
    EndDragging();
}

void CEditTreeCtrl::SetDropCursor(HTREEITEM /*hTarget*/, EDropHint hint) {
    if (s_mapDropCursors.empty()) CreateDropCursors();
    const auto itHint = s_mapDropCursors.find(hint);
    if (itHint == s_mapDropCursors.end()) return;
    const auto itCursor = itHint->second.find(IsCtrlDown());
    if (itCursor != itHint->second.end()) SetCursor(itCursor->second);
}

HTREEITEM CEditTreeCtrl::LastTopLevelItem() const {
    HTREEITEM hLast = GetRootItem();
    for (HTREEITEM h = hLast; h; h = GetNextSiblingItem(h)) hLast = h;
    return hLast;
}

void CEditTreeCtrl::DropItem(HTREEITEM hDragged, HTREEITEM hTarget, EDropHint hint, bool bCopy) {
    assert(hDragged && "a drop without a dragged item");
    assert((hTarget || hint == DROP_BELOW || hint == DROP_NONE) && "only a drop below may lack a target");
    if (!hDragged || hint == DROP_NONE || IsInSubtree(hDragged, hTarget) || !CanDropItem(hDragged, hTarget, hint))
        return;
    if (!hTarget) {
        if (hint != DROP_BELOW) return;
        hTarget = LastTopLevelItem();
    }
    HTREEITEM hParent = GetParentItem(hTarget);
    HTREEITEM hInsertAfter = hTarget;
    if (hint == DROP_ABOVE) {
        const HTREEITEM hPrev = GetPrevSiblingItem(hTarget);
        hInsertAfter = hPrev ? hPrev : TVI_FIRST;
    } else if (hint == DROP_CHILD) {
        hParent = hTarget;
        hInsertAfter = TVI_LAST;
    }
    const CTreeEditStepScope step(m_history, bCopy ? kStepCopy : kStepMove);
    const HTREEITEM hNew = CopySubtree(hDragged, hParent, hInsertAfter);
    // Without a complete copy the source stays, so that a move can never lose the subtree.
    if (!hNew) return;
    RecordInsertedSubtree(hNew);
    SelectNewItem(hNew);
    if (!bCopy) RemoveSubtree(hDragged);
}

// Copies one item: label, images, data value, overlay and state images and row height. The
// selected, expanded, bold, cut and drop-highlighted states stay behind.
HTREEITEM CEditTreeCtrl::CopyItem(HTREEITEM hSource, HTREEITEM hParent, HTREEITEM hInsertAfter) {
    TVITEM item;
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE | TVIF_HANDLE | TVIF_INTEGRAL;
    item.stateMask = TVIS_OVERLAYMASK | TVIS_STATEIMAGEMASK;
    item.hItem = hSource;
    if (!GetItem(&item)) return nullptr;
    const HTREEITEM hNew = InsertItem(GetItemText(hSource), hParent, hInsertAfter);
    if (!hNew) return nullptr;
    item.hItem = hNew;
    SetItem(&item);
    OnItemCopied(hSource, hNew);
    return hNew;
}

HTREEITEM CEditTreeCtrl::CopySubtree(HTREEITEM hSource, HTREEITEM hParent, HTREEITEM hInsertAfter) {
    // A copy placed inside its own source would be copied again as it is walked.
    const bool bIntoItself = hParent && hParent != TVI_ROOT && IsInSubtree(hSource, hParent);
    const HTREEITEM hCopy = bIntoItself ? nullptr : CopyItem(hSource, hParent, hInsertAfter);
    if (!hCopy) return nullptr;
    // Pairs of a source item whose children are still to be copied and its copy. An explicit stack
    // keeps deep subtrees off the call stack.
    std::vector<std::pair<HTREEITEM, HTREEITEM>> vecPending{{hSource, hCopy}};
    while (!vecPending.empty()) {
        const auto [hFrom, hTo] = vecPending.back();
        vecPending.pop_back();
        for (HTREEITEM hChild = GetChildItem(hFrom); hChild; hChild = GetNextSiblingItem(hChild)) {
            const HTREEITEM hChildCopy = CopyItem(hChild, hTo, TVI_LAST);
            if (!hChildCopy) {
                assert(!"an item of the subtree could not be copied");
                DeleteItem(hCopy);  // no half copy is left in the tree
                return nullptr;
            }
            if (ItemHasChildren(hChild)) vecPending.emplace_back(hChild, hChildCopy);
        }
    }
    return hCopy;
}

void CEditTreeCtrl::OnItemCopied(HTREEITEM /*hSource*/, HTREEITEM /*hCopy*/) {}
