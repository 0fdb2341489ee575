// CTVelquinApp: the editor's application object. It starts the program (the settings' key, the
// recent-file list, the one document template, the main frame, then the files the command line
// names), shows the About box, and is the factory of the document model: every document asks it
// for its parser. CAboutDlg, the About box, is declared in app/aboutdlg.h.
#pragma once

#include "app/aboutdlg.h"
#include "platform/docview/winapp.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class COpenFailureReport;

class TXMLParser;

// The key name under which the framework keeps the per-user settings (with the application title).
extern const char16_t g_szRegistryKey[];

class CTVelquinApp : public CWinApp {
public:
    // Registers the editor's resources and its commands; start-up waits for InitInstance.
    CTVelquinApp();
    ~CTVelquinApp() override;

    // Start-up, in order: the command line's information requests ("--help", "--version", an
    // unknown option: their text is written and the answer is FALSE, with GetExitCode 0 or 2), the
    // framework's own, the settings' key, a recent-file list of four, the document template, the
    // main frame, showing it, then opening the files the command line names (those that cannot be
    // opened are reported together, in one message, once the main window shows and every one of
    // them has ended). FALSE when the
    // template or the main frame cannot be made: the program ends.
    BOOL InitInstance() override;
    // The program's exit status when InitInstance answered FALSE for a command-line request
    // (0 after "--help" or "--version", 2 after an unknown option); 0 otherwise.
    int GetExitCode() const { return m_nExitCode; }
    // Where the answers to "--help", "--version" and unknown options go (standard output and
    // standard error unless set); not owned.
    void SetOutputStreams(std::ostream& out, std::ostream& err);

    // Runs the About box; its answer is not used.
    void OnAppAbout();

    // A new parser with the elements-only switch on, owned by the caller (end it with Release).
    // Null when none could be made.
    TXMLParser* CreateParser();

    // The open of path has ended, with a reason when it failed. True when path is a file of the
    // command line whose open was under way: a failure is then told in the command line's one
    // message rather than on its own.
    bool EndCommandLineOpen(std::u16string_view path, std::u16string_view reason);

private:
    // Opens the files of the command line, in order, gathering their failures.
    void OpenCommandLineFiles(const std::vector<std::u16string>& vecPaths);
    // Once every file of the command line has ended, shows the failures, after the events under
    // way (the main window shows first).
    void ShowOpenFailuresWhenComplete();

    std::unique_ptr<COpenFailureReport> m_pOpenFailures;
    // While the command line's files are being started: the report is not complete before.
    bool m_bStartingOpens = false;
    std::ostream* m_pOut;
    std::ostream* m_pErr;
    int m_nExitCode = 0;
};

// The application object in force, or null when the running application is not a CTVelquinApp.
CTVelquinApp* GetVelquinApp();
