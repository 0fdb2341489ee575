// CFrameMenuBar: shows a frame's menu bar in a QMenuBar. Each popup is built from the frame's menu;
// right before it opens, its entries take their enabled and checked state from the frame's command
// routing. Highlighting an entry shows its prompt in the frame's status bar (the idle message again
// once the popup closes), and choosing one runs its command through the frame after the popup has
// closed.
#pragma once

#include <QObject>
#include <QPointer>

class CIdleScheduler;
class CFrameWnd;
class CMenu;
class QAction;
class QMenu;
class QMenuBar;

class CFrameMenuBar : public QObject {
    Q_OBJECT
public:
    // Shows pFrame's menu bar (pFrame not owned; Detach before it ends) in pMenuBar.
    CFrameMenuBar(CFrameWnd* pFrame, QMenuBar* pMenuBar, CIdleScheduler& idle);

    // Builds the popups again from the frame's current menu bar, once the event loop is reached (a
    // command chosen in a popup may change the menu bar while that popup is still on the way out).
    void ScheduleRebuild();
    // Builds the popups again now.
    void Rebuild();
    // Stops following the frame: the menu bar is emptied and nothing more reaches the frame.
    void Detach();

private:
    void AddPopup(int nPos);
    void RefreshPopup(QMenu* pQtMenu, int nPos);
    void OnHovered(QAction* pAction);
    void OnTriggered(QAction* pAction);
    CMenu* PopupOf(int nPos) const;

    CFrameWnd* m_pFrame;
    CIdleScheduler& m_idle;
    QPointer<QMenuBar> m_pMenuBar;
    bool m_bRebuildQueued = false;
};
