#include "platform/docview/frame.h"

#include "base/numbertext.h"
#include "platform/core/deferreddelete.h"
#include "platform/core/keystate.h"
#include "platform/docview/accel.h"
#include "platform/docview/controlbar.h"
#include "platform/docview/document.h"
#include "platform/docview/statusbar.h"
#include "platform/docview/view.h"
#include "platform/docview/winapp.h"

#include <algorithm>

namespace {

// Replaces the "Recent File" placeholder (ID_FILE_MRU_FILE1) in any popup by one entry per recent
// file; with no recent files the placeholder stays.
void InsertRecentFiles(std::vector<MenuEntry>& vecEntries, const std::vector<std::u16string>& vecTexts) {
    // Walks by index because the erase and insert below invalidate iterators, and the entry
    // reference with them.
    for (std::size_t i = 0; i < vecEntries.size(); ++i) {
        MenuEntry& entry = vecEntries[i];
        if (entry.bPopup) {
            InsertRecentFiles(entry.vecPopup, vecTexts);
        } else if (!entry.bSeparator && entry.nID == ID_FILE_MRU_FILE1 && !vecTexts.empty()) {
            std::vector<MenuEntry> vecRecent;
            for (std::size_t k = 0; k < vecTexts.size(); ++k) {
                vecRecent.push_back(MenuEntry::Command(ID_FILE_MRU_FILE1 + static_cast<UINT>(k), vecTexts[k]));
            }
            vecEntries.erase(vecEntries.begin() + static_cast<std::ptrdiff_t>(i));
            vecEntries.insert(vecEntries.begin() + static_cast<std::ptrdiff_t>(i), vecRecent.begin(), vecRecent.end());
            // Steps to the last inserted entry: with the placeholder at index 2 and three files, i
            // becomes 4 and the loop goes on at 5. The list is not empty here, so the subtraction
            // cannot wrap.
            i += vecRecent.size() - 1;
        }
    }
}

const int kDefaultFrameWidth = 640;
const int kDefaultFrameHeight = 480;

int OrDefault(int nValue, int nDefault) { return nValue == CW_USEDEFAULT ? nDefault : nValue; }

}  // namespace

CFrameWnd::CFrameWnd() { MapFrameCommands(); }

CFrameWnd::~CFrameWnd() = default;

void CFrameWnd::MapFrameCommands() {
    m_commandMap.OnCommandRange(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, [this](UINT nID) { OnBarCheck(nID); });
    m_commandMap.OnUpdateRange(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR,
                               [this](CCmdUI* pCmdUI) { OnUpdateControlBarMenu(pCmdUI); });
    m_commandMap.OnUpdateRange(ID_INDICATOR_CAPS, ID_INDICATOR_SCRL,
                               [this](CCmdUI* pCmdUI) { OnUpdateKeyIndicator(pCmdUI); });
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
    // A frame is loaded once; a second call leaves its title, menu and window untouched.
    if (IsWindow()) return FALSE;
    m_nIDResource = nIDResource;
    const CResourceRegistry& resources = AfxGetResources();
    m_strTitle = PromptPart(resources.LoadString(nIDResource));  // the string's first field
    CWinApp* pApp = AfxGetApp();
    if (m_strTitle.empty() && pApp) m_strTitle = pApp->GetAppTitle();

    CREATESTRUCT cs;
    cs.style = dwDefaultStyle;
    if (!PreCreateWindow(cs)) return FALSE;
    // Stored before CreateEx because the OnCreate without parameters reads the record from this
    // member.
    m_createStruct = cs;
    const CRect rcDefault = GetDefaultRect(pParentWnd);
    // Each field falls back on its own. With x set to 100 and cx left at CW_USEDEFAULT, the base
    // default rectangle gives left 100 and right 740.
    const int x = OrDefault(cs.x, rcDefault.left);
    const int y = OrDefault(cs.y, rcDefault.top);
    const CRect rc(x, y, x + OrDefault(cs.cx, rcDefault.Width()), y + OrDefault(cs.cy, rcDefault.Height()));
    // OnCreate takes no context, so it travels in this member. It is reset right after CreateEx,
    // so no pointer to the caller's context stays behind.
    m_pCreateContext = pContext;
    const BOOL bCreated = CreateEx(cs.style, rc, pParentWnd, 0);
    m_pCreateContext = nullptr;
    if (!bCreated) return FALSE;

    if (const AcceleratorTable* pTable = resources.FindAccelerators(nIDResource)) m_accelerators = *pTable;
    RefreshMenuBar();
    OnUpdateFrameTitle(TRUE);
    return TRUE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& /*cs*/) { return TRUE; }

