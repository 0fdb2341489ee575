/*
 * Each menu is dumped and recorded before a choice is taken, so even an unscripted menu appears in
 * Shown and its dump goes into the failure note. Choices are used in the order they were queued.
 */
#include "tests/support/fakemenu.h"

#include "tests/support/menudump.h"

UINT CFakeMenuService::TrackPopupMenu(const CMenu& menu, UINT nFlags, POINT ptScreen, CWnd* pOwner) {
    m_vecShown.push_back({DumpMenu(menu), ptScreen, nFlags, pOwner});
    BoxShown();
    if (m_choices.empty()) {
        NoteUnexpected("popup menu without a scripted choice:\n" + m_vecShown.back().dump);
        // The same value CloseWithoutChoice queues, so the caller sees a menu closed without a
        // command.
        return 0;
    }
    const UINT nChoice = m_choices.front();
    m_choices.pop_front();
    return nChoice;
}

std::vector<std::string> CFakeMenuService::UnusedScript() const {
    std::vector<std::string> vecUnused;
    for (UINT nChoice : m_choices) vecUnused.push_back("menu choice " + std::to_string(nChoice) + " never asked for");
    return vecUnused;
}
