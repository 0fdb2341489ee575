/*
 * Owns one Qt object per platform service and enters their addresses in a table that replaces the
 * installed one. The table points into this object, so it may be in force only while the object
 * lives. Nested installations must be undone in reverse order, since each puts back the table it
 * found.
 */
#include "gui/services/qtplatformservices.h"

#include <QApplication>
#include <QWidget>

namespace {

// The renderer and the metrics both start from this font, so measured label widths fit the drawn
// text.
QFont LabelFont(const QWidget* pMainWindow) { return pMainWindow ? pMainWindow->font() : QApplication::font(); }

}  // namespace

CQtPlatformServices::CQtPlatformServices(QWidget* pMainWindow, CIdleScheduler& idle)
    : m_messageBox(pMainWindow),
      m_menu(pMainWindow),
      m_fileDialog(pMainWindow),
      m_textRenderer(LabelFont(pMainWindow)),
      m_textMetrics(LabelFont(pMainWindow)),
      m_problemsPane(pMainWindow, idle) {
    PlatformServices services;
    services.pMessageBox = &m_messageBox;
    services.pMenu = &m_menu;
    services.pKeyState = &m_keyState;
    services.pCursor = &m_cursor;
    services.pDragImage = &m_dragImage;
    services.pRubberBand = &m_rubberBand;
    services.pShell = &m_shell;
    services.pFileDialog = &m_fileDialog;
    services.pSettings = &m_settings;
    services.pSysColors = &m_sysColors;
    services.pTextRenderer = &m_textRenderer;
    services.pTextMetrics = &m_textMetrics;
    services.pClipboard = &m_clipboard;
    services.pFindBar = &m_findBar;
    services.pProblemsPane = &m_problemsPane;
    services.pCompletionPopup = &m_completionPopup;
    services.pFileWatch = &m_fileWatch;
    m_previous = InstallPlatformServices(services);
}

// Runs before the members are destroyed, so the installed table never points at a dead service.
CQtPlatformServices::~CQtPlatformServices() { InstallPlatformServices(m_previous); }

std::unique_ptr<CQtPlatformServices> InstallQtPlatformServices(QWidget* pMainWindow, CIdleScheduler& idle) {
    return std::make_unique<CQtPlatformServices>(pMainWindow, idle);
}
