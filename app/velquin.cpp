#include "app/velquin.h"

#include "app/childfrm.h"
#include "app/commandline.h"
#include "app/mainfrm.h"
#include "app/openfailurereport.h"
#include "app/resource.h"
#include "app/resources.h"
#include "app/velquindoc.h"
#include "model/xmlparserfactory.h"
#include "platform/core/cmdids.h"
#include "platform/core/longwork.h"
#include "platform/core/messagebox.h"
#include "platform/docview/docmanager.h"
#include "platform/docview/doctemplate.h"
#include "view/velquinview.h"

#include <iostream>
#include <memory>

const char16_t g_szRegistryKey[] = u"Local AppWizard-Generated Applications";

namespace {

// An overlapped window whose caption adds the active document's title.
constexpr DWORD kMainFrameStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE;
static_assert(kMainFrameStyle == 0xCF8000, "the main frame's style");

// The Open and Save As dialogs offer the kinds of XML file people edit, then every file.
constexpr char16_t kFileFilter[] =
    u"XML files (*.xml *.xsd *.xsl *.xslt *.svg *.xhtml *.rss *.atom *.plist *.ui *.kml *.gpx)"
    u"|*.xml;*.xsd;*.xsl;*.xslt;*.svg;*.xhtml;*.rss;*.atom;*.plist;*.ui;*.kml;*.gpx"
    u"|All files (*)|*||";

}  // namespace

CTVelquinApp::CTVelquinApp() : CWinApp(u"TVelquin"), m_pOut(&std::cout), m_pErr(&std::cerr) {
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
    // "--help", "--version" and unknown options end the program before anything is made.
    CVelquinCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    m_nExitCode = AnswerInformationRequest(cmdInfo, *m_pOut, *m_pErr);
    if (m_nExitCode >= 0) return FALSE;
    m_nExitCode = 0;

    if (!CWinApp::InitInstance()) return FALSE;

    SetRegistryKey(g_szRegistryKey);
    LoadStdProfileSettings(4);

    std::unique_ptr<CMultiDocTemplate> pTemplate =
        MakeMultiDocTemplate<CTVelquinDoc, CChildFrame, CTVelquinView>(IDR_TVELQUINTYPE);
    if (!pTemplate) return FALSE;
    AddDocTemplate(std::move(pTemplate));
    GetDocManager().SetFileTypes(kFileFilter, u"xml");

    auto pMainFrame = std::make_unique<CMainFrame>();
    if (!pMainFrame->LoadFrame(IDR_MAINFRAME, kMainFrameStyle)) return FALSE;
    SetMainFrame(std::move(pMainFrame));

    // Without file names the program starts without a document; each file named opens in a
    // window of its own once the main window shows, in order, and one that cannot be opened
    // leaves the others to open.
    CCommandLineInfo nothing;
    nothing.m_nShellCommand = CCommandLineInfo::FileNothing;
    if (!ProcessShellCommand(nothing)) return FALSE;

    m_pMainWnd->ShowWindow(m_nCmdShow);
    m_pMainWnd->UpdateWindow();
    OpenCommandLineFiles(cmdInfo.m_vecFileNames);
    return TRUE;
}

void CTVelquinApp::OpenCommandLineFiles(const std::vector<std::u16string>& vecPaths) {
    if (vecPaths.empty()) {
        return;
    }
    m_pOpenFailures = std::make_unique<COpenFailureReport>();
    m_bStartingOpens = true;
    for (const std::u16string& path : vecPaths) {
        if (const std::u16string reason = COpenFailureReport::ReasonBeforeOpening(path); !reason.empty()) {
            m_pOpenFailures->Fail(path, reason);
            continue;
        }
        m_pOpenFailures->Expect(path);
        const auto* pDoc = dynamic_cast<const CTVelquinDoc*>(OpenDocumentFile(path));
        // A file named twice, or one already open, has nothing more to wait for.
        if (pDoc && !pDoc->IsOpening()) {
            m_pOpenFailures->End(path);
        }
    }
    m_bStartingOpens = false;
    ShowOpenFailuresWhenComplete();
}

bool CTVelquinApp::EndCommandLineOpen(std::u16string_view path, std::u16string_view reason) {
    if (!m_pOpenFailures || !m_pOpenFailures->IsExpected(path)) {
        return false;
    }
    m_pOpenFailures->End(path, reason);
    ShowOpenFailuresWhenComplete();
    return true;
}

void CTVelquinApp::ShowOpenFailuresWhenComplete() {
    if (m_bStartingOpens || !m_pOpenFailures || !m_pOpenFailures->IsComplete()) {
        return;
    }
    std::shared_ptr<COpenFailureReport> pReport = std::move(m_pOpenFailures);
    if (!pReport->HasFailures()) {
        return;
    }
    GetLongWorkService().RunInSlices([pReport] {
        AfxMessageBox(pReport->Text(), MB_OK | MB_ICONWARNING);
        return false;
    });
}

void CTVelquinApp::SetOutputStreams(std::ostream& out, std::ostream& err) {
    m_pOut = &out;
    m_pErr = &err;
}

void CTVelquinApp::OnAppAbout() {
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}

TXMLParser* CTVelquinApp::CreateParser() { return CreateXMLParser(true); }

CTVelquinApp* GetVelquinApp() { return dynamic_cast<CTVelquinApp*>(AfxGetApp()); }
