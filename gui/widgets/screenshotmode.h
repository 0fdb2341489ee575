// The developer's screenshot mode: once the application has started, opens an XML file through the
// framework (CWinApp::OpenDocumentFile), maximises its window, expands the first levels of its
// tree through the tree engine, selects the first item below the top, optionally opens the first
// popup of the menu bar, writes a picture of the main window (with the popup, if one is open) to
// a PNG file and closes the application through its main frame.
#pragma once

#include <QString>

#include <optional>
#include <vector>

class CMainWindow;

struct ScreenshotRequest {
    QString xmlPath;
    QString pngPath;
    bool bOpenMenu = false;
};

// Takes "--screenshot <xml> <png>" or "--screenshot-menu <xml> <png>" out of the arguments (the
// program name excluded). Answers the request, or nothing when the option is absent; *pbMalformed
// is set when the option is there without its two paths.
std::optional<ScreenshotRequest> TakeScreenshotRequest(std::vector<QString>& vecArgs, bool* pbMalformed);

// Starts the screenshot run on the event loop. The application ends with status 0 when the PNG was
// written, else with status 2 and a message on standard error.
void StartScreenshot(CMainWindow& window, const ScreenshotRequest& request);
