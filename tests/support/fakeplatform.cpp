/*
 * Swaps the installed platform services for pointers to this object's own fakes, and swaps the
 * earlier ones back at the end. The shared state is reset at both ends, each time with the earlier
 * services in place, so nothing the reset calls through the services lands in these fakes.
 */
#include "tests/support/fakeplatform.h"

#include "platform/core/cursors.h"
#include "platform/core/messagebox.h"
#include "platform/core/wnd.h"
#include "platform/draw/dragimage.h"
#include "platform/draw/imagelist.h"

#include <gtest/gtest.h>

CFakePlatform::CFakePlatform() {
    PlatformServices services;
    services.pMessageBox = &messageBox;
    services.pMenu = &menus;
    services.pKeyState = &keys;
    services.pCursor = &cursor;
    services.pDragImage = &dragImage;
    services.pRubberBand = &rubberBand;
    services.pShell = &shell;
    services.pFileDialog = &fileDialog;
    services.pSettings = &settings;
    services.pTextMetrics = &textMetrics;
    services.pDialog = &dialogs;
    services.pPrint = &printer;
    services.pClipboard = &clipboard;
    services.pFindBar = &findBar;
    services.pProblemsPane = &problemsPane;
    services.pCompletionPopup = &completions;
    services.pFileWatch = &fileWatch;
    ResetPlatformState();
    m_previous = InstallPlatformServices(services);
}

CFakePlatform::~CFakePlatform() {
    // ADD_FAILURE does not leave the function, so each problem is reported and the services are
    // still put back.
    for (const std::string& problem : Problems()) ADD_FAILURE() << problem;
    // The members are destroyed after this body, so no pointer to them may stay installed.
    InstallPlatformServices(m_previous);
    ResetPlatformState();
}

std::vector<std::string> CFakePlatform::Problems() const {
    std::vector<std::string> vecProblems;
    // A new scripted fake must be added to this list, or its leftovers go unreported.
    for (const CScriptedFake* pFake :
         std::vector<const CScriptedFake*>{&messageBox, &menus, &rubberBand, &fileDialog, &dialogs, &printer}) {
        vecProblems.insert(vecProblems.end(), pFake->Unexpected().begin(), pFake->Unexpected().end());
        const std::vector<std::string> vecUnused = pFake->UnusedScript();
        vecProblems.insert(vecProblems.end(), vecUnused.begin(), vecUnused.end());
    }
    return vecProblems;
}

void CFakePlatform::ResetPlatformState() {
    CImageList::EndDrag();
    SetCursor(LoadStandardCursor(IDC_ARROW));
    NoteCursorPos(POINT{0, 0});
    ReleaseCapture();
    SetMessageBoxCaption(u"");
}
