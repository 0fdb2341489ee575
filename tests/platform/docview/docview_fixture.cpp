/*
 * Builds a complete small document/view application in memory and drives it for the tests. The
 * CTestApp constructor registers menus, accelerators, toolbar and strings, and InitInstance then
 * loads the settings, adds the template and creates the main frame from those resources. The
 * document, view, frames, template and application append to the one log behind DocViewLog(), so a
 * test can read the order in which they were reached. DocViewTest::Start must run before the
 * helpers that use Main(), and Command follows each command with an idle pass so that its delayed
 * effects are visible to the test.
 */
#include "tests/platform/docview/docview_fixture.h"

#include "platform/core/pathname.h"
#include "platform/docview/archive.h"
#include "tests/support/menudump.h"
#include "tests/support/utf8.h"

// One log for the whole process, created on first use. It outlives a single test, so the
// DocViewTest constructor empties it.
std::vector<std::string>& DocViewLog() {
    static std::vector<std::string> s_vecLog;
    return s_vecLog;
}

// Claims each of the 63 non-empty masks that contain the bit. With kProbeDoc, which is 2, the map
// handles 41002, 41003, 41006 and so on. Mask 0 gets no handler, so kProbeFirst itself is a
// command nobody handles. The handlers keep the bare pointer, so the name must outlive the map, as
// a string literal does.
void RegisterProbe(CCommandMap& map, ProbeBit bit, const char* pszName) {
    for (UINT nMask = 1; nMask < 64; ++nMask) {
        if (nMask & bit) map.OnCommand(kProbeFirst + nMask, [pszName] { DocViewLog().push_back(pszName); });
    }
}

namespace {

// ID 128 ties together what belongs to the main frame, and 129 what belongs to the document
// template.
void RegisterTestResources(CResourceRegistry& resources) {
    resources.RegisterMenu(
        128, {{
                 MenuEntry::Popup(u"&File", {MenuEntry::Command(ID_FILE_NEW, u"&New\tCtrl+N"),
                                             MenuEntry::Command(ID_FILE_OPEN, u"&Open..."), MenuEntry::Separator(),
                                             MenuEntry::Command(ID_FILE_MRU_FILE1, u"Recent File", true),
                                             MenuEntry::Separator(), MenuEntry::Command(ID_APP_EXIT, u"E&xit")}),
                 MenuEntry::Popup(u"&View", {MenuEntry::Command(ID_VIEW_TOOLBAR, u"&Toolbar"),
                                             MenuEntry::Command(ID_VIEW_STATUS_BAR, u"&Status Bar")}),
             }});
    // The menu while a child window is active. It has a Window popup and no Open entry, which lets
    // tests tell which of the two menus is showing.
    resources.RegisterMenu(
        129,
        {{
            MenuEntry::Popup(u"&File", {MenuEntry::Command(ID_FILE_NEW, u"&New\tCtrl+N"),
                                        MenuEntry::Command(ID_FILE_CLOSE, u"&Close"),
                                        MenuEntry::Command(ID_FILE_SAVE, u"&Save\tCtrl+S"),
                                        MenuEntry::Command(ID_FILE_SAVE_AS, u"Save &As..."), MenuEntry::Separator(),
                                        MenuEntry::Command(ID_FILE_MRU_FILE1, u"Recent File", true)}),
            MenuEntry::Popup(u"&Edit", {MenuEntry::Command(ID_EDIT_UNDO, u"&Undo\tCtrl+Z"),
                                        MenuEntry::Command(ID_EDIT_COPY, u"&Copy")}),
            MenuEntry::Popup(u"&Window", {MenuEntry::Command(ID_WINDOW_NEW, u"&New Window"),
                                          MenuEntry::Command(ID_WINDOW_CASCADE, u"&Cascade"),
                                          MenuEntry::Command(ID_WINDOW_TILE_HORZ, u"&Tile"),
                                          MenuEntry::Command(ID_WINDOW_ARRANGE, u"&Arrange Icons")}),
        }});
    // Undo has two keys, Ctrl+Z and Alt+Backspace.
    resources.RegisterAccelerators(128, {{FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW},
                                         {FVIRTKEY | FCONTROL, 'S', ID_FILE_SAVE},
                                         {FVIRTKEY | FCONTROL, 'Z', ID_EDIT_UNDO},
                                         {FVIRTKEY | FALT, VK_BACK, ID_EDIT_UNDO}});
    ToolbarResource toolbar;
    toolbar.cxButton = 19;
    toolbar.cyButton = 15;
    toolbar.nBitmapID = 128;
    // Four images serve five entries, because the 0 among the buttons is a separator and uses
    // none.
    toolbar.nImageCount = 4;
    toolbar.vecButtons = {ID_FILE_NEW, ID_FILE_SAVE, 0, ID_EDIT_COPY, ID_APP_ABOUT};
    resources.RegisterToolbar(128, toolbar);
    // Command strings hold the status bar prompt, a newline and then the tooltip. The recent-file
    // string has no second part and ID_APP_ABOUT has no string at all, so neither yields a
    // tooltip. String 129 is the template's list of newline-separated fields, with the filter and
    // extension fields left empty.
    const std::vector<std::pair<UINT, std::u16string>> vecStrings = {
        {128, u"TestApp"},
        {129, u"\nName\nName\n\n\nTest.Document\nTest.Document"},
        {AFX_IDS_APP_TITLE, u"TestApp"},
        {AFX_IDS_IDLEMESSAGE, u"Ready"},
        {ID_FILE_NEW, u"Create a new document\nNew"},
        {ID_FILE_SAVE, u"Save the active document\nSave"},
        {ID_EDIT_COPY, u"Copy the selection and put it on the Clipboard\nCopy"},
        {ID_FILE_MRU_FILE1, u"Open this document"},
        {ID_INDICATOR_CAPS, u"CAP"},
        {ID_INDICATOR_NUM, u"NUM"},
        {ID_INDICATOR_SCRL, u"SCRL"},
    };
    for (const auto& [nID, text] : vecStrings) resources.RegisterString(nID, text);
}

}  // namespace

