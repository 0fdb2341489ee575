// CQtMenuService: popup menus as QMenu, run modally at the screen point with the alignment asked
// for; answers the command id of the chosen entry.
#pragma once

#include "platform/core/menu.h"

#include <QPointer>
#include <QWidget>

class CQtMenuService : public IMenuService {
public:
    explicit CQtMenuService(QWidget* pMainWindow) : m_pMainWindow(pMainWindow) {}
    UINT TrackPopupMenu(const CMenu& menu, UINT nFlags, POINT ptScreen, CWnd* pOwner) override;

private:
    QPointer<QWidget> m_pMainWindow;
};
