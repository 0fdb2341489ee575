// A dialog service that records the template id of every dialog run and answers the button from
// the test's script.
#pragma once

#include "platform/docview/dialog.h"
#include "tests/support/scriptedfake.h"

#include <deque>
#include <string>
#include <vector>

class CFakeDialogService : public IDialogService, public CScriptedFake {
public:
    // Queues the button that ends the next dialog (IDOK, IDCANCEL, ...).
    void Press(int nButton) { m_buttons.push_back(nButton); }
    const std::vector<UINT>& Shown() const { return m_vecShown; }

    // The next scripted button; with none left, records an unexpected dialog and cancels it.
    int RunModalDialog(CDialog& dialog, const DialogTemplate& dialogTemplate) override;
    std::vector<std::string> UnusedScript() const override;

private:
    std::deque<int> m_buttons;
    std::vector<UINT> m_vecShown;
};
