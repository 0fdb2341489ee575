/*
 * Presents a platform toolbar as Qt actions, index for index. Build creates the actions during
 * construction, and Refresh copies visibility, enabled and checked states from the toolbar. A
 * click goes the other way, through OnButtonClicked to the toolbar's ClickButton, and ends with
 * another Refresh. Hovering reports a command to the parent frame. After Detach the toolbar
 * pointer is null and all of this does nothing.
 */
#include "gui/widgets/toolbarbinding.h"

#include "gui/services/idlescheduler.h"
#include "gui/services/qtconvert.h"
#include "gui/widgets/appicons.h"
#include "platform/docview/frame.h"
#include "platform/docview/toolbar.h"

#include <QAction>

CToolBarBinding::CToolBarBinding(CToolBar* pToolBar, CIdleScheduler& idle, QWidget* pParent)
    : QToolBar(pParent), m_pToolBar(pToolBar), m_idle(idle) {
    setObjectName(QStringLiteral("toolbar"));
    setMovable(false);
    setFloatable(false);
    // The bar is shown and hidden through the View menu, which keeps the toolbar's own state.
    toggleViewAction()->setEnabled(false);
    setContextMenuPolicy(Qt::PreventContextMenu);
    Build();
    Refresh();
}

void CToolBarBinding::Build() {
    clear();
    m_vecActions.clear();
    if (!m_pToolBar) return;
    // Only the height counts, and the icon is square: a height of 22 gives 23 pixels, while 15 or
    // less gives the minimum of 16.
    const CSize sizeButton = m_pToolBar->GetButtonSize();
    // The pictures are drawn for 16 pixels; the toolbar's buttons are a little larger than that.
    setIconSize(
        QSize(std::max(16, static_cast<int>(sizeButton.cy) + 1), std::max(16, static_cast<int>(sizeButton.cy) + 1)));
    for (int i = 0; i < m_pToolBar->GetCount(); ++i) {
        const ToolbarButton button = m_pToolBar->GetButton(i);
        if (button.nID == 0) {
            addSeparator();
            // The null entry keeps the vector index equal to the toolbar's index, which Refresh
            // and the click handler use.
            m_vecActions.push_back(nullptr);
            continue;
        }
        QAction* pAction = addAction(ToolbarButtonIcon(button.nID), ToQString(m_pToolBar->GetButtonToolTip(i)));
        pAction->setData(button.nID);
        // Both lambdas capture by value, since i and button are gone when the signals arrive.
        connect(pAction, &QAction::triggered, this, [this, i] { OnButtonClicked(i); });
        connect(pAction, &QAction::hovered, this, [this, nID = button.nID] { ShowPrompt(nID); });
        m_vecActions.push_back(pAction);
    }
}

void CToolBarBinding::Refresh() {
    if (!m_pToolBar) return;
    setVisible(m_pToolBar->IsWindowVisible());
    for (std::size_t i = 0; i < m_vecActions.size(); ++i) {
        QAction* pAction = m_vecActions[i];
        if (!pAction) continue;
        const ToolbarButton button = m_pToolBar->GetButton(static_cast<int>(i));
        pAction->setEnabled(button.bEnabled);
        // Checkable only while checked, so that Qt does not check a button by itself on a click;
        // the mark comes from the toolbar's state alone.
        pAction->setCheckable(button.bChecked);
        pAction->setChecked(button.bChecked);
    }
}

void CToolBarBinding::Detach() {
    m_pToolBar = nullptr;
    // The actions stay in place, disabled, so pointers handed out by ButtonAction remain usable.
    for (QAction* pAction : m_vecActions) {
        if (pAction) pAction->setEnabled(false);
    }
}

QAction* CToolBarBinding::ButtonAction(int nIndex) const {
    return nIndex >= 0 && static_cast<std::size_t>(nIndex) < m_vecActions.size()
               ? m_vecActions[static_cast<std::size_t>(nIndex)]
               : nullptr;
}

void CToolBarBinding::ShowPrompt(UINT nID) {
    CFrameWnd* pFrame = m_pToolBar ? m_pToolBar->GetParentFrame() : nullptr;
    if (pFrame) pFrame->OnMenuSelect(nID);
}

void CToolBarBinding::leaveEvent(QEvent* pEvent) {
    QToolBar::leaveEvent(pEvent);
    // Id 0 stands for no command; without it the frame would not hear that the pointer has left
    // the last button.
    ShowPrompt(0);
}

void CToolBarBinding::OnButtonClicked(int nIndex) {
    if (!m_pToolBar) return;
    // The routing decides again: a button is only as enabled as its command is now.
    if (CFrameWnd* pFrame = m_pToolBar->GetParentFrame()) m_pToolBar->OnUpdateCmdUI(pFrame, TRUE);
    m_pToolBar->ClickButton(nIndex);
    // Idle work runs before Refresh, so that button states it changes are picked up at once.
    m_idle.RunIdleNow();
    Refresh();
}
