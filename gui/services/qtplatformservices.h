// CQtPlatformServices: every platform service made real with Qt, installed for as long as the
// object lives; destroying it puts back the services that were in force before.
#pragma once

#include "gui/services/qtclipboard.h"
#include "gui/services/qtcompletionpopup.h"
#include "gui/services/qtcursorservice.h"
#include "gui/services/qtdragimage.h"
#include "gui/services/qtfiledialog.h"
#include "gui/services/qtfilewatch.h"
#include "gui/services/qtfindbarservice.h"
#include "gui/services/qtkeystate.h"
#include "gui/services/qtmenuservice.h"
#include "gui/services/qtmessagebox.h"
#include "gui/services/qtproblemspaneservice.h"
#include "gui/services/qtrubberband.h"
#include "gui/services/qtsettingsstore.h"
#include "gui/services/qtshell.h"
#include "gui/services/qtsyscolors.h"
#include "gui/services/qttextmetrics.h"
#include "gui/services/qttextrenderer.h"
#include "platform/core/services.h"

#include <memory>

class QWidget;

class CQtPlatformServices {
public:
    // pMainWindow parents the dialogs and menus that have no window of their own to go over; its
    // font is the font the trees draw and measure their labels with.
    CQtPlatformServices(QWidget* pMainWindow, CIdleScheduler& idle);
    ~CQtPlatformServices();
    CQtPlatformServices(const CQtPlatformServices&) = delete;
    CQtPlatformServices& operator=(const CQtPlatformServices&) = delete;

    CQtDragImageService& DragImage() { return m_dragImage; }
    CQtRubberBandService& RubberBand() { return m_rubberBand; }
    CQtProblemsPaneService& ProblemsPane() { return m_problemsPane; }
    CQtCompletionPopup& CompletionPopup() { return m_completionPopup; }

private:
    CQtMessageBox m_messageBox;
    CQtMenuService m_menu;
    CQtKeyState m_keyState;
    CQtCursorService m_cursor;
    CQtDragImageService m_dragImage;
    CQtRubberBandService m_rubberBand;
    CQtShell m_shell;
    CQtFileDialog m_fileDialog;
    CQtSettingsStore m_settings;
    CQtSysColors m_sysColors;
    CQtTextRenderer m_textRenderer;
    CQtTextMetrics m_textMetrics;
    CQtClipboard m_clipboard;
    CQtFindBarService m_findBar;
    CQtProblemsPaneService m_problemsPane;
    CQtCompletionPopup m_completionPopup;
    CQtFileWatch m_fileWatch;
    PlatformServices m_previous;
};

// Installs the Qt services; they stay in force until the answered object is destroyed.
std::unique_ptr<CQtPlatformServices> InstallQtPlatformServices(QWidget* pMainWindow, CIdleScheduler& idle);
