// Command routing, enabled state, accelerators, menus, bars, printing and dialogs of the
// document/view framework.
#include "tests/platform/docview/docview_fixture.h"

#include "platform/docview/dialog.h"
#include "tests/support/menudump.h"
#include "tests/support/utf8.h"

#include <bitset>

using Log = std::vector<std::string>;

// Goes through all 63 combinations of handlers. Only the first target in the routing order may
// log, which also proves that the command stops there.
TEST_F(DocViewTest, CommandsGoToTheFirstTargetInRoutingOrder) {
    Start();
    Command(ID_FILE_NEW);
    // The order: view, document, template, child frame, main frame, application.
    const char* const order[] = {"view", "doc", "template", "child frame", "main frame", "app"};
    for (UINT nMask = 1; nMask < 64; ++nMask) {
        // Creating the document has already logged its initial update, and each round adds an
        // entry of its own.
        DocViewLog().clear();
        EXPECT_TRUE(Command(kProbeFirst + nMask)) << nMask;
        // The probe bits follow the routing order, so the lowest set bit is the expected target.
        // Mask 12 has bits 2 and 3 set, the count of trailing zeros is 2, and order[2] is
        // "template".
        const std::size_t nFirst = static_cast<std::size_t>(__builtin_ctz(nMask));
        EXPECT_EQ(DocViewLog(), Log{order[nFirst]}) << std::bitset<6>(nMask);
    }
}

// Without a child window there is no view or document to ask. The mask 1 + 2 therefore finds no
// handler, while 1 + 32 passes over the view and reaches the application.
TEST_F(DocViewTest, WithoutADocumentWindowOnlyFramesAndApplicationSeeCommands) {
    Start();
    EXPECT_FALSE(Command(kProbeFirst + kProbeView + kProbeDoc));
    EXPECT_TRUE(Command(kProbeFirst + kProbeView + kProbeApp));
    EXPECT_EQ(DocViewLog(), Log{"app"});
}

TEST_F(DocViewTest, UnhandledCommandsAreDisabledAndDoNotRun) {
    Start();
    Command(ID_FILE_NEW);
    EXPECT_FALSE(Command(kProbeFirst));  // nobody handles it
    // Brings the menu's enabled states up to date before the popups are dumped as text.
    Main().UpdateMenuBarState();
    EXPECT_EQ(DumpPopup(u"&Edit"), "&Undo\\tCtrl+Z [57643] (grayed)\n&Copy [57634] (grayed)\n");
    // The newline straight after the ID matters: a disabled entry would have "(grayed)" there.
    EXPECT_NE(DumpPopup(u"&File").find("&Save\\tCtrl+S [57603]\n"), std::string::npos);
    const CToolBar& toolbar = Main().m_wndToolBar;
    EXPECT_TRUE(toolbar.GetButton(0).bEnabled);   // New
    EXPECT_TRUE(toolbar.GetButton(1).bEnabled);   // Save
    EXPECT_FALSE(toolbar.GetButton(3).bEnabled);  // Copy
    // A disabled button refuses the click and a working one runs its command. The click on New
    // makes the second document.
    EXPECT_FALSE(Main().m_wndToolBar.ClickButton(3));
    EXPECT_TRUE(Main().m_wndToolBar.ClickButton(0));
    EXPECT_EQ(Documents().size(), 2u);
}

// A control inside the view that consumes Ctrl+N itself, as the editor's tree consumes its keys.
class CKeyEatingControl : public CWnd {
public:
    // Answering TRUE marks the key as consumed, so the accelerator table does not get to see it.
    BOOL PreTranslateMessage(MSG* pMsg) override { return pMsg->message == WM_KEYDOWN && pMsg->wParam == 'N'; }
};