CRect CFrameWnd::GetDefaultRect(CWnd* /*pParentWnd*/) const {
    return CRect(0, 0, kDefaultFrameWidth, kDefaultFrameHeight);
}

int CFrameWnd::OnCreate() { return OnCreate(&m_createStruct); }

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs) { return OnCreateClient(lpcs, m_pCreateContext) ? 0 : -1; }

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT /*lpcs*/, CCreateContext* pContext) {
    // Having no view to make counts as success; only a view that fails to be created makes
    // OnCreate answer -1.
    if (!pContext || !pContext->m_newViewFactory) return TRUE;
    return CreateView(pContext) ? TRUE : FALSE;
}

CView* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
    std::unique_ptr<CView> pView = pContext->m_newViewFactory();
    if (!pView) return nullptr;
    CRect rcClient;
    GetClientRect(&rcClient);
    CREATESTRUCT cs;
    cs.style = WS_CHILD | WS_VISIBLE | WS_BORDER;
    cs.x = 0;
    cs.y = 0;
    cs.cx = rcClient.Width();
    cs.cy = rcClient.Height();
    // A refusal here destroys the view through the local pointer, before the frame or the document
    // knows of it.
    if (!pView->PreCreateWindow(cs)) return nullptr;
    CView* pRaw = pView.get();
    pRaw->m_pDocument = pContext->m_pCurrentDoc;  // GetDocument works already in the view's OnCreate
    pRaw->m_createStruct = cs;
    // The frame takes ownership before the window is made, so GetOwnedView already answers the
    // view during its creation.
    m_pOwnedView = std::move(pView);
    if (!pRaw->CreateEx(cs.style, CRect(0, 0, OrDefault(cs.cx, 0), OrDefault(cs.cy, 0)), this, nID)) {
        pRaw->m_pDocument = nullptr;
        m_pOwnedView.reset();
        return nullptr;
    }
    // The document lists the view only once its window exists, so the failure path above has
    // nothing to remove from the list.
    if (pContext->m_pCurrentDoc) pContext->m_pCurrentDoc->AddView(pRaw);
    return pRaw;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
    if (m_accelerators.empty()) return FALSE;
    // The keys come from this frame's own table, but the command goes to the top-level frame.
    return TranslateAccelerator(GetTopLevelFrame(), m_accelerators, pMsg);
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
    if (m_pActiveView && m_pActiveView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    CWinApp* pApp = AfxGetApp();
    // Only the outermost frame passes a command on to the application. A nested frame answers
    // FALSE instead, so the frames around it can still try their own handlers first.
    return pApp && GetTopLevelFrame() == this ? pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) : FALSE;
}

