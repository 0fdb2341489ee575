// CTVelquinApp: the editor's application object. It starts the program (the settings' key, the
// recent-file list, the one document template, the main frame; the command line is read and
// ignored), shows the About box, and is the factory of the document model: every document asks it
// for its parser. CAboutDlg, the About box, is declared in app/aboutdlg.h.
#pragma once

#include "app/aboutdlg.h"
#include "platform/docview/winapp.h"

class TXMLParser;

// The key name under which the framework keeps the per-user settings (with the application title).
extern const char16_t g_szRegistryKey[];

class CTVelquinApp : public CWinApp {
public:
    // Registers the editor's resources and its commands; start-up waits for InitInstance.
    CTVelquinApp();
    ~CTVelquinApp() override;

    // Start-up, in order: the framework's own, the settings' key, a recent-file list of four, the
    // document template, the main frame, the command line (read, then set to do nothing), showing
    // the main frame. FALSE when the template or the main frame cannot be made: the program ends.
    BOOL InitInstance() override;

    // Runs the About box; its answer is not used.
    void OnAppAbout();

    // A new parser with the elements-only switch on, owned by the caller (end it with Release).
    // Null when none could be made.
    TXMLParser* CreateParser();
};

// The application object in force, or null when the running application is not a CTVelquinApp.
CTVelquinApp* GetVelquinApp();
