#include "gui/widgets/framemenubar.h"

#include "gui/services/idlescheduler.h"
#include "gui/services/qtconvert.h"
#include "gui/services/qtmenubuilder.h"
#include "platform/core/menu.h"
#include "platform/docview/frame.h"

#include <QMenu>
#include <QMenuBar>

CFrameMenuBar::CFrameMenuBar(CFrameWnd* pFrame, QMenuBar* pMenuBar, CIdleScheduler& idle)
    : QObject(pMenuBar), m_pFrame(pFrame), m_idle(idle), m_pMenuBar(pMenuBar) {
    Rebuild();
}

void CFrameMenuBar::ScheduleRebuild() {
    if (m_bRebuildQueued) return;
    m_bRebuildQueued = true;
    QMetaObject::invokeMethod(
        this, [this] { Rebuild(); }, Qt::QueuedConnection);
}

void CFrameMenuBar::Rebuild() {
    m_bRebuildQueued = false;
    if (!m_pMenuBar) return;
    // The old popups may still be finishing a signal: they go once the event loop is reached.
    for (QAction* pAction : m_pMenuBar->actions()) {
        if (QMenu* pMenu = pAction->menu()) pMenu->deleteLater();
    }
    m_pMenuBar->clear();
    CMenu* pMenu = m_pFrame ? m_pFrame->GetMenu() : nullptr;
    if (!pMenu) return;
    for (int nPos = 0; nPos < pMenu->GetMenuItemCount(); ++nPos) AddPopup(nPos);
}

void CFrameMenuBar::Detach() {
    m_pFrame = nullptr;
    Rebuild();
}

CMenu* CFrameMenuBar::PopupOf(int nPos) const {
    CMenu* pMenu = m_pFrame ? m_pFrame->GetMenu() : nullptr;
    return pMenu && nPos < pMenu->GetMenuItemCount() ? pMenu->GetSubMenu(nPos) : nullptr;
}

void CFrameMenuBar::AddPopup(int nPos) {
    std::u16string text;
    m_pFrame->GetMenu()->GetMenuString(static_cast<UINT>(nPos), text, MF_BYPOSITION);
    QMenu* pQtMenu = m_pMenuBar->addMenu(ToQString(text));
    RefreshPopup(pQtMenu, nPos);
    connect(pQtMenu, &QMenu::aboutToShow, this, [this, pQtMenu, nPos] {
        // What the popup shows next to (the bars) is brought in step with it.
        m_idle.RunIdleNow();
        RefreshPopup(pQtMenu, nPos);
    });
    connect(pQtMenu, &QMenu::hovered, this, &CFrameMenuBar::OnHovered);
    connect(pQtMenu, &QMenu::triggered, this, &CFrameMenuBar::OnTriggered);
    connect(pQtMenu, &QMenu::aboutToHide, this, [this] {
        if (m_pFrame) m_pFrame->OnMenuSelect(0);
    });
}

void CFrameMenuBar::RefreshPopup(QMenu* pQtMenu, int nPos) {
    CMenu* pPopup = PopupOf(nPos);
    if (!pPopup) return;
    m_pFrame->OnInitMenuPopup(pPopup);
    pQtMenu->clear();
    BuildQtMenu(*pPopup, *pQtMenu);
}

void CFrameMenuBar::OnHovered(QAction* pAction) {
    if (m_pFrame) m_pFrame->OnMenuSelect(CommandIdOf(pAction));
}

void CFrameMenuBar::OnTriggered(QAction* pAction) {
    const unsigned nID = CommandIdOf(pAction);
    if (nID == 0) return;
    // The command runs once the popup has closed, so that what it shows (a dialog, a new menu bar)
    // does not meet a popup still on screen.
    QMetaObject::invokeMethod(
        this,
        [this, nID] {
            if (!m_pFrame) return;
            m_pFrame->ExecuteCommand(nID);
            m_idle.RunIdleNow();
        },
        Qt::QueuedConnection);
}
