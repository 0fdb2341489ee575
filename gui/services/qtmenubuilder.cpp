/*
 * Walks a platform menu by position and adds a matching entry to the QMenu for each, calling
 * itself for popups. The command id travels in the action's data, where CommandIdOf finds it again
 * once the user has chosen.
 */
#include "gui/services/qtmenubuilder.h"

#include "gui/services/qtconvert.h"
#include "platform/core/menu.h"

#include <QAction>
#include <QMenu>

namespace {

// Deeper popups than this are left out: a menu cannot contain itself, so this only bounds the work.
constexpr int kMaxDepth = 32;

QString EntryText(const CMenu& menu, int nPos) {
    std::u16string text;
    menu.GetMenuString(static_cast<UINT>(nPos), text, MF_BYPOSITION);
    // QMenu shows the part after a tab right-aligned as the shortcut, as the platform's menus do.
    return ToQString(text);
}

void AppendCommand(const CMenu& menu, int nPos, UINT nState, QMenu& target) {
    QAction* pAction = target.addAction(EntryText(menu, nPos));
    pAction->setData(menu.GetMenuItemID(nPos));
    pAction->setEnabled((nState & (MF_GRAYED | MF_DISABLED)) == 0);
    // Only checked entries become checkable, so an unchecked one shows no empty box.
    if (nState & MF_CHECKED) {
        pAction->setCheckable(true);
        pAction->setChecked(true);
    }
    if (nState & MF_DEFAULT) {
        QFont font = pAction->font();
        font.setBold(true);
        pAction->setFont(font);
        target.setDefaultAction(pAction);
    }
}

void AppendEntries(const CMenu& menu, QMenu& target, int nDepth) {
    const int nCount = menu.GetMenuItemCount();
    for (int nPos = 0; nPos < nCount; ++nPos) {
        const UINT nState = menu.GetMenuState(static_cast<UINT>(nPos), MF_BYPOSITION);
        if (nState == kNoMenuItem) continue;
        if (nState & MF_SEPARATOR) {
            target.addSeparator();
        } else if (nState & MF_POPUP) {
            const CMenu* pSubMenu = menu.GetSubMenu(nPos);
            // The top menu has depth 0, so 32 levels of submenus can hang below it; a popup beyond
            // that is dropped with its title.
            if (!pSubMenu || nDepth >= kMaxDepth) continue;
            QMenu* pChild = target.addMenu(EntryText(menu, nPos));
            pChild->setEnabled((nState & (MF_GRAYED | MF_DISABLED)) == 0);
            AppendEntries(*pSubMenu, *pChild, nDepth + 1);
        } else {
            AppendCommand(menu, nPos, nState, target);
        }
    }
}

}  // namespace

void BuildQtMenu(const CMenu& menu, QMenu& target) { AppendEntries(menu, target, 0); }

unsigned CommandIdOf(const QAction* pAction) {
    // Submenu titles and separators carry no command, and a null action means that nothing was
    // chosen.
    if (!pAction || pAction->menu() || pAction->isSeparator()) return 0;
    bool bOk = false;
    // An action without data, or with data that is no number, leaves bOk false and answers 0.
    const unsigned nId = pAction->data().toUInt(&bOk);
    return bOk ? nId : 0;
}
