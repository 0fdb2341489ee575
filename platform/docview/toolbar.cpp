#include "platform/docview/toolbar.h"

#include "platform/docview/frame.h"
#include "platform/docview/resources.h"

namespace {

// Room around the buttons inside the bar.
const int kBarBorder = 8;

}  // namespace

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD /*dwCtrlStyle*/, DWORD dwStyle, CRect /*rcBorders*/, UINT nID) {
    if (!pParentWnd) return FALSE;
    return CWnd::CreateEx(dwStyle, CRect(), pParentWnd, nID);
}

BOOL CToolBar::LoadToolBar(UINT nIDResource) {
    const ToolbarResource* pResource = AfxGetResources().FindToolbar(nIDResource);
    if (!pResource) return FALSE;
    std::vector<ToolbarButton> vecButtons;
    int nImage = 0;
    for (UINT nID : pResource->vecButtons) {
        ToolbarButton button;
        button.nID = nID;
        if (nID != 0) button.iImage = nImage++;
        vecButtons.push_back(button);
    }
    if (nImage > pResource->nImageCount) return FALSE;
    m_vecButtons = std::move(vecButtons);
    m_sizeButton = CSize(pResource->cxButton, pResource->cyButton);
    if (CFrameWnd* pFrame = GetParentFrame()) pFrame->RecalcLayout();
    NotifyChanged();
    return TRUE;
}

ToolbarButton CToolBar::GetButton(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetCount()) return {};
    return m_vecButtons[static_cast<std::size_t>(nIndex)];
}

std::u16string CToolBar::GetButtonToolTip(int nIndex) const {
    const UINT nID = GetItemID(nIndex);
    return nID == 0 ? std::u16string() : TooltipPart(AfxGetResources().LoadString(nID));
}

BOOL CToolBar::ClickButton(int nIndex) {
    const ToolbarButton button = GetButton(nIndex);
    CFrameWnd* pFrame = GetParentFrame();
    // A bad index is caught here as well, because GetButton answers it with a button whose id is
    // 0.
    if (button.nID == 0 || !button.bEnabled || !pFrame) return FALSE;
    return pFrame->ExecuteCommand(button.nID);
}

int CToolBar::GetBarHeight() const { return static_cast<int>(m_sizeButton.cy) + kBarBorder; }

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHandler) {
    bool bChanged = false;
    for (ToolbarButton& button : m_vecButtons) {
        if (button.nID == 0) continue;
        CCmdUI state(button.nID);
        state.DoUpdate(pTarget, bDisableIfNoHandler);
        const bool bEnabled = state.m_bEnabled != FALSE;
        const bool bChecked = state.m_nCheck != 0;
        bChanged = bChanged || bEnabled != button.bEnabled || bChecked != button.bChecked;
        button.bEnabled = bEnabled;
        button.bChecked = bChecked;
    }
    if (bChanged) NotifyChanged();
}
