// A popup-menu service that records every menu shown (as a DumpMenu text, with point, flags and
// owner) and answers from the test's script.
#pragma once

#include "platform/core/menu.h"
#include "tests/support/scriptedfake.h"

#include <deque>
#include <string>
#include <vector>

struct ShownMenu {
    std::string dump;  // DumpMenu of the menu at the moment it was shown
    POINT pt{};
    UINT nFlags = 0;
    CWnd* pOwner = nullptr;
};

class CFakeMenuService : public IMenuService, public CScriptedFake {
public:
    // Queues the choice for the next menu: a command id.
    void Choose(UINT nID) { m_choices.push_back(nID); }
    // Queues closing the next menu without a choice.
    void CloseWithoutChoice() { m_choices.push_back(0); }
    const std::vector<ShownMenu>& Shown() const { return m_vecShown; }
    // Forgets the choices queued for menus that did not come (once the test has said so).
    void ForgetChoices() { m_choices.clear(); }

    // Answers the next scripted choice; with none left, records an unexpected menu and closes it.
    UINT TrackPopupMenu(const CMenu& menu, UINT nFlags, POINT ptScreen, CWnd* pOwner) override;
    std::vector<std::string> UnusedScript() const override;

private:
    std::deque<UINT> m_choices;
    std::vector<ShownMenu> m_vecShown;
};