// Compares Ctrl+N sent to the view with the same key sent to a control that consumes it, and
// checks that the modifiers must match exactly.
TEST_F(DocViewTest, AcceleratorsRunOnlyForKeysNoControlConsumed) {
    Start();
    Command(ID_FILE_NEW);
    CView* pView = Main().MDIGetActive()->GetActiveView();
    struct Case {
        const char* name;
        std::vector<UINT> vecHeld;
        UINT nKey;
        bool bToControl;
        std::size_t nDocuments;
    };
    // The document counts run on from case to case. The first case raises the count from 1 to 2,
    // and the others must leave it at 2.
    const Case cases[] = {
        {"ctrl+n on the view", {VK_CONTROL}, 'N', false, 2},
        {"ctrl+shift+n matches nothing", {VK_CONTROL, VK_SHIFT}, 'N', false, 2},
        {"plain n matches nothing", {}, 'N', false, 2},
        {"ctrl+n on a control that eats it", {VK_CONTROL}, 'N', true, 2},
    };
    CKeyEatingControl control;
    control.CreateEx(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pView, 1234);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Keys held by the case before would otherwise still count as modifiers.
        m_platform.keys.ReleaseAll();
        for (UINT nKey : c.vecHeld) m_platform.keys.Hold(nKey);
        MSG msg;
        msg.hwnd = c.bToControl ? static_cast<CWnd*>(&control) : pView;
        msg.message = WM_KEYDOWN;
        msg.wParam = c.nKey;
        DispatchInputMessage(msg);
        m_pApp->OnIdle(0);
        EXPECT_EQ(Documents().size(), c.nDocuments);
    }
    m_platform.keys.ReleaseAll();
    // Alt+Backspace arrives as WM_SYSKEYDOWN rather than WM_KEYDOWN, because Alt is down.
    m_platform.keys.Hold(VK_MENU);
    MSG undo;
    undo.hwnd = pView;
    undo.message = WM_SYSKEYDOWN;
    undo.wParam = VK_BACK;
    EXPECT_TRUE(DispatchInputMessage(undo));  // consumed by the accelerator, though Undo is disabled
    // The control is a local object with the view as its parent, so its window is ended before the
    // object goes out of scope.
    control.DestroyWindow();
}

// Menu 129, with its Window popup, shows only while a child is active. The open windows are listed
// after a separator at the end of that popup, with a check mark on the active one.
TEST_F(DocViewTest, MenuBarFollowsTheActiveChildAndListsTheWindows) {
    Start();
    EXPECT_EQ(DumpPopup(u"&Window"), "(no popup &Window)");
    Command(ID_FILE_NEW);
    Command(ID_FILE_NEW);
    Main().UpdateMenuBarState();
    EXPECT_EQ(DumpPopup(u"&Window"),
              "&New Window [57648]\n&Cascade [57650]\n&Tile [57651]\n&Arrange Icons [57649]\n-----\n"
              "1 Name1 [65280]\n2 Name2 [65281] (checked)\n");
    // The window entries use consecutive IDs from AFX_IDM_FIRST_MDICHILD, so + 0 activates the
    // first child. With two children + 2 is past the end and is not handled.
    ASSERT_TRUE(Command(AFX_IDM_FIRST_MDICHILD));
    EXPECT_EQ(Main().MDIGetActive(), Children()[0]);
    EXPECT_EQ(CWnd::GetFocus(), Children()[0]->GetActiveView());
    EXPECT_FALSE(Command(AFX_IDM_FIRST_MDICHILD + 2));
    Main().MDINext();
    EXPECT_EQ(Main().MDIGetActive(), Children()[1]);
    Command(ID_FILE_CLOSE);
    Command(ID_FILE_CLOSE);
    // Closing the last child brings back menu 128, recognised by the missing Window popup and by
    // its Open entry.
    EXPECT_EQ(DumpPopup(u"&Window"), "(no popup &Window)");
    EXPECT_NE(DumpPopup(u"&File").find("&Open..."), std::string::npos);
    EXPECT_TRUE(m_host.Saw(FrameChange::MenuBar));
}