BOOL CFrameWnd::ExecuteCommand(UINT nID) {
    CFrameWnd* pTop = GetTopLevelFrame();
    CCmdUI state(nID);
    // The state is asked from the same frame that the command is sent to, so both take the same
    // route.
    state.DoUpdate(pTop, TRUE);
    if (!state.m_bEnabled) return FALSE;
    return pTop->OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr);
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM /*lParam*/) {
    ExecuteCommand(LOWORD(wParam));
    // The message counts as handled even when the command was disabled and did not run.
    return TRUE;
}

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        // The base class does not see WM_CLOSE, so the window stays open unless OnClose destroys
        // it.
        OnClose();
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
    CView* pViewOld = m_pActiveView;
    if (pViewOld == pViewNew) return;
    // Stored before the notifications, so both views already find the new one through
    // GetActiveView. The old view is told first.
    m_pActiveView = pViewNew;
    if (!bNotify) return;
    if (pViewOld) pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    if (pViewNew) pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CDocument* CFrameWnd::GetActiveDocument() {
    CFrameWnd* pFrame = GetActiveFrame();
    CView* pView = pFrame ? pFrame->GetActiveView() : nullptr;
    return pView ? pView->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
    if (m_pOwnedView) m_pOwnedView->OnInitialUpdate();
    // Activated without notice because ActivateFrame sends the notice next; notifying here as well
    // would tell the view twice.
    if (!m_pActiveView && m_pOwnedView) SetActiveView(m_pOwnedView.get(), FALSE);
    if (bMakeVisible) ActivateFrame();
    if (pDoc) pDoc->UpdateFrameCounts();
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
    ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow);
    NotifyHost(FrameChange::Visibility);
    // The same view is passed as new and old: the frame was activated, but its active view did not
    // change.
    if (m_pActiveView) m_pActiveView->OnActivateView(TRUE, m_pActiveView, m_pActiveView);
}

CFrameWnd* CFrameWnd::GetTopLevelFrame() {
    CFrameWnd* pTop = this;
    // The walk goes on to the last parent, so windows that are not frames may lie between nested
    // frames.
    for (CWnd* pWnd = GetParent(); pWnd; pWnd = pWnd->GetParent()) {
        if (auto* pFrame = dynamic_cast<CFrameWnd*>(pWnd)) pTop = pFrame;
    }
    return pTop;
}

void CFrameWnd::SetWindowText(std::u16string_view text) {
    // Titles are refreshed often, so an unchanged text returns before the host is told.
    if (text == m_strWindowText) return;
    m_strWindowText = text;
    NotifyHost(FrameChange::Title);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    CDocument* pDoc = GetActiveDocument();
    if (!bAddToTitle || !(GetStyle() & FWS_ADDTOTITLE) || !pDoc) {
        SetWindowText(m_strTitle);
        return;
    }
    SetWindowText(TitleWithDocument(DocumentTitleText(pDoc)));
}

std::u16string CFrameWnd::TitleWithDocument(const std::u16string& documentText) const {
    // For title "Editor" and document text "a.txt" this gives "a.txt - Editor", and the line below
    // "Editor - a.txt".
    if (GetStyle() & FWS_PREFIXTITLE) return documentText + u" - " + m_strTitle;
    return m_strTitle + u" - " + documentText;
}

std::u16string CFrameWnd::GetDocumentWindowName() const {
    const CView* pView = GetActiveView();
    return WindowNameOn(pView ? pView->GetDocument() : nullptr);
}

std::u16string CFrameWnd::WindowNameOn(const CDocument* pDoc) const {
    if (!pDoc) return {};
    return m_nWindow > 0 ? pDoc->GetTitle() + u":" + DecimalText(m_nWindow) : pDoc->GetTitle();
}

std::u16string CFrameWnd::DocumentTitleText(const CDocument* pDoc) const {
    if (!pDoc) return {};
    // A modified document "a.txt" in window number 2 reads "a.txt:2 *".
    return pDoc->IsModified() ? WindowNameOn(pDoc) + u" *" : WindowNameOn(pDoc);
}

void CFrameWnd::DecorateMenuBar(MenuResource& menuBar) {
    CWinApp* pApp = AfxGetApp();
    if (pApp) InsertRecentFiles(menuBar.vecEntries, pApp->GetRecentFileMenuTexts());
}

void CFrameWnd::RefreshMenuBar() {
    // The old menu goes first, so a frame whose menu resource is not found ends up without a menu
    // bar.
    m_menuBar.DestroyMenu();
    if (const MenuResource* pResource = AfxGetResources().FindMenu(GetMenuBarID())) {
        // A copy is decorated because the registered resource must keep its placeholder; the next
        // refresh needs it to insert the then current files.
        MenuResource decorated = *pResource;
        DecorateMenuBar(decorated);
        LoadMenuFromResource(m_menuBar, decorated);
    }
    NotifyHost(FrameChange::MenuBar);
}

