#include "platform/docview/mdiframe.h"

#include "base/numbertext.h"
#include "platform/core/cmdids.h"
#include "platform/core/deferreddelete.h"
#include "platform/docview/doctemplate.h"
#include "platform/docview/document.h"
#include "platform/docview/mdichild.h"

#include <algorithm>
#include <cmath>

namespace {

const int kCascadeStep = 24;
const int kMinChildWidth = 160;
const int kMinChildHeight = 100;
const int kIconWidth = 160;
const int kIconHeight = 24;

// True for the Window popup: the one holding a window command (ID_WINDOW_NEW and the 15 ids after it).
bool IsWindowPopup(const MenuEntry& entry) {
    // The popup is recognised by its commands, not its text, so a renamed or translated menu still
    // matches. Only direct items count; popups nested in it are not searched.
    return entry.bPopup && std::any_of(entry.vecPopup.begin(), entry.vecPopup.end(), [](const MenuEntry& item) {
               return !item.bPopup && !item.bSeparator && item.nID >= ID_WINDOW_NEW && item.nID < ID_WINDOW_NEW + 16;
           });
}

}  // namespace

CMDIFrameWnd::CMDIFrameWnd() { MapWindowCommands(); }

CMDIFrameWnd::~CMDIFrameWnd() {
    // The children's windows go before the frame's own bookkeeping does.
    m_pActiveChild = nullptr;
    // The raw pointers go before the objects they point to, so none dangles while the children are
    // being deleted.
    m_vecZOrder.clear();
    m_vecChildren.clear();
}

