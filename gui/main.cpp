// The editor's program: the application object, the Qt application and the main window.
#include "app/commandline.h"
#include "app/resource.h"
#include "app/velquin.h"
#include "gui/services/qtconvert.h"
#include "gui/services/qtdialogservice.h"
#include "gui/services/qtlongwork.h"
#include "gui/services/qtplatformservices.h"
#include "gui/services/qtprintservice.h"
#include "gui/widgets/mainwindow.h"
#include "gui/widgets/screenshotmode.h"
#include "platform/core/services.h"
#include "platform/docview/mdiframe.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

bool IsSet(const char* pszName) {
    const char* pszValue = std::getenv(pszName);
    return pszValue && *pszValue;
}

// Qt has somewhere to show windows: an X or Wayland display, or a platform chosen explicitly.
bool HasDisplay() { return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("QT_QPA_PLATFORM"); }

// The dialogs, the printer and the long work of the framework, installed beside the Qt services for as long as the
// object lives.
class CFrameworkServices {
public:
    explicit CFrameworkServices(CMainWindow& window)
        : m_dialogs(&window), m_printer(&window), m_longWork(window.GetIdleScheduler()) {
        PlatformServices services = GetPlatformServices();
        services.pDialog = &m_dialogs;
        services.pPrint = &m_printer;
        services.pLongWork = &m_longWork;
        m_previous = InstallPlatformServices(services);
    }
    ~CFrameworkServices() { InstallPlatformServices(m_previous); }
    CFrameworkServices(const CFrameworkServices&) = delete;
    CFrameworkServices& operator=(const CFrameworkServices&) = delete;

private:
    CQtDialogService m_dialogs;
    CQtPrintService m_printer;
    CQtLongWork m_longWork;
    PlatformServices m_previous;
};

// The arguments after the program's name, read as the locale's encoding as Qt does.
std::vector<QString> ArgumentsAfterProgram(int argc, char** argv) {
    std::vector<QString> vecArgs;
    for (int i = 1; i < argc; ++i) vecArgs.push_back(QString::fromLocal8Bit(argv[i]));
    return vecArgs;
}

std::vector<std::u16string> ToU16Strings(const std::vector<QString>& vecArgs) {
    std::vector<std::u16string> vecResult;
    for (const QString& arg : vecArgs) vecResult.push_back(ToU16String(arg));
    return vecResult;
}

// The documents still open when the event loop ends some other way than through the main frame
// (the session ends) are closed without asking; the windows go before the Qt application.
void EndApplication(CTVelquinApp& app, CMainWindow& window) {
    window.DetachFrame();
    if (!app.HasEnded()) {
        app.CloseAllDocuments(TRUE);
        app.ExitInstance();
    }
    app.OnIdle(0);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<QString> vecArgs = ArgumentsAfterProgram(argc, argv);
    bool bMalformed = false;
    const std::optional<ScreenshotRequest> screenshot = TakeScreenshotRequest(vecArgs, &bMalformed);
    if (bMalformed) {
        std::fprintf(stderr, "tvelquin: usage: tvelquin --screenshot[-menu] <file.xml> <picture.png>\n");
        return 2;
    }
    // "--help", "--version" and unknown options are answered without a display.
    CVelquinCommandLineInfo cmdInfo;
    CWinApp::ParseArguments(ToU16Strings(vecArgs), cmdInfo);
    if (const int nStatus = AnswerInformationRequest(cmdInfo, std::cout, std::cerr); nStatus >= 0) {
        return nStatus;
    }
    if (!HasDisplay()) {
        std::fprintf(stderr, "tvelquin: no display (set DISPLAY or WAYLAND_DISPLAY, or run under xvfb-run)\n");
        return 1;
    }
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TVelquin"));
    QApplication::setApplicationVersion(QStringLiteral(TVQ_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("tvelquin"));

    // The one application object. It lives in this function rather than as a static object, so that
    // it ends while the platform's own statics (the posted-message queue, the deferred deletions)
    // still exist.
    CTVelquinApp app;
    CMainWindow window;
    const std::unique_ptr<CQtPlatformServices> qtServices =
        InstallQtPlatformServices(&window, window.GetIdleScheduler());
    CFrameworkServices frameworkServices(window);

    // The application opens the files the command line names.
    app.SetCommandLine(ToU16Strings(vecArgs));
    auto* pMainFrame = app.InitInstance() ? dynamic_cast<CMDIFrameWnd*>(app.m_pMainWnd) : nullptr;
    if (!pMainFrame || !window.AttachFrame(pMainFrame, IDR_MAINFRAME)) {
        std::fprintf(stderr, "tvelquin: the main window could not be created\n");
        EndApplication(app, window);
        return 1;
    }
    QObject::connect(&window, &CMainWindow::frameDestroyed, &qtApp, [] { QApplication::exit(0); });
    if (screenshot) StartScreenshot(window, *screenshot);

    const int nStatus = QApplication::exec();
    EndApplication(app, window);
    return nStatus;
}