void CFrameWnd::OnInitMenuPopup(CMenu* pPopupMenu) {
    if (!pPopupMenu) return;
    CFrameWnd* pTarget = GetTopLevelFrame();
    for (int i = 0; i < pPopupMenu->GetMenuItemCount(); ++i) {
        const UINT nPos = static_cast<UINT>(i);
        const UINT nState = pPopupMenu->GetMenuState(nPos, MF_BYPOSITION);
        if (nState & MF_POPUP) {
            OnInitMenuPopup(pPopupMenu->GetSubMenu(i));
            continue;
        }
        if (nState & MF_SEPARATOR) continue;
        CCmdUI state(pPopupMenu->GetMenuItemID(i));
        state.DoUpdate(pTarget, TRUE);
        // The text is replaced first because ModifyMenu sets the item's flags anew, which would
        // undo the enabled and checked states applied below.
        if (state.m_bTextSet) pPopupMenu->ModifyMenu(nPos, MF_BYPOSITION | MF_STRING, state.m_nID, state.m_strText);
        pPopupMenu->EnableMenuItem(nPos, MF_BYPOSITION | (state.m_bEnabled ? MF_ENABLED : MF_GRAYED));
        pPopupMenu->CheckMenuItem(nPos, MF_BYPOSITION | (state.m_nCheck ? MF_CHECKED : MF_UNCHECKED));
    }
}

// A frame without a menu passes null, which OnInitMenuPopup ignores.
void CFrameWnd::UpdateMenuBarState() { OnInitMenuPopup(GetMenu()); }

void CFrameWnd::OnMenuSelect(UINT nID) { SetMessageText(nID == 0 ? AFX_IDS_IDLEMESSAGE : nID); }

void CFrameWnd::SetMessageText(std::u16string_view text) {
    CFrameWnd* pTop = GetTopLevelFrame();
    // Without a status bar in the top-level frame the text is dropped.
    if (auto* pStatusBar = dynamic_cast<CStatusBar*>(pTop->GetControlBar(AFX_IDW_STATUS_BAR)))
        pStatusBar->SetPaneText(0, text);
}

void CFrameWnd::SetMessageText(UINT nID) { SetMessageText(GetMessageString(nID)); }

std::u16string CFrameWnd::GetMessageString(UINT nID) const { return PromptPart(AfxGetResources().LoadString(nID)); }

std::u16string CFrameWnd::GetToolTipText(UINT nID) const { return TooltipPart(AfxGetResources().LoadString(nID)); }

CControlBar* CFrameWnd::GetControlBar(UINT nID) const {
    for (CWnd* pChild : GetChildren()) {
        auto* pBar = dynamic_cast<CControlBar*>(pChild);
        if (pBar && pBar->GetDlgCtrlID() == nID) return pBar;
    }
    return nullptr;
}

void CFrameWnd::DockControlBar(CControlBar* pBar) {
    if (!pBar) return;
    // Only edges that both the frame and the bar accept count, and top wins over bottom. If
    // neither is left, the bar keeps its alignment but is still laid out.
    const DWORD dwAllowed = m_dwDockStyle & pBar->GetDockingStyle();
    if (dwAllowed & CBRS_ALIGN_TOP) {
        pBar->SetAlignment(CBRS_ALIGN_TOP);
    } else if (dwAllowed & CBRS_ALIGN_BOTTOM) {
        pBar->SetAlignment(CBRS_ALIGN_BOTTOM);
    }
    RecalcLayout();
    NotifyHost(FrameChange::ControlBars);
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow) {
    if (!pBar) return;
    pBar->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    RecalcLayout();
    NotifyHost(FrameChange::ControlBars);
}