CTestDoc::CTestDoc() { RegisterProbe(m_commandMap, kProbeDoc, "doc"); }

// Storing writes the five letters without a terminator. Loading reads nothing, so the content of a
// test file does not matter.
void CTestDoc::Serialize(CArchive& ar) {
    DocViewLog().push_back(ar.IsLoading() ? "load" : "store");
    if (ar.IsStoring()) ar.Write("saved", 5);
}

CTestView::CTestView() {
    MapStandardPrintCommands();
    RegisterProbe(m_commandMap, kProbeView, "view");
}

void CTestView::OnDraw(CDC* /*pDC*/) { DocViewLog().push_back("draw"); }

// Logs before the base class runs, so this entry precedes whatever the base call may log.
void CTestView::OnInitialUpdate() {
    DocViewLog().push_back("initial update");
    CView::OnInitialUpdate();
}

// The same function is also called to update a command's state or to look up its handler, and then
// pExtra or pHandlerInfo is set. Only a real run of Save or Save As is logged, and the command is
// passed on either way, so noting it does not consume it.
BOOL CTestView::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
    const bool bSave = nID == ID_FILE_SAVE || nID == ID_FILE_SAVE_AS;
    if (bSave && nCode == CN_COMMAND && !pExtra && !pHandlerInfo) DocViewLog().push_back("view prepares save");
    return CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

CTestChildFrame::CTestChildFrame() { RegisterProbe(m_commandMap, kProbeChild, "child frame"); }

CTestMainFrame::CTestMainFrame() { RegisterProbe(m_commandMap, kProbeMain, "main frame"); }

// The size is set after the base class has run, so that the base cannot replace it.
BOOL CTestMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CMDIFrameWnd::PreCreateWindow(cs)) return FALSE;
    cs.cx = 500;
    cs.cy = 400;
    return TRUE;
}

// Returning -1 makes the creation of the window fail, so a bar that cannot be built stops the
// start-up.
int CTestMainFrame::OnCreate(LPCREATESTRUCT lpcs) {
    if (CMDIFrameWnd::OnCreate(lpcs) == -1) return -1;
    constexpr DWORD dwToolBarStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_GRIPPER |
                                     CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
    constexpr DWORD dwStatusBarStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, dwToolBarStyle) || !m_wndToolBar.LoadToolBar(128)) return -1;
    // The separator in front makes pane 0 the message pane, and the lock indicators become panes 1
    // to 3.
    static const UINT s_indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
    if (!m_wndStatusBar.Create(this, dwStatusBarStyle) || !m_wndStatusBar.SetIndicators(s_indicators, 4)) return -1;
    // Both the bar and the frame must allow docking before DockControlBar is called.
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);
    return 0;
}

