// CWinApp: the application object. It owns the resources, the document templates (through its
// CDocManager), the main frame and the recent-file list, handles the application-wide commands
// (New, Open, Print Setup, Exit, the recent files) and starts up from InitInstance. There is one
// at a time; AfxGetApp answers it.
#pragma once

#include "platform/core/cmdtarget.h"
#include "platform/core/winstyles.h"
#include "platform/docview/resources.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CDocManager;
class CDocTemplate;
class CDocument;
class CFrameWnd;
class CRecentFileList;
class CWnd;

// What the command line asks for: a new document, a file to open, or nothing.
class CCommandLineInfo {
public:
    enum ShellCommand { FileNew = 0, FileOpen = 1, FileNothing = -1 };

    virtual ~CCommandLineInfo() = default;
    // One argument: bFlag when it began with '-' (which is removed); bLast for the last one. The
    // first argument that is not a flag is the file to open; flags are ignored.
    virtual void ParseParam(std::u16string_view param, BOOL bFlag, BOOL bLast);

    ShellCommand m_nShellCommand = FileNew;
    std::u16string m_strFileName;
};

class CWinApp : public CCmdTarget {
public:
    // appName is the title used when the string table has none (AFX_IDS_APP_TITLE).
    explicit CWinApp(std::u16string_view appName = {});
    ~CWinApp() override;

    // Start-up; the base sets the message-box caption to the application title. Register the
    // application's strings before calling it.
    virtual BOOL InitInstance();
    // The end: writes the recent-file list back. Runs once, when the main frame has closed.
    virtual int ExitInstance();
    // After every event: refreshes the main frame's bars and deletes what ended meanwhile.
    virtual BOOL OnIdle(LONG lCount);

    // The main frame once it is made (not owned unless given with SetMainFrame).
    CWnd* m_pMainWnd = nullptr;
    // Takes ownership of the main frame and makes it m_pMainWnd.
    void SetMainFrame(std::unique_ptr<CFrameWnd> pFrame);
    // How the main window is to be shown first.
    int m_nCmdShow = SW_SHOWNORMAL;

    CResourceRegistry& GetResources() { return m_resources; }
    std::u16string LoadString(UINT nID) const { return m_resources.LoadString(nID); }
    // String AFX_IDS_APP_TITLE, or the name given to the constructor.
    std::u16string GetAppTitle() const;

    // The settings' key name; settings are kept under it and the application title.
    void SetRegistryKey(std::u16string_view registryKey);
    const std::u16string& GetRegistryKey() const { return m_strRegistryKey; }
    // Reads a recent-file list of up to nMaxMRU entries (at most 16; 0 for none) from the settings,
    // section "Recent File List", entries "File1" ... It is written back whenever it changes.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    CRecentFileList* GetRecentFileList() const { return m_pRecentFileList.get(); }
    virtual void AddToRecentFileList(std::u16string_view path);
    // The recent-file entries of the File menu ("&1 path", ...); empty without a list.
    std::vector<std::u16string> GetRecentFileMenuTexts() const;

    void AddDocTemplate(std::unique_ptr<CDocTemplate> pTemplate);
    CDocManager& GetDocManager() { return *m_pDocManager; }
    virtual CDocument* OpenDocumentFile(std::u16string_view path);
    BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);

    // Command handlers.
    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnAppExit();
    // Opens the recent file of that entry; one that fails to open leaves the list.
    void OnOpenRecentFile(UINT nID);

    // The arguments after the program name, as the host received them.
    void SetCommandLine(std::vector<std::u16string> vecArgs) { m_vecArgs = std::move(vecArgs); }
    void ParseCommandLine(CCommandLineInfo& rCmdInfo) const { ParseArguments(m_vecArgs, rCmdInfo); }
    // Hands each argument to rCmdInfo.ParseParam: an argument of two or more characters that
    // begins with '-' is a flag, passed without that '-'.
    static void ParseArguments(const std::vector<std::u16string>& vecArgs, CCommandLineInfo& rCmdInfo);
    // FileNew runs ID_FILE_NEW, FileOpen opens the file, FileNothing does nothing. FALSE on failure.
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

    // What closing the main frame does: saves every modified document (Cancel stops), closes
    // them, destroys the main window and ends the application.
    void CloseMainFrame();
    // True once the application has ended (ExitInstance ran).
    bool HasEnded() const { return m_bEnded; }

protected:
    // Maps ID_FILE_NEW, ID_FILE_OPEN and ID_FILE_PRINT_SETUP to OnFileNew, OnFileOpen and
    // OnFilePrintSetup; for applications that offer them.
    void MapStandardFileCommands();

private:
    void SaveRecentFileList() const;
    void RefreshMainMenu();

    std::u16string m_strAppName;
    std::u16string m_strRegistryKey;
    CResourceRegistry m_resources;
    std::unique_ptr<CDocManager> m_pDocManager;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;
    std::unique_ptr<CFrameWnd> m_pMainFrame;
    std::vector<std::u16string> m_vecArgs;
    bool m_bEnded = false;
};

// The application object, or null when there is none.
CWinApp* AfxGetApp();
