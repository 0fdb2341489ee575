/*
 * Builds the main window and handles its own commands. The constructor fills the command map;
 * creating the window then runs PreCreateWindow for the size and OnCreate for the bars, where a
 * failure gives up the whole frame. Both this window's close and ID_WINDOW_CLOSE pass through an
 * OnClose that can put the closing off during a save.
 */
#include "app/mainfrm.h"

#include "app/resource.h"
#include "app/velquindoc.h"
#include "app/webpage.h"
#include "platform/core/cmdids.h"
#include "platform/core/trace.h"
#include "platform/docview/mdichild.h"

#include <iterator>

namespace {

constexpr int kMainFrameWidth = 500;
constexpr int kMainFrameHeight = 400;

// Child, visible, at the top with a bottom border, gripper, tooltips, fly-by prompts, dynamic size.
constexpr DWORD kToolBarStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_GRIPPER |
                                CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
static_assert(kToolBarStyle == 0x50402834, "the toolbar's style");
// Child, visible, at the bottom with a top border.
constexpr DWORD kStatusBarStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
static_assert(kStatusBarStyle == 0x50008200, "the status bar's style");

// The leading separator is the pane for messages; the other three show the lock keys.
const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

}  // namespace

CMainFrame::CMainFrame() {
    m_commandMap.OnCommand(ID_OPEN_WEB_PAGE, [this] { OnOpenWebPage(); });
    m_commandMap.OnCommand(ID_WINDOW_CLOSE, [this] { OnWindowClose(); });
    m_commandMap.OnCommand(ID_WINDOW_NEXT, [this] { MDINext(); });
    m_commandMap.OnCommand(ID_WINDOW_PREVIOUS, [this] { MDIPrevious(); });
    // One handler greys the three window commands while no document window is active. It covers a
    // range of ids, so they must stay consecutive, now 32820 to 32822.
    m_commandMap.OnUpdateRange(ID_WINDOW_CLOSE, ID_WINDOW_PREVIOUS,
                               [this](CCmdUI* pCmdUI) { pCmdUI->Enable(MDIGetActive() != nullptr); });
}

void CMainFrame::OnWindowClose() {
    // Sent as a message so that the child's own OnClose decides, including the wait for a save.
    // Without an active child nothing happens.
    if (CMDIChildWnd* pActive = MDIGetActive()) pActive->SendMessage(WM_CLOSE);
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::OnClose() {
    // Closing ends every document, the one being saved too.
    if (!CTVelquinDoc::DeferCloseWhileSaving(*this)) {
        CMDIFrameWnd::OnClose();
    }
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CMDIFrameWnd::PreCreateWindow(cs)) return FALSE;
    // Set after the base call, so these values replace whatever size the base chose.
    cs.cx = kMainFrameWidth;
    cs.cy = kMainFrameHeight;
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpcs) {
    if (CMDIFrameWnd::OnCreate(lpcs) == -1) return -1;
    if (!CreateToolBar()) {
        AfxTrace("Failed to create toolbar\n");
        return -1;
    }
    if (!CreateStatusBar()) {
        AfxTrace("Failed to create status bar\n");
        return -1;
    }
    // The bar and the frame must both allow docking before the bar can be docked.
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);
    return 0;
}

BOOL CMainFrame::CreateToolBar() {
    return m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, kToolBarStyle, CRect(), AFX_IDW_TOOLBAR) &&
           m_wndToolBar.LoadToolBar(IDR_MAINFRAME);
}

BOOL CMainFrame::CreateStatusBar() {
    return m_wndStatusBar.Create(this, kStatusBarStyle, AFX_IDW_STATUS_BAR) &&
           m_wndStatusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators)));
}

void CMainFrame::OnOpenWebPage() { OpenProductWebPage(); }
