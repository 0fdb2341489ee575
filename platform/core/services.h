// The process-wide place where a host installs the services that the window platform needs from a
// person or from the desktop: the Qt binding installs its own at start-up, tests install scripted
// fakes. Where none is installed, each service has a headless default, described in its header.
#pragma once

class IClipboardService;
class ICompletionPopupService;
class ICursorService;
class IDialogService;
class IDragImageService;
class IFileDialogService;
class IFileWatchService;
class IFindBarService;
class IKeyStateService;
class ILongWorkService;
class IMenuService;
class IMessageBoxService;
class IPrintService;
class IProblemsPaneService;
class IRubberBandService;
class ISettingsStore;
class IShellService;
class ISysColors;
class ITextMetrics;
class ITextRenderer;

struct PlatformServices {
    IMessageBoxService* pMessageBox = nullptr;            // messagebox.h
    IMenuService* pMenu = nullptr;                        // menu.h
    IKeyStateService* pKeyState = nullptr;                // keystate.h
    ICursorService* pCursor = nullptr;                    // cursors.h
    IDragImageService* pDragImage = nullptr;              // dragimage.h
    IRubberBandService* pRubberBand = nullptr;            // recttracker.h
    IShellService* pShell = nullptr;                      // shell.h
    IFileDialogService* pFileDialog = nullptr;            // filedialog.h
    ISettingsStore* pSettings = nullptr;                  // settings.h
    const ISysColors* pSysColors = nullptr;               // syscolors.h
    const ITextRenderer* pTextRenderer = nullptr;         // textrenderer.h
    const ITextMetrics* pTextMetrics = nullptr;           // textmetrics.h
    IDialogService* pDialog = nullptr;                    // dialog.h
    IPrintService* pPrint = nullptr;                      // print.h
    ILongWorkService* pLongWork = nullptr;                // longwork.h
    IClipboardService* pClipboard = nullptr;              // clipboard.h
    IFindBarService* pFindBar = nullptr;                  // findbar.h
    IFileWatchService* pFileWatch = nullptr;              // filewatch.h
    IProblemsPaneService* pProblemsPane = nullptr;        // problemspane.h
    ICompletionPopupService* pCompletionPopup = nullptr;  // completionpopup.h
};

// The services installed, with null where nobody installed one and the service's headless default
// is in force. Code that uses a service asks the service's own accessor (declared with the service),
// which supplies that default through ServiceOrHeadless.
const PlatformServices& GetPlatformServices();

// Installs services (not owned; they must outlive their installation): the only way a host or a
// test replaces a service. A null member selects the headless default. Answers the set installed
// before, so that passing it back restores the previous state.
PlatformServices InstallPlatformServices(const PlatformServices& services);

// The installed service, or else the process-wide headless default of type THeadless (made on first
// use, kept for the life of the process). Each service's accessor calls this once, so the platform's
// core needs to know no service's default.
template <typename TService, typename THeadless>
TService& ServiceOrHeadless(TService* pInstalled) {
    static THeadless s_headless;
    return pInstalled ? *pInstalled : s_headless;
}