void CMDIFrameWnd::MapWindowCommands() {
    m_commandMap.OnCommand(ID_WINDOW_NEW, [this] { OnWindowNew(); });
    m_commandMap.OnCommand(ID_WINDOW_CASCADE, [this] { MDICascade(); });
    m_commandMap.OnCommand(ID_WINDOW_TILE_HORZ, [this] { MDITile(); });
    m_commandMap.OnCommand(ID_WINDOW_ARRANGE, [this] { MDIIconArrange(); });
    m_commandMap.OnUpdateRange(ID_WINDOW_NEW, ID_WINDOW_TILE_HORZ,
                               [this](CCmdUI* pCmdUI) { pCmdUI->Enable(m_pActiveChild != nullptr); });
    m_commandMap.OnCommandRange(AFX_IDM_FIRST_MDICHILD, AFX_IDM_LAST_MDICHILD,
                                [this](UINT nID) { OnActivateWindowFromList(nID); });
    m_commandMap.OnUpdateRange(AFX_IDM_FIRST_MDICHILD, AFX_IDM_LAST_MDICHILD,
                               [this](CCmdUI* pCmdUI) { OnUpdateWindowFromList(pCmdUI); });
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::GetMDIChildren() const {
    std::vector<CMDIChildWnd*> vecChildren;
    for (const auto& pChild : m_vecChildren) vecChildren.push_back(pChild.get());
    return vecChildren;
}

void CMDIFrameWnd::MDIActivate(CMDIChildWnd* pChild) {
    // Compares pointer values only, so a child that was already removed, or belongs to another
    // frame, is ignored without being touched.
    if (pChild && std::find(m_vecZOrder.begin(), m_vecZOrder.end(), pChild) == m_vecZOrder.end()) return;
    if (pChild == m_pActiveChild) return;
    CMDIChildWnd* pOld = m_pActiveChild;
    // Set before either child is told, so code they run already sees the new child through
    // MDIGetActive().
    m_pActiveChild = pChild;
    if (pChild) {
        m_vecZOrder.erase(std::find(m_vecZOrder.begin(), m_vecZOrder.end(), pChild));
        m_vecZOrder.insert(m_vecZOrder.begin(), pChild);
    }
    // The old child hears first, so that the new view is the last to take the focus.
    if (pOld) pOld->OnMDIActivate(FALSE);
    if (pChild) pChild->OnMDIActivate(TRUE);
    RefreshMenuBar();
    OnUpdateFrameTitle(TRUE);
    NotifyHost(FrameChange::ActiveChild);
}

void CMDIFrameWnd::MDINext() {
    if (m_vecZOrder.size() < 2) return;
    CMDIChildWnd* pActive = m_vecZOrder.front();
    CMDIChildWnd* pNext = m_vecZOrder[1];
    // Rotates the order: A, B, C becomes B, C, A, and B is activated. Moving A to the back first
    // matters, because MDIActivate only brings a child to the front and would leave A second,
    // making the next call return to A.
    m_vecZOrder.erase(m_vecZOrder.begin());
    m_vecZOrder.push_back(pActive);
    MDIActivate(pNext);
}

void CMDIFrameWnd::MDIPrevious() {
    if (m_vecZOrder.size() < 2) return;
    MDIActivate(m_vecZOrder.back());
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::RestoredChildren() const {
    std::vector<CMDIChildWnd*> vecRestored;
    for (const auto& pChild : m_vecChildren) {
        if (pChild->IsWindow() && !pChild->IsIconic()) vecRestored.push_back(pChild.get());
    }
    return vecRestored;
}

void CMDIFrameWnd::MDICascade() {
    const std::vector<CMDIChildWnd*> vecChildren = RestoredChildren();
    const CRect& rcArea = GetClientArea();
    const int nSteps = static_cast<int>(vecChildren.size()) - 1;
    const int cx = std::max(static_cast<int>(rcArea.Width()) - kCascadeStep * nSteps, kMinChildWidth);
    const int cy = std::max(static_cast<int>(rcArea.Height()) - kCascadeStep * nSteps, kMinChildHeight);
    for (std::size_t i = 0; i < vecChildren.size(); ++i) {
        const int nOffset = kCascadeStep * static_cast<int>(i);
        vecChildren[i]->MoveWindow(rcArea.left + nOffset, rcArea.top + nOffset, cx, cy, TRUE);
    }
    NotifyHost(FrameChange::Arranged);
}

void CMDIFrameWnd::MDITile() {
    const std::vector<CMDIChildWnd*> vecChildren = RestoredChildren();
    if (vecChildren.empty()) return;
    // Up to three windows lie one above the other; more fill a grid of columns.
    const int nCount = static_cast<int>(vecChildren.size());
    const int nColumns = nCount < 4 ? 1 : static_cast<int>(std::sqrt(static_cast<double>(nCount)));
    const int nRows = (nCount + nColumns - 1) / nColumns;
    const CRect& rcArea = GetClientArea();
    const int cx = static_cast<int>(rcArea.Width()) / nColumns;
    const int cy = static_cast<int>(rcArea.Height()) / nRows;
    for (int i = 0; i < nCount; ++i) {
        const int nColumn = i / nRows;
        const int nRow = i % nRows;
        vecChildren[static_cast<std::size_t>(i)]->MoveWindow(rcArea.left + nColumn * cx, rcArea.top + nRow * cy, cx, cy,
                                                             TRUE);
    }
    NotifyHost(FrameChange::Arranged);
}

void CMDIFrameWnd::MDIIconArrange() {
    const CRect& rcArea = GetClientArea();
    const int nPerRow = std::max(static_cast<int>(rcArea.Width()) / kIconWidth, 1);
    int nPlaced = 0;
    for (const auto& pChild : m_vecChildren) {
        if (!pChild->IsWindow() || !pChild->IsIconic()) continue;
        const int x = rcArea.left + (nPlaced % nPerRow) * kIconWidth;
        const int y = rcArea.bottom - (nPlaced / nPerRow + 1) * kIconHeight;
        pChild->MoveWindow(x, y, kIconWidth, kIconHeight, TRUE);
        ++nPlaced;
    }
    NotifyHost(FrameChange::Arranged);
}

CMDIChildWnd* CMDIFrameWnd::AddMDIChild(std::unique_ptr<CMDIChildWnd> pChild) {
    if (!pChild) return nullptr;
    CMDIChildWnd* pRaw = pChild.get();
    m_vecChildren.push_back(std::move(pChild));
    // A new child joins at the back and is not yet active. It must be listed here before
    // MDIActivate will accept it.
    m_vecZOrder.push_back(pRaw);
    return pRaw;
}

void CMDIFrameWnd::DestroyMDIChild(CMDIChildWnd* pChild) {
    const auto it =
        std::find_if(m_vecChildren.begin(), m_vecChildren.end(), [pChild](const auto& p) { return p.get() == pChild; });
    if (it == m_vecChildren.end()) return;
    const bool bWasActive = pChild == m_pActiveChild;
    if (bWasActive) {
        // Cleared before the child is told, so that MDIActivate further down finds no old child
        // and does not deactivate this one a second time.
        m_pActiveChild = nullptr;
        pChild->OnMDIActivate(FALSE);
    }
    // Ownership is moved out because the child's own DestroyFrame may be the caller: erasing the
    // list entry must not free an object whose method is still running. Both lists drop the child
    // before its window is destroyed, so code run by that step no longer finds it here.
    std::unique_ptr<CMDIChildWnd> pOwned = std::move(*it);
    m_vecChildren.erase(it);
    m_vecZOrder.erase(std::remove(m_vecZOrder.begin(), m_vecZOrder.end(), pChild), m_vecZOrder.end());
    pChild->DestroyWindow();
    DeferDelete(std::move(pOwned));
    NotifyHost(FrameChange::ChildFrames);
    if (bWasActive) {
        // When no child is left this passes null, and MDIActivate returns at once because the
        // active pointer is already null; hence the separate notices below.
        MDIActivate(m_vecZOrder.empty() ? nullptr : m_vecZOrder.front());
        if (!m_pActiveChild) {
            // No child took over: the menu, caption and host still need to hear of it.
            RefreshMenuBar();
            OnUpdateFrameTitle(TRUE);
            NotifyHost(FrameChange::ActiveChild);
        }
    } else {
        RefreshMenuBar();  // the window list lost an entry
    }
}

CRect CMDIFrameWnd::GetNextChildRect() const {
    const CRect& rcArea = GetClientArea();
    // The offset wraps after eight children: the first gets 0, the eighth 168, the ninth 0 again,
    // so new windows do not wander out of the area.
    const int nOffset = kCascadeStep * (static_cast<int>(m_vecChildren.size() % 8));
    const int cx = std::max(static_cast<int>(rcArea.Width()) * 3 / 4, kMinChildWidth);
    const int cy = std::max(static_cast<int>(rcArea.Height()) * 3 / 4, kMinChildHeight);
    return CRect(rcArea.left + nOffset, rcArea.top + nOffset, rcArea.left + nOffset + cx, rcArea.top + nOffset + cy);
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
    if (m_pActiveChild && m_pActiveChild->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame() { return m_pActiveChild ? static_cast<CFrameWnd*>(m_pActiveChild) : this; }

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    const bool bAddDocument =
        bAddToTitle && (GetStyle() & FWS_ADDTOTITLE) && m_pActiveChild && m_pActiveChild->GetActiveDocument();
    // Uses the child's caption rather than the document's title, so a window number in it is kept.
    // The child's caption must therefore be up to date first.
    SetWindowText(bAddDocument ? TitleWithDocument(m_pActiveChild->GetWindowText()) : GetTitle());
}

void CMDIFrameWnd::OnWindowNew() {
    CDocument* pDoc = m_pActiveChild ? m_pActiveChild->GetActiveDocument() : nullptr;
    CDocTemplate* pTemplate = pDoc ? pDoc->GetDocTemplate() : nullptr;
    if (!pTemplate) return;
    CFrameWnd* pFrame = pTemplate->CreateNewFrame(pDoc, m_pActiveChild);
    if (pFrame) pTemplate->InitialUpdateFrame(pFrame, pDoc, TRUE);
}

UINT CMDIFrameWnd::GetMenuBarID() const {
    const UINT nShared = m_pActiveChild ? m_pActiveChild->GetSharedMenuID() : 0;
    return nShared ? nShared : m_nIDResource;
}

// Appends to the popup it is given, so the caller must pass a bar without a window list or the
// entries would appear twice. Numbers follow creation order, not activation: the third child is
// always offered as "3 " plus its title, with the id AFX_IDM_FIRST_MDICHILD + 2. Children beyond
// the id range are left out.
void CMDIFrameWnd::DecorateMenuBar(MenuResource& menuBar) {
    CFrameWnd::DecorateMenuBar(menuBar);
    const auto itPopup = std::find_if(menuBar.vecEntries.begin(), menuBar.vecEntries.end(), IsWindowPopup);
    if (itPopup == menuBar.vecEntries.end() || m_vecChildren.empty()) return;
    itPopup->vecPopup.push_back(MenuEntry::Separator());
    for (std::size_t i = 0; i < m_vecChildren.size() && i <= AFX_IDM_LAST_MDICHILD - AFX_IDM_FIRST_MDICHILD; ++i) {
        const UINT nID = AFX_IDM_FIRST_MDICHILD + static_cast<UINT>(i);
        itPopup->vecPopup.push_back(MenuEntry::Command(
            nID, DecimalText(static_cast<long long>(i) + 1) + u" " + m_vecChildren[i]->GetWindowText()));
    }
}

void CMDIFrameWnd::OnActivateWindowFromList(UINT nID) {
    // Reverses the numbering of DecorateMenuBar. An id from a list that has since become shorter
    // falls outside the range and is ignored.
    const std::size_t nIndex = nID - AFX_IDM_FIRST_MDICHILD;
    if (nIndex < m_vecChildren.size()) MDIActivate(m_vecChildren[nIndex].get());
}

void CMDIFrameWnd::OnUpdateWindowFromList(CCmdUI* pCmdUI) {
    const std::size_t nIndex = pCmdUI->m_nID - AFX_IDM_FIRST_MDICHILD;
    const bool bExists = nIndex < m_vecChildren.size();
    pCmdUI->Enable(bExists);
    pCmdUI->SetCheck(bExists && m_vecChildren[nIndex].get() == m_pActiveChild ? 1 : 0);
}

void CMDIFrameWnd::OnDestroy() {
    // Children still open (when the frame is destroyed without closing its documents) go with it.
    while (!m_vecChildren.empty()) DestroyMDIChild(m_vecChildren.back().get());
    CFrameWnd::OnDestroy();
}
