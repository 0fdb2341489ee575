// CQtPlatformServices: every platform service made real with Qt, installed for as long as the
// object lives; destroying it puts back the services that were in force before.
#pragma once

#include "gui/qtclipboard.h"
#include "gui/qtcompletionpopup.h"
#include "gui/qtcursorservice.h"
#include "gui/qtdragimage.h"
#include "gui/qtfiledialog.h"
#include "gui/qtfilewatch.h"
#include "gui/qtfindbarservice.h"
#include "gui/qtkeystate.h"
#include "gui/qtmenuservice.h"
#include "gui/qtmessagebox.h"
#include "gui/qtproblemspaneservice.h"
#include "gui/qtrubberband.h"
#include "gui/qtsettingsstore.h"
#include "gui/qtshell.h"
#include "gui/qtsyscolors.h"
#include "gui/qttextmetrics.h"
#include "gui/qttextrenderer.h"
#include "platform/core/services.h"

#include <memory>

class QWidget;

class CQtPlatformServices {
public:
    // pMainWindow parents the dialogs and menus that have no window of their own to go over; its
    // font is the font the trees draw and measure their labels with.
    explicit CQtPlatformServices(QWidget* pMainWindow);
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
std::unique_ptr<CQtPlatformServices> InstallQtPlatformServices(QWidget* pMainWindow);
