/*
 * Runs the application from command line to exit. The constructor maps the exit and recent-file
 * commands, and document work is passed on to the CDocManager. The recent-file list exists only
 * after LoadStdProfileSettings, and the methods that use it do nothing or answer empty without it.
 * Changes to that list are saved and shown in the frame's menu. Closing goes through
 * CloseMainFrame, which sets m_bEnded so that it calls ExitInstance only once.
 */
#include "platform/docview/winapp.h"

#include "platform/core/cmdids.h"
#include "platform/core/deferreddelete.h"
#include "platform/core/messagebox.h"
#include "platform/core/settings.h"
#include "platform/docview/docmanager.h"
#include "platform/docview/doctemplate.h"
#include "platform/docview/frame.h"
#include "platform/docview/print.h"
#include "platform/docview/recentfiles.h"

#include <algorithm>

namespace {

CWinApp* s_pApp = nullptr;

// The list can be no longer than the range of command ids set aside for its menu entries.
const UINT kMaxRecentFiles = ID_FILE_MRU_LAST - ID_FILE_MRU_FILE1 + 1;

}  // namespace

void CCommandLineInfo::ParseParam(std::u16string_view param, BOOL bFlag, BOOL /*bLast*/) {
    // Only the first plain argument counts: "-x", "a.txt", "b.txt" opens a.txt.
    if (bFlag || !m_strFileName.empty()) return;
    m_strFileName = param;
    m_nShellCommand = FileOpen;
}

CWinApp::CWinApp(std::u16string_view appName) : m_strAppName(appName), m_pDocManager(std::make_unique<CDocManager>()) {
    // The first object constructed becomes the one AfxGetApp answers. A later one does not replace
    // it, and the destructor clears the pointer only for the object that holds it.
    if (!s_pApp) s_pApp = this;
    m_commandMap.OnCommand(ID_APP_EXIT, [this] { OnAppExit(); });
    m_commandMap.OnCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, [this](UINT nID) { OnOpenRecentFile(nID); });
    m_commandMap.OnUpdateRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, [this](CCmdUI* pCmdUI) {
        // The command id gives the list position. With three files in the list, positions 0 to 2
        // are enabled and the rest are disabled.
        const int nIndex = static_cast<int>(pCmdUI->m_nID - ID_FILE_MRU_FILE1);
        pCmdUI->Enable(m_pRecentFileList && nIndex < m_pRecentFileList->GetCount());
    });
}

CWinApp::~CWinApp() {
    // Documents first (their frames go with them), then the main window, then everything that
    // ended on the way.
    m_pDocManager->CloseAllDocuments();
    if (m_pMainWnd && m_pMainWnd->IsWindow()) m_pMainWnd->DestroyWindow();
    // This may point at the frame m_pMainFrame owns, so it is cleared before that frame is
    // deleted.
    m_pMainWnd = nullptr;
    m_pMainFrame.reset();
    m_pDocManager.reset();
    // Runs after the frame and the document manager are gone, so that objects they queued for
    // deletion are freed too.
    FlushDeferredDeletes();
    if (s_pApp == this) s_pApp = nullptr;
}

CWinApp* AfxGetApp() { return s_pApp; }

BOOL CWinApp::InitInstance() {
    SetMessageBoxCaption(GetAppTitle());
    return TRUE;
}

int CWinApp::ExitInstance() {
    SaveRecentFileList();
    return 0;
}

BOOL CWinApp::OnIdle(LONG /*lCount*/) {
    // m_pMainWnd may be null or a window that is not a frame; the cast then yields null and the
    // update is skipped.
    if (auto* pFrame = dynamic_cast<CFrameWnd*>(m_pMainWnd); pFrame && pFrame->IsWindow()) pFrame->OnIdleUpdateCmdUI();
    FlushDeferredDeletes();
    return FALSE;
}

void CWinApp::SetMainFrame(std::unique_ptr<CFrameWnd> pFrame) {
    m_pMainFrame = std::move(pFrame);
    m_pMainWnd = m_pMainFrame.get();
}

std::u16string CWinApp::GetAppTitle() const {
    // The title is looked up at each call, so callers that need the string-table title must run
    // after that string is registered.
    const std::u16string title = LoadString(AFX_IDS_APP_TITLE);
    return title.empty() ? m_strAppName : title;
}

void CWinApp::SetRegistryKey(std::u16string_view registryKey) {
    m_strRegistryKey = registryKey;
    // The settings store gets the title as it is at this moment; a title string registered later
    // does not reach it through this call.
    GetSettingsStore().SetApplicationKey(registryKey, GetAppTitle());
    SetMessageBoxCaption(GetAppTitle());
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
    // The old list is dropped first, so a maximum of 0 leaves the application without one.
    m_pRecentFileList.reset();
    if (nMaxMRU == 0) return;
    m_pRecentFileList = std::make_unique<CRecentFileList>(u"Recent File List", u"File",
                                                          static_cast<int>(std::min(nMaxMRU, kMaxRecentFiles)));
    m_pRecentFileList->ReadList(GetSettingsStore());
    RefreshMainMenu();
}

