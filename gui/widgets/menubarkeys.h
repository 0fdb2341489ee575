// CMenuBarKeys: the keyboard's way into a main window's menu bar, wherever the focus is in that
// window: Alt and a letter open the popup whose mnemonic it is, and F10 or Alt pressed and released
// alone open the first popup, from where the arrow keys move along the bar. The keys are taken
// before any widget sees them (the platform's windows take every key for themselves). Nothing is
// taken while a modal box or a popup is up, nor for other windows.
#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QKeyEvent;
class QMenuBar;

class CMenuBarKeys : public QObject {
    Q_OBJECT
public:
    // Watches the keys of pMenuBar's window (application-wide filter, removed with this object).
    explicit CMenuBarKeys(QMenuBar* pMenuBar);
    ~CMenuBarKeys() override;

    // The popup entry of the bar that Alt+key opens, or null.
    QAction* ActionForMnemonic(int key) const;
    // Opens the popup of pAction (an entry of the bar); false when it is not there or disabled.
    bool OpenPopup(QAction* pAction);
    // Opens the first popup that can open.
    bool OpenFirstPopup();

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    bool IsForMenuBarWindow(QObject* pWatched) const;
    bool HandleKeyPress(const QKeyEvent& event);
    bool HandleKeyRelease(const QKeyEvent& event);

    QPointer<QMenuBar> m_pMenuBar;
    bool m_bAltAlone = false;  // Alt is down and no other key or button came since
};
