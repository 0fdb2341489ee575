#include "app/velquin.h"

#include "app/childfrm.h"
#include "app/mainfrm.h"
#include "app/resource.h"
#include "app/resources.h"
#include "app/velquindoc.h"
#include "model/xmlparserfactory.h"
#include "platform/core/cmdids.h"
#include "platform/docview/doctemplate.h"
#include "view/velquinview.h"

#include <memory>

const char16_t g_szRegistryKey[] = u"Local AppWizard-Generated Applications";

namespace {

// An overlapped window whose caption adds the active document's title.
constexpr DWORD kMainFrameStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE;
static_assert(kMainFrameStyle == 0xCF8000, "the main frame's style");

}  // namespace

CTVelquinApp::CTVelquinApp() : CWinApp(u"TVelquin") {
    RegisterVelquinResources(GetResources());
    MapStandardFileCommands();
    m_commandMap.OnCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });
}

CTVelquinApp::~CTVelquinApp() = default;

BOOL CTVelquinApp::InitInstance() {
    // The tree, toolbar and status bar controls are part of the platform and need no registration
    // before use, and there are no component services or embedded foreign controls to start: the
    // start-up steps for those have nothing to do here, so their failure message
    // (IDP_OLE_INIT_FAILED) is never shown.
    if (!CWinApp::InitInstance()) return FALSE;

    SetRegistryKey(g_szRegistryKey);
    LoadStdProfileSettings(4);

    std::unique_ptr<CMultiDocTemplate> pTemplate =
        MakeMultiDocTemplate<CTVelquinDoc, CChildFrame, CTVelquinView>(IDR_TVELQUINTYPE);
    if (!pTemplate) return FALSE;
    AddDocTemplate(std::move(pTemplate));

    auto pMainFrame = std::make_unique<CMainFrame>();
    if (!pMainFrame->LoadFrame(IDR_MAINFRAME, kMainFrameStyle)) return FALSE;
    SetMainFrame(std::move(pMainFrame));

    // The command line is read, but the program always starts without a document.
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    cmdInfo.m_nShellCommand = CCommandLineInfo::FileNothing;
    if (!ProcessShellCommand(cmdInfo)) return FALSE;

    m_pMainWnd->ShowWindow(m_nCmdShow);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

void CTVelquinApp::OnAppAbout() {
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}

TXMLParser* CTVelquinApp::CreateParser() { return CreateXMLParser(true); }

CTVelquinApp* GetVelquinApp() { return dynamic_cast<CTVelquinApp*>(AfxGetApp()); }
