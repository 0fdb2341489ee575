#include "treectrl/edittreetracker.h"

#include "treectrl/edittreectrlex.h"

#include <cassert>
#include <vector>

namespace {

// A corner of a label counts as inside a rectangle by the half-open rule: left <= x < right and
// top <= y < bottom.
bool HasCornerIn(const CRect& rcLabel, const CRect& rc) {
    return rc.PtInRect(POINT{rcLabel.left, rcLabel.top}) || rc.PtInRect(POINT{rcLabel.right, rcLabel.bottom});
}

}  // namespace

void CEditTreeTracker::TrackSelection(CEditTreeCtrlEx* pTree, CPoint point) {
    assert(pTree != nullptr && "a rubber band without a tree");
    if (!pTree || m_pTree) return;
    m_pTree = pTree;

    // The band starts from nothing selected; what was selected is kept to put back on a cancel.
    std::vector<HTREEITEM> vecSaved;
    for (HTREEITEM h = pTree->GetFirstSelectedItem(); h; h = pTree->GetNextSelectedItem(h)) {
        vecSaved.push_back(h);
        pTree->DeselectItem(h);
    }

    if (!TrackRubberBand(pTree, point, TRUE)) {
        pTree->DeselectAll(nullptr);
        for (HTREEITEM h : vecSaved) pTree->SetItemState(h, TVIS_SELECTED, TVIS_SELECTED);
        pTree->Invalidate(TRUE);
    }
    m_pTree = nullptr;
}

void CEditTreeTracker::OnChangedRect(const CRect& /*rectOld*/) {
    assert(m_pTree != nullptr && "the band changed outside a run");
    if (!m_pTree) return;
    CRect rcBand = m_rect;
    rcBand.NormalizeRect();
    CRect rcClient;
    m_pTree->GetClientRect(&rcClient);

    m_pTree->SetRedraw(FALSE);
    bool bFirst = true;
    // Rows follow each other from the first one in view; the first item without a rectangle is
    // below the view, and so is every item after it.
    CRect rcLabel;
    for (HTREEITEM h = m_pTree->GetFirstVisibleItem(); h && m_pTree->GetItemRect(h, &rcLabel, TRUE);
         h = m_pTree->GetNextVisibleItem(h)) {
        if (!HasCornerIn(rcLabel, rcClient)) continue;
        if (HasCornerIn(rcLabel, rcBand)) {
            if (bFirst) {
                m_pTree->SelectItem(h);
                bFirst = false;
            }
            m_pTree->SetItemState(h, TVIS_SELECTED, TVIS_SELECTED);
        } else {
            m_pTree->DeselectItem(h);
        }
        m_pTree->InvalidateRect(&rcLabel, TRUE);
    }
    CRect rcInside = rcBand;
    rcInside.DeflateRect(1, 1);
    if (!rcInside.IsRectEmpty()) m_pTree->InvalidateRect(&rcInside, TRUE);
    m_pTree->SetRedraw(TRUE);
}