void CWinApp::AddToRecentFileList(std::u16string_view path) {
    if (!m_pRecentFileList) return;
    m_pRecentFileList->Add(path);
    SaveRecentFileList();
    RefreshMainMenu();
}

std::vector<std::u16string> CWinApp::GetRecentFileMenuTexts() const {
    return m_pRecentFileList ? m_pRecentFileList->GetMenuTexts() : std::vector<std::u16string>();
}

void CWinApp::SaveRecentFileList() const {
    if (m_pRecentFileList) m_pRecentFileList->WriteList(GetSettingsStore());
}

void CWinApp::RefreshMainMenu() {
    auto* pFrame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    if (pFrame && pFrame->IsWindow()) pFrame->RefreshMenuBar();
}

void CWinApp::AddDocTemplate(std::unique_ptr<CDocTemplate> pTemplate) {
    m_pDocManager->AddDocTemplate(std::move(pTemplate));
}

CDocument* CWinApp::OpenDocumentFile(std::u16string_view path) { return m_pDocManager->OpenDocumentFile(path); }

BOOL CWinApp::SaveAllModified() { return m_pDocManager->SaveAllModified(); }

void CWinApp::CloseAllDocuments(BOOL /*bEndSession*/) { m_pDocManager->CloseAllDocuments(); }

void CWinApp::MapStandardFileCommands() {
    m_commandMap.OnCommand(ID_FILE_NEW, [this] { OnFileNew(); });
    m_commandMap.OnCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
    m_commandMap.OnCommand(ID_FILE_PRINT_SETUP, [this] { OnFilePrintSetup(); });
}

void CWinApp::OnFileNew() { m_pDocManager->OnFileNew(); }

void CWinApp::OnFileOpen() { m_pDocManager->OnFileOpen(); }

void CWinApp::OnFilePrintSetup() { GetPrintService().ShowPrintSetup(); }

void CWinApp::OnAppExit() {
    // With a window, closing starts from WM_CLOSE, as it does when the window itself is asked to
    // close. Without one, CloseMainFrame is called directly.
    if (m_pMainWnd && m_pMainWnd->IsWindow()) {
        m_pMainWnd->SendMessage(WM_CLOSE);
    } else {
        CloseMainFrame();
    }
}

void CWinApp::CloseMainFrame() {
    // This check comes before anything is closed, so a refusal leaves the documents and the window
    // as they were.
    if (!SaveAllModified()) return;
    CloseAllDocuments(FALSE);
    if (m_pMainWnd && m_pMainWnd->IsWindow()) m_pMainWnd->DestroyWindow();
    if (m_bEnded) return;
    // Set before ExitInstance, so that a further call made from inside it returns at the check
    // above.
    m_bEnded = true;
    ExitInstance();
}

void CWinApp::OnOpenRecentFile(UINT nID) {
    if (!m_pRecentFileList) return;
    // The path is kept as a copy because it is needed again after the open attempt, to find the
    // entry to remove.
    const std::u16string path = (*m_pRecentFileList)[static_cast<int>(nID - ID_FILE_MRU_FILE1)];
    if (path.empty() || OpenDocumentFile(path)) return;
    // The entry is searched by path rather than by its old position, which still finds it if the
    // list changed during the attempt.
    for (int i = 0; i < m_pRecentFileList->GetCount(); ++i) {
        if ((*m_pRecentFileList)[i] == path) {
            m_pRecentFileList->Remove(i);
            break;
        }
    }
    SaveRecentFileList();
    RefreshMainMenu();
}

void CWinApp::ParseArguments(const std::vector<std::u16string>& vecArgs, CCommandLineInfo& rCmdInfo) {
    for (std::size_t i = 0; i < vecArgs.size(); ++i) {
        const std::u16string& arg = vecArgs[i];
        // A lone "-" is too short to be a flag and is passed on as a plain argument; "-x" is
        // passed as "x" with bFlag set.
        const bool bFlag = arg.size() > 1 && arg[0] == u'-';
        const BOOL bLast = i + 1 == vecArgs.size() ? TRUE : FALSE;
        rCmdInfo.ParseParam(bFlag ? std::u16string_view(arg).substr(1) : std::u16string_view(arg), bFlag ? TRUE : FALSE,
                            bLast);
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
    switch (rCmdInfo.m_nShellCommand) {
        case CCommandLineInfo::FileNew:
            // The command is routed first, so that a handler mapped to ID_FILE_NEW takes
            // precedence. OnFileNew is the fallback when nothing handles it.
            if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr)) OnFileNew();
            // Success is judged by whether a main window exists afterwards, not by a result from
            // the command.
            return m_pMainWnd ? TRUE : FALSE;
        case CCommandLineInfo::FileOpen:
            return OpenDocumentFile(rCmdInfo.m_strFileName) ? TRUE : FALSE;
        case CCommandLineInfo::FileNothing:
            return TRUE;
    }
    return FALSE;
}
