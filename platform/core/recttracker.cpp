/*
 * Runs a rubber band as a loop over events from the band service, which also does the drawing.
 * m_rect is the rectangle being pulled and may be inverted; m_rcShown is the copy last drawn. Each
 * change takes the old band away, tells the subclass, then draws the new one, and every way out of
 * the loop leaves no band on the window.
 */
#include "platform/core/recttracker.h"

#include "platform/core/services.h"
#include "platform/core/wnd.h"

namespace {

CRect Normalized(const RECT& rc) {
    CRect rcNormal(rc);
    rcNormal.NormalizeRect();
    return rcNormal;
}

IRubberBandService& RubberBand() {
    return ServiceOrHeadless<IRubberBandService, CHeadlessRubberBand>(GetPlatformServices().pRubberBand);
}

}  // namespace

void CRectTracker::DrawTrackerRect(const RECT* lpRect, CWnd* pWnd, bool bErase) {
    if (!lpRect) return;
    IRubberBandService& band = RubberBand();
    if (bErase) {
        band.EraseBand(pWnd, Normalized(*lpRect));
    } else {
        band.DrawBand(pWnd, Normalized(*lpRect));
    }
}

void CRectTracker::AdjustRect(RECT* /*lpRect*/) {}

void CRectTracker::OnChangedRect(const CRect& /*rectOld*/) {}

bool CRectTracker::MoveFarCorner(POINT pt, bool bAllowInvert) {
    const CRect rcOld = m_rect;
    // Without bAllowInvert the corner stops at the fixed one: with left at 10, a mouse at 4 gives
    // right 10, otherwise 4. AdjustRect runs before the comparison, so a subclass that snaps the
    // rectangle back causes no redraw.
    m_rect.right = bAllowInvert || pt.x >= m_rect.left ? pt.x : m_rect.left;
    m_rect.bottom = bAllowInvert || pt.y >= m_rect.top ? pt.y : m_rect.top;
    AdjustRect(&m_rect);
    return m_rect != rcOld;
}

void CRectTracker::ShowBand(CWnd* pWnd) {
    // The copy is kept because m_rect has already moved on by the time the band is erased.
    m_rcShown = m_rect;
    m_bBandShown = true;
    DrawTrackerRect(&m_rcShown, pWnd, false);
}

void CRectTracker::HideBand(CWnd* pWnd) {
    if (!m_bBandShown) return;
    m_bBandShown = false;
    DrawTrackerRect(&m_rcShown, pWnd, true);
}

BOOL CRectTracker::TrackRubberBand(CWnd* pWnd, CPoint point, BOOL bAllowInvert) {
    if (!pWnd || CWnd::GetCapture()) return FALSE;
    m_rect.SetRect(point.x, point.y, point.x, point.y);
    const CRect rcStart = m_rect;
    pWnd->SetCapture();
    IRubberBandService& band = RubberBand();
    bool bAccepted = false;
    for (bool bRunning = true; bRunning;) {
        const RubberBandEvent event = band.NextRubberBandEvent(pWnd);
        switch (event.kind) {
            case RubberBandEvent::Kind::MouseMove: {
                const CRect rcOld = m_rect;
                if (!MoveFarCorner(event.pt, bAllowInvert != FALSE)) break;
                // OnChangedRect runs while the band is off the window, and anything it changes in
                // m_rect shows in the band drawn next.
                HideBand(pWnd);
                OnChangedRect(rcOld);
                ShowBand(pWnd);
                break;
            }
            case RubberBandEvent::Kind::LButtonUp: {
                const CRect rcOld = m_rect;
                // The result is ignored because the release counts even if the mouse did not move
                // since the last event.
                MoveFarCorner(event.pt, bAllowInvert != FALSE);
                HideBand(pWnd);
                OnChangedRect(rcOld);
                bAccepted = true;
                bRunning = false;
                break;
            }
            default:
                HideBand(pWnd);
                bRunning = false;
                break;
        }
    }
    // The capture may have been lost or taken by another window during the run, so it is released
    // only if pWnd still holds it.
    if (CWnd::GetCapture() == pWnd) ReleaseCapture();
    if (!bAccepted) m_rect = rcStart;
    return bAccepted && m_rect != rcStart ? TRUE : FALSE;
}