TEST_F(DocViewTest, CascadeAndTileComputeChildRectangles) {
    Start();
    Command(ID_FILE_NEW);
    Command(ID_FILE_NEW);
    const CRect area = Main().GetClientArea();
    auto rectOf = [](CWnd* pWnd) {
        CRect rc;
        pWnd->GetWindowRect(&rc);
        return rc;
    };
    // Tiling stacks the two children, each over the full width and half the height of the client
    // area.
    Command(ID_WINDOW_TILE_HORZ);
    EXPECT_EQ(rectOf(Children()[0]), CRect(area.left, area.top, area.right, area.top + area.Height() / 2));
    EXPECT_EQ(rectOf(Children()[1]).top, area.top + area.Height() / 2);
    Command(ID_WINDOW_CASCADE);
    // Each cascaded window is moved 24 right and 24 down from the one before. Both are narrower
    // than the area by one step, so the second still fits at its offset.
    EXPECT_EQ(rectOf(Children()[1]).TopLeft(), CPoint(area.left + 24, area.top + 24));
    EXPECT_EQ(rectOf(Children()[0]).Width(), area.Width() - 24);
    CRect rcView;
    Children()[0]->GetActiveView()->GetClientRect(&rcView);
    EXPECT_EQ(rcView.Width(), area.Width() - 24);  // the view fills its frame
    // Arranging acts on minimized children, so one is made iconic first and must then end at the
    // bottom edge of the area.
    Children()[0]->SetIconic(true);
    Command(ID_WINDOW_ARRANGE);
    EXPECT_EQ(rectOf(Children()[0]).bottom, area.bottom);
    EXPECT_TRUE(m_host.Saw(FrameChange::Arranged));
}

// The prompt is the part of a command's string before the newline and the tooltip is the part
// after it. A string without a newline gives a prompt only.
TEST_F(DocViewTest, StatusPromptsAndTooltipsComeFromTheStringTable) {
    Start();
    const CStatusBar& status = Main().m_wndStatusBar;
    Main().OnMenuSelect(ID_FILE_NEW);
    EXPECT_EQ(Utf8ReplacingInvalid(status.GetPaneText(0)), "Create a new document");
    Main().OnMenuSelect(ID_FILE_MRU_FILE1);
    EXPECT_EQ(Utf8ReplacingInvalid(status.GetPaneText(0)), "Open this document");
    // ID 0 stands for no selection and brings back the idle message.
    Main().OnMenuSelect(0);
    EXPECT_EQ(Utf8ReplacingInvalid(status.GetPaneText(0)), "Ready");
    EXPECT_EQ(Utf8ReplacingInvalid(Main().m_wndToolBar.GetButtonToolTip(0)), "New");
    EXPECT_EQ(Utf8ReplacingInvalid(Main().m_wndToolBar.GetButtonToolTip(2)), "");  // separator
    EXPECT_EQ(Utf8ReplacingInvalid(Main().m_wndToolBar.GetButtonToolTip(4)), "");  // no string
    EXPECT_EQ(Utf8ReplacingInvalid(Main().GetToolTipText(ID_FILE_MRU_FILE1)), "");
    EXPECT_TRUE(m_host.Saw(FrameChange::ControlBars));
}

// Pane 0 holds the message, so the lock panes are 1 to 3, in the order caps, num, scroll. A pane
// whose lock is off has empty text.
TEST_F(DocViewTest, LockIndicatorsShowOnlyWhileTheLockIsOn) {
    Start();
    const CStatusBar& status = Main().m_wndStatusBar;
    auto panes = [&status] {
        return Utf8ReplacingInvalid(status.GetPaneText(1)) + "|" + Utf8ReplacingInvalid(status.GetPaneText(2)) + "|" +
               Utf8ReplacingInvalid(status.GetPaneText(3));
    };
    EXPECT_EQ(panes(), "||");
    m_platform.keys.SetToggled(VK_CAPITAL, true);
    m_platform.keys.SetToggled(VK_SCROLL, true);
    // The panes are refreshed in the idle pass, so a changed lock key does not show before it.
    m_pApp->OnIdle(0);
    EXPECT_EQ(panes(), "CAP||SCRL");
    m_platform.keys.SetToggled(VK_CAPITAL, false);
    m_platform.keys.SetToggled(VK_NUMLOCK, true);
    m_pApp->OnIdle(0);
    EXPECT_EQ(panes(), "|NUM|SCRL");
}