void CFrameWnd::RecalcLayout() {
    CRect rc;
    GetClientRect(&rc);
    // Each visible bar takes a strip off the remaining rectangle, so earlier children lie further
    // out. In a client area 480 high, a top bar of 30 and a bottom bar of 20 leave 30 to 460 for
    // the view.
    for (CWnd* pChild : GetChildren()) {
        auto* pBar = dynamic_cast<CControlBar*>(pChild);
        if (!pBar || !pBar->IsWindowVisible()) continue;
        // Limited to the height still left, so the rectangle cannot turn negative when the window
        // is smaller than its bars.
        const int nHeight = std::min(pBar->GetBarHeight(), static_cast<int>(rc.Height()));
        if (pBar->GetAlignment() == CBRS_ALIGN_BOTTOM) {
            pBar->MoveWindow(rc.left, rc.bottom - nHeight, rc.Width(), nHeight, FALSE);
            rc.bottom -= nHeight;
        } else {
            pBar->MoveWindow(rc.left, rc.top, rc.Width(), nHeight, FALSE);
            rc.top += nHeight;
        }
    }
    // Stored before the view is moved, so code that runs on the view's resize reads the new area.
    m_rcClientArea = rc;
    if (m_pOwnedView && m_pOwnedView->IsWindow()) m_pOwnedView->MoveWindow(rc);
    NotifyHost(FrameChange::Layout);
}

void CFrameWnd::OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/) { RecalcLayout(); }

void CFrameWnd::OnIdleUpdateCmdUI() {
    for (CWnd* pChild : GetChildren()) {
        if (auto* pBar = dynamic_cast<CControlBar*>(pChild)) pBar->OnUpdateCmdUI(this, TRUE);
    }
}

void CFrameWnd::OnBarCheck(UINT nID) {
    CFrameWnd* pTop = GetTopLevelFrame();
    CControlBar* pBar = pTop->GetControlBar(nID == ID_VIEW_TOOLBAR ? AFX_IDW_TOOLBAR : AFX_IDW_STATUS_BAR);
    if (pBar) pTop->ShowControlBar(pBar, !pBar->IsWindowVisible());
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI) {
    CControlBar* pBar =
        GetTopLevelFrame()->GetControlBar(pCmdUI->m_nID == ID_VIEW_TOOLBAR ? AFX_IDW_TOOLBAR : AFX_IDW_STATUS_BAR);
    // A missing bar disables its command, so ExecuteCommand refuses to run it.
    pCmdUI->Enable(pBar != nullptr);
    pCmdUI->SetCheck(pBar && pBar->IsWindowVisible() ? 1 : 0);
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI) {
    const int nKey = pCmdUI->m_nID == ID_INDICATOR_CAPS  ? VK_CAPITAL
                     : pCmdUI->m_nID == ID_INDICATOR_NUM ? VK_NUMLOCK
                                                         : VK_SCROLL;
    // The low bit of GetKeyState tells whether the key is toggled on; whether it is held down is
    // in the high bit.
    pCmdUI->Enable((GetKeyState(nKey) & 1) != 0);
}

void CFrameWnd::OnClose() {
    CWinApp* pApp = AfxGetApp();
    if (pApp && pApp->m_pMainWnd == this) {
        pApp->CloseMainFrame();
        return;
    }
    CDocument* pDoc = GetActiveDocument();
    if (pDoc) {
        if (!pDoc->CanCloseFrame(this)) return;
        // If another frame also shows the document, CanCloseFrame has agreed without asking, and
        // only this frame is destroyed below.
        if (pDoc->GetFrames().size() <= 1) {
            pDoc->OnCloseDocument();  // destroys this frame too
            return;
        }
    }
    DestroyFrame();
}

void CFrameWnd::DestroyFrame() { DestroyWindow(); }

void CFrameWnd::OnDestroy() {
    // Cleared without notice, so no command is routed to a view that is going away with its frame.
    m_pActiveView = nullptr;
    NotifyHost(FrameChange::Destroyed);
}

void CFrameWnd::NotifyHost(FrameChange change) {
    IFrameHost* pHost = m_pFrameHost;
    // A host attached to this frame wins over that of the top-level frame. Either way it is given
    // the frame that changed, not the frame it is attached to.
    if (!pHost) pHost = GetTopLevelFrame()->m_pFrameHost;
    if (pHost) pHost->FrameChanged(this, change);
}
