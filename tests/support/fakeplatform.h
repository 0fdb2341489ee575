// Installs a complete set of scripted fakes for the life of the object and puts the previous
// services back afterwards. It starts from a quiet platform (no drag image, the arrow cursor at
// (0, 0), no capture, an empty settings store, fixed text metrics) and, when it ends, fails the
// running test for every request the script did not answer and every scripted answer left unused.
//
//   CFakePlatform platform;
//   platform.messageBox.Answer(IDYES);
//   platform.keys.Hold(VK_CONTROL);
#pragma once

#include "platform/core/services.h"
#include "platform/core/settings.h"
#include "platform/draw/textmetrics.h"
#include "tests/support/fakeclipboard.h"
#include "tests/support/fakecompletionpopup.h"
#include "tests/support/fakecursor.h"
#include "tests/support/fakedialog.h"
#include "tests/support/fakedragimage.h"
#include "tests/support/fakefiledialog.h"
#include "tests/support/fakefilewatch.h"
#include "tests/support/fakefindbar.h"
#include "tests/support/fakekeystate.h"
#include "tests/support/fakemenu.h"
#include "tests/support/fakemessagebox.h"
#include "tests/support/fakeprint.h"
#include "tests/support/fakeproblemspane.h"
#include "tests/support/fakerubberband.h"
#include "tests/support/fakeshell.h"

#include <string>
#include <vector>

class CFakePlatform {
public:
    CFakePlatform();
    ~CFakePlatform();
    CFakePlatform(const CFakePlatform&) = delete;
    CFakePlatform& operator=(const CFakePlatform&) = delete;

    // Every unanswered request and unused scripted answer so far, one line each.
    std::vector<std::string> Problems() const;

    CFakeMessageBox messageBox;
    CFakeMenuService menus;
    CFakeKeyState keys;
    CFakeCursorService cursor;
    CFakeDragImageService dragImage;
    CFakeRubberBand rubberBand;
    CFakeShell shell;
    CFakeFileDialog fileDialog;
    CMemorySettingsStore settings;
    CFixedTextMetrics textMetrics;
    CFakeDialogService dialogs;
    CFakePrintService printer;
    CFakeClipboard clipboard;
    CFakeFindBar findBar;
    CFakeProblemsPane problemsPane;
    CFakeCompletionPopup completions;
    CFakeFileWatch fileWatch;

private:
    static void ResetPlatformState();

    PlatformServices m_previous;
};
