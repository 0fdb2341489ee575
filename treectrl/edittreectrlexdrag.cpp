// CEditTreeCtrlEx: the rubber band's start, and the drag and drop of the whole selection.
#include "treectrl/edittreectrlex.h"

#include "platform/draw/syscolors.h"

void CEditTreeCtrlEx::OnLButtonDown(UINT nFlags, CPoint point) {
    if (m_bMultiSelect) {
        UINT nHitFlags = 0;
        HitTest(point, &nHitFlags);
        if (nHitFlags & (TVHT_ONITEMRIGHT | TVHT_NOWHERE)) {
            m_tracker.TrackSelection(this, point);
            return;  // the press belongs to the band, not to the control
        }
    }
    CEditTreeCtrl::OnLButtonDown(nFlags, point);
}

// While the band runs its nested loop, repaints come between the selection changes; leaving the
// background alone keeps them from flickering.
BOOL CEditTreeCtrlEx::OnEraseBkgnd(CDC* pDC) {
    if (m_tracker.IsTracking()) return TRUE;
    return CEditTreeCtrl::OnEraseBkgnd(pDC);
}

bool CEditTreeCtrlEx::CanDropItem(HTREEITEM /*hDragged*/, HTREEITEM hTarget, EDropHint /*hint*/) {
    for (HTREEITEM h = GetFirstSelectedItem(); h; h = GetNextSelectedItem(h)) {
        if (IsInSubtree(h, hTarget)) return false;
    }
    return true;
}

std::unique_ptr<CDragData> CEditTreeCtrlEx::CreateDragData(HTREEITEM hDragged, bool bRightDrag) {
    return std::make_unique<CDragDataEx>(this, hDragged, bRightDrag);
}

// The selected items are repainted so that the custom draw below takes effect at once.
void CEditTreeCtrlEx::BeginDragging() {
    CEditTreeCtrl::BeginDragging();
    InvalidateSelectedItems();
    UpdateWindow();
}

void CEditTreeCtrlEx::EndDragging() {
    CEditTreeCtrl::EndDragging();
    InvalidateSelectedItems();
    UpdateWindow();
}

// Each step is CEditTreeCtrl's drop of one item, which checks it again and makes its copy the
// caret. The target is checked against the whole selection once before the first step: the caret
// changes of the steps may clear the selection, and with it the protection of the later steps. A
// drag whose item was deleted meanwhile (Delete pressed during the drag) drops nothing: what is
// selected then is not what the user picked up.
void CEditTreeCtrlEx::DropItem(HTREEITEM hDragged, HTREEITEM hTarget, EDropHint hint, bool bCopy) {
    if (hint == DROP_NONE || !ItemExists(hDragged) || !CanDropItem(hDragged, hTarget, hint)) return;
    std::vector<HTREEITEM> vecTop;
    CollectTopSelectedItems(vecTop);
    const CTreeEditStepScope step(m_history, bCopy ? kStepCopy : kStepMove);
    SetRedraw(FALSE);
    for (HTREEITEM h : vecTop) CEditTreeCtrl::DropItem(h, hTarget, hint, bCopy);
    SetRedraw(TRUE);
}

// During a drag every selected item keeps a button-face label background, while the drop target
// shows the control's own highlight.
void CEditTreeCtrlEx::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    if (!m_pDragData) return;
    auto* pDraw = reinterpret_cast<NMTVCUSTOMDRAW*>(pNMHDR);
    if (pDraw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *pResult = CDRF_NOTIFYITEMDRAW;
    } else if (pDraw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        const HTREEITEM hItem = ItemFromSpec(pDraw->nmcd.dwItemSpec);
        const HTREEITEM hDropTarget = GetDropHilightItem();
        if (hDropTarget && hItem != hDropTarget && IsSelected(hItem)) pDraw->clrTextBk = GetSysColor(COLOR_BTNFACE);
    }
}