// Hands the base class one factory each for document, child frame and view, which it can call
// whenever it needs a new set.
CTestTemplate::CTestTemplate()
    : CMultiDocTemplate(
          129, [] { return std::make_unique<CTestDoc>(); }, [] { return std::make_unique<CTestChildFrame>(); },
          [] { return std::make_unique<CTestView>(); }) {
    RegisterProbe(m_commandMap, kProbeTemplate, "template");
}

// The resources are registered here because InitInstance already needs them to load the main
// frame.
CTestApp::CTestApp() : CWinApp(u"Fallback") {
    MapStandardFileCommands();
    RegisterProbe(m_commandMap, kProbeApp, "app");
    RegisterTestResources(GetResources());
}

BOOL CTestApp::InitInstance() {
    CWinApp::InitInstance();
    // The key is set before the settings are loaded, since it decides where they are read from.
    // The 4 is the length of the recent-file list.
    SetRegistryKey(u"Test Key");
    LoadStdProfileSettings(4);
    AddDocTemplate(std::make_unique<CTestTemplate>());
    auto pFrame = std::make_unique<CTestMainFrame>();
    if (!pFrame->LoadFrame(128, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) return FALSE;
    SetMainFrame(std::move(pFrame));
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    // Drops whatever the command line asked for, so each test starts without a document.
    cmdInfo.m_nShellCommand = CCommandLineInfo::FileNothing;
    if (!ProcessShellCommand(cmdInfo)) return FALSE;
    m_pMainWnd->ShowWindow(m_nCmdShow);
    return TRUE;
}

// Matches on the kind of change alone, whichever frame reported it.
bool CRecordingFrameHost::Saw(FrameChange change) const {
    for (const auto& entry : vecChanges) {
        if (entry.second == change) return true;
    }
    return false;
}

DocViewTest::DocViewTest() { DocViewLog().clear(); }

// The application goes before the folder its documents may still hold.
DocViewTest::~DocViewTest() { m_pApp.reset(); }

// The host is attached only after InitInstance, since there is no main frame before that. The idle
// pass then brings the user interface up to date.
void DocViewTest::Start(std::vector<std::u16string> vecArgs) {
    m_pApp = std::make_unique<CTestApp>();
    m_pApp->SetCommandLine(std::move(vecArgs));
    ASSERT_TRUE(m_pApp->InitInstance());
    Main().AttachFrameHost(&m_host);
    m_pApp->OnIdle(0);
}

// Needs a successful Start, since it dereferences the application and its main window.
CTestMainFrame& DocViewTest::Main() const { return *dynamic_cast<CTestMainFrame*>(m_pApp->m_pMainWnd); }

// The answer tells whether the command ran. The idle pass comes after it and does not change it.
BOOL DocViewTest::Command(UINT nID) const {
    const BOOL bRan = Main().ExecuteCommand(nID);
    m_pApp->OnIdle(0);
    return bRan;
}

std::u16string DocViewTest::PathIn(const std::string& name) const { return m_scratch.PathIn(name); }

std::u16string DocViewTest::MakeFile(const std::string& name, const std::string& content) const {
    return m_scratch.MakeFile(name, content);
}

std::string DocViewTest::ReadFile(const std::u16string& path) const { return ReadFileBytes(path); }

// Looks only at the top level of the menu bar and compares the text with its ampersand. A missing
// bar or popup is answered as a text in parentheses, so a test can compare for absence too.
std::string DocViewTest::DumpPopup(const std::u16string& text) const {
    CMenu* pMenu = Main().GetMenu();
    if (!pMenu) return "(no menu bar)";
    for (int i = 0; i < pMenu->GetMenuItemCount(); ++i) {
        std::u16string itemText;
        pMenu->GetMenuString(static_cast<UINT>(i), itemText, MF_BYPOSITION);
        if (itemText == text) return DumpMenu(*pMenu->GetSubMenu(i));
    }
    return "(no popup " + Utf8ReplacingInvalid(text) + ")";
}