TEST_F(DocViewTest, ViewCommandsToggleTheBarsWithACheckMark) {
    Start();
    Main().UpdateMenuBarState();
    EXPECT_EQ(DumpPopup(u"&View"), "&Toolbar [59392] (checked)\n&Status Bar [59393] (checked)\n");
    // Taken while the toolbar is still showing. Hiding the bar must move the top of the client
    // area up by exactly the bar's height.
    const CRect before = Main().GetClientArea();
    Command(ID_VIEW_TOOLBAR);
    Main().UpdateMenuBarState();
    EXPECT_FALSE(Main().m_wndToolBar.IsWindowVisible());
    EXPECT_EQ(DumpPopup(u"&View"), "&Toolbar [59392]\n&Status Bar [59393] (checked)\n");
    EXPECT_EQ(Main().GetClientArea().top, before.top - Main().m_wndToolBar.GetBarHeight());
    Command(ID_VIEW_TOOLBAR);
    EXPECT_TRUE(Main().m_wndToolBar.IsWindowVisible());
}

// Follows the calls to the print service for each way to print. Only ID_FILE_PRINT asks with a
// dialog, and preview takes the same page steps after a different start.
TEST_F(DocViewTest, PrintRunsTheViewsPrintingSteps) {
    Start();
    Command(ID_FILE_NEW);
    struct Case {
        const char* name;
        UINT nID;
        bool bPrinter;
        bool bDialogAnswer;  // scripted only for ID_FILE_PRINT
        Log calls;
        bool bDrawn;
    };
    // Cancelling the dialog ends the job before it starts. Without a printer the start is tried
    // and fails, so no page follows and the view is not drawn.
    const Case cases[] = {
        {"print", ID_FILE_PRINT, true, true, {"print dialog", "start Name1", "page 1", "end page", "end"}, true},
        {"print cancelled", ID_FILE_PRINT, true, false, {"print dialog"}, false},
        {"direct", ID_FILE_PRINT_DIRECT, true, false, {"start Name1", "page 1", "end page", "end"}, true},
        {"preview", ID_FILE_PRINT_PREVIEW, true, false, {"preview Name1", "page 1", "end page", "end"}, true},
        {"no printer", ID_FILE_PRINT_DIRECT, false, false, {"start Name1"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFakePrintService printer;
        // Installing an empty set is the way to get hold of the current services. The copy made
        // from them differs only in its print service.
        PlatformServices services = InstallPlatformServices({});
        PlatformServices withPrinter = services;
        withPrinter.pPrint = &printer;
        InstallPlatformServices(withPrinter);
        printer.AttachPrinter(c.bPrinter);
        if (c.nID == ID_FILE_PRINT) printer.AnswerDialog(c.bDialogAnswer);
        DocViewLog().clear();
        // The command counts as handled even when the user cancels or no printer is attached.
        EXPECT_TRUE(Command(c.nID));
        EXPECT_EQ(printer.Calls(), c.calls);
        // The log must hold exactly one "draw" for the one page, and a job that never reached a
        // page must not match.
        EXPECT_EQ(DocViewLog() == Log{"draw"}, c.bDrawn);
        // The services are put back before the local printer goes out of scope, since the
        // installed set holds a pointer to it.
        InstallPlatformServices(services);
    }
}

TEST_F(DocViewTest, PrintSetupAndDialogsGoThroughTheirServices) {
    Start();
    m_platform.printer.AnswerDialog(true);
    EXPECT_TRUE(Command(ID_FILE_PRINT_SETUP));
    EXPECT_EQ(m_platform.printer.Calls(), Log{"print setup"});

    DialogTemplate about;
    about.cx = 235;
    about.cy = 55;
    about.caption = u"About";
    // Registered under ID 100 only. Dialog 101 has no template, so DoModal answers -1 and the
    // dialog service is not asked to show it.
    m_pApp->GetResources().RegisterDialog(100, about);
    CDialog dialog(100, &Main());
    // The button is scripted before each DoModal, because the fake has to answer while the dialog
    // is up.
    m_platform.dialogs.Press(IDOK);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    m_platform.dialogs.Press(IDCANCEL);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(CDialog(101).DoModal(), -1);
    EXPECT_EQ(m_platform.dialogs.Shown(), (std::vector<UINT>{100, 100}));
}
