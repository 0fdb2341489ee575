/*
 * Builds a temporary QMenu, runs it modally and turns the chosen action back into a command id, 0
 * when the menu is dismissed or has no entries.
 */
#include "gui/services/qtmenuservice.h"

#include "gui/services/qtfocuskeeper.h"
#include "gui/services/qtmenubuilder.h"
#include "gui/services/qtwindowhost.h"

#include <QAction>
#include <QMenu>

namespace {

// Where the menu's top-left corner goes for the alignment flags.
QPoint AlignedPosition(const QMenu& menu, UINT nFlags, POINT ptScreen) {
    const QSize size = menu.sizeHint();
    QPoint pos(ptScreen.x, ptScreen.y);
    // At x = 500 a menu 200 pixels wide starts at 300 when right-aligned and at 400 when centred.
    if (nFlags & TPM_RIGHTALIGN)
        pos.rx() -= size.width();
    else if (nFlags & TPM_CENTERALIGN)
        pos.rx() -= size.width() / 2;
    if (nFlags & TPM_BOTTOMALIGN)
        pos.ry() -= size.height();
    else if (nFlags & TPM_VCENTERALIGN)
        pos.ry() -= size.height() / 2;
    return pos;
}

}  // namespace

UINT CQtMenuService::TrackPopupMenu(const CMenu& menu, UINT nFlags, POINT ptScreen, CWnd* pOwner) {
    // Declared before the popup, so the focus goes back after the popup is destroyed.
    const CQtFocusKeeper keepFocus;
    QWidget* pParent = ClientWidgetOf(pOwner);
    QMenu popup(pParent ? pParent : m_pMainWindow.data());
    BuildQtMenu(menu, popup);
    if (popup.isEmpty()) return 0;
    return CommandIdOf(popup.exec(AlignedPosition(popup, nFlags, ptScreen)));
}
