/*
 * Ties a document window to the multiple-document frame that is its parent. Loading, activation,
 * menu refresh and closing go through that frame, found by casting the parent, so a parent of
 * another type makes them fail, do nothing or fall back to plain frame behaviour. Titles travel
 * upwards: the child sets its own caption, and the frame then builds its window list and caption
 * from it.
 */
#include "platform/docview/mdichild.h"

#include "platform/docview/mdiframe.h"
#include "platform/docview/view.h"
#include "platform/docview/winapp.h"

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
    auto* pMDIFrame = dynamic_cast<CMDIFrameWnd*>(pParentWnd);
    // Checked before the base class creates anything, so a wrong or null parent fails with no
    // window to clean up.
    if (!pMDIFrame) return FALSE;
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext)) return FALSE;
    pMDIFrame->NotifyHost(FrameChange::ChildFrames);
    return TRUE;
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const { return dynamic_cast<CMDIFrameWnd*>(GetParent()); }

CRect CMDIChildWnd::GetDefaultRect(CWnd* pParentWnd) const {
    auto* pMDIFrame = dynamic_cast<CMDIFrameWnd*>(pParentWnd);
    return pMDIFrame ? pMDIFrame->GetNextChildRect() : CFrameWnd::GetDefaultRect(pParentWnd);
}

void CMDIChildWnd::MDIActivate() {
    if (CMDIFrameWnd* pMDIFrame = GetMDIFrame()) pMDIFrame->MDIActivate(this);
}

void CMDIChildWnd::ActivateFrame(int nCmdShow) {
    ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow);
    NotifyHost(FrameChange::Visibility);
    MDIActivate();
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate) {
    CView* pView = GetActiveView();
    if (pView) pView->OnActivateView(bActivate, pView, pView);
}

UINT CMDIChildWnd::GetSharedMenuID() const { return AfxGetResources().FindMenu(m_nIDResource) ? m_nIDResource : 0; }

void CMDIChildWnd::RefreshMenuBar() {
    CMDIFrameWnd* pMDIFrame = GetMDIFrame();
    if (pMDIFrame && pMDIFrame->MDIGetActive() == this) pMDIFrame->RefreshMenuBar();
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    CDocument* pDoc = GetActiveDocument();
    const bool bAddDocument = bAddToTitle && (GetStyle() & FWS_ADDTOTITLE) && pDoc;
    // Must come before the frame is told: its window list and caption both read this text.
    SetWindowText(bAddDocument ? DocumentTitleText(pDoc) : GetTitle());
    CMDIFrameWnd* pMDIFrame = GetMDIFrame();
    if (!pMDIFrame) return;
    // The window list shows the children's titles, and the main caption the active one's.
    pMDIFrame->RefreshMenuBar();
    if (pMDIFrame->MDIGetActive() == this) pMDIFrame->OnUpdateFrameTitle(TRUE);
}

void CMDIChildWnd::SetIconic(bool bIconic) {
    // The host reports this state and is notified of changes in turn; stopping on no change keeps
    // the two from echoing each other.
    if (m_bIconic == bIconic) return;
    m_bIconic = bIconic;
    NotifyHost(FrameChange::Visibility);
}

void CMDIChildWnd::DestroyFrame() {
    // The frame owns and lists this object, so the frame must remove it; destroying only the
    // window would leave an entry for a dead child.
    if (CMDIFrameWnd* pMDIFrame = GetMDIFrame()) {
        pMDIFrame->DestroyMDIChild(this);
        return;
    }
    DestroyWindow();
}
