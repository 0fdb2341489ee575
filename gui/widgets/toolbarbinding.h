// CToolBarBinding: shows a toolbar of the platform (CToolBar) as a QToolBar: one button per
// command with its picture and tooltip, separators where the toolbar has them. Refresh brings the
// buttons' enabled and checked states and the bar's visibility in step with the toolbar; a click
// runs the command through the toolbar.
#pragma once

#include "platform/core/wintypes.h"

#include <QToolBar>

#include <vector>

class CIdleScheduler;
class CToolBar;
class QAction;

class CToolBarBinding : public QToolBar {
    Q_OBJECT
public:
    // pToolBar is not owned; Detach before it ends.
    CToolBarBinding(CToolBar* pToolBar, CIdleScheduler& idle, QWidget* pParent = nullptr);

    void Refresh();
    void Detach();
    // The action of the button at nIndex (null for a separator or a bad index).
    QAction* ButtonAction(int nIndex) const;

protected:
    void leaveEvent(QEvent* pEvent) override;

private:
    void Build();
    void ShowPrompt(UINT nID);
    void OnButtonClicked(int nIndex);

    CToolBar* m_pToolBar;
    CIdleScheduler& m_idle;
    std::vector<QAction*> m_vecActions;  // one per button of the toolbar, null for separators
};
