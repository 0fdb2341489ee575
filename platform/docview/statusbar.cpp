/*
 * Builds the panes of a status bar from a list of ids and keeps their text and enabled state
 * current. SetIndicators makes the panes, so it has to run before the other methods have anything
 * to work on. After that OnUpdateCmdUI refreshes the indicators from command routing, while
 * SetPaneText writes a pane directly. They share one pane list and report changes to it through
 * NotifyChanged.
 */
#include "platform/docview/statusbar.h"

#include "platform/docview/frame.h"
#include "platform/docview/resources.h"

namespace {

const int kStatusBarHeight = 20;

}  // namespace

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    if (!pParentWnd) return FALSE;
    return CWnd::CreateEx(dwStyle, CRect(), pParentWnd, nID);
}

// Replaces the whole set of panes. A null array with a count of 0 is accepted and leaves the bar
// without panes.
BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
    if (nIDCount < 0 || (nIDCount > 0 && !lpIDArray)) return FALSE;
    const CResourceRegistry& resources = AfxGetResources();
    BOOL bAllFound = TRUE;
    m_vecPanes.clear();
    for (int i = 0; i < nIDCount; ++i) {
        Pane pane;
        pane.nID = lpIDArray[i];
        if (pane.nID == ID_SEPARATOR) {
            pane.text = resources.LoadString(AFX_IDS_IDLEMESSAGE);
        } else if (const std::u16string* pText = resources.FindString(pane.nID)) {
            pane.text = *pText;
        } else {
            // The empty pane is still added below, so pane indexes keep matching positions in
            // lpIDArray.
            bAllFound = FALSE;
        }
        m_vecPanes.push_back(pane);
    }
    NotifyChanged();
    return bAllFound;
}

UINT CStatusBar::GetItemID(int nIndex) const {
    return IsValidIndex(nIndex) ? m_vecPanes[static_cast<std::size_t>(nIndex)].nID : ID_SEPARATOR;
}

int CStatusBar::CommandToIndex(UINT nID) const {
    for (int i = 0; i < GetCount(); ++i) {
        if (m_vecPanes[static_cast<std::size_t>(i)].nID == nID) return i;
    }
    return -1;
}

BOOL CStatusBar::SetPaneText(int nIndex, std::u16string_view text) {
    if (!IsValidIndex(nIndex)) return FALSE;
    Pane& pane = m_vecPanes[static_cast<std::size_t>(nIndex)];
    if (pane.text != text) {
        pane.text = text;
        NotifyChanged();
    }
    return TRUE;
}

std::u16string CStatusBar::GetPaneText(int nIndex) const {
    if (!IsValidIndex(nIndex)) return {};
    const Pane& pane = m_vecPanes[static_cast<std::size_t>(nIndex)];
    // The text stays stored while the pane is disabled, so enabling it again brings the same text
    // back.
    return pane.bEnabled ? pane.text : std::u16string();
}

int CStatusBar::GetBarHeight() const { return kStatusBarHeight; }

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHandler) {
    bool bChanged = false;
    for (Pane& pane : m_vecPanes) {
        if (pane.nID == ID_SEPARATOR) continue;
        CCmdUI state(pane.nID);
        state.DoUpdate(pTarget, bDisableIfNoHandler);
        const bool bEnabled = state.m_bEnabled != FALSE;
        // The comparison has to come before the assignments below, which overwrite the old state.
        bChanged = bChanged || bEnabled != pane.bEnabled || (state.m_bTextSet && state.m_strText != pane.text);
        pane.bEnabled = bEnabled;
        if (state.m_bTextSet) pane.text = state.m_strText;
    }
    if (bChanged) NotifyChanged();
}
