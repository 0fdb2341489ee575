/*
 * Answers a modal dialog at once, without running it: the template id is recorded and the next
 * scripted button becomes the result.
 */
#include "tests/support/fakedialog.h"

#include "platform/core/messagebox.h"

int CFakeDialogService::RunModalDialog(CDialog& dialog, const DialogTemplate& /*dialogTemplate*/) {
    m_vecShown.push_back(dialog.GetTemplateID());
    BoxShown();
    // The dialog is already recorded here, and IDCANCEL gives the caller an ordinary answer to
    // carry on with.
    if (m_buttons.empty()) {
        NoteUnexpected("dialog " + std::to_string(dialog.GetTemplateID()) + " without a scripted button");
        return IDCANCEL;
    }
    const int nButton = m_buttons.front();
    m_buttons.pop_front();
    return nButton;
}

std::vector<std::string> CFakeDialogService::UnusedScript() const {
    std::vector<std::string> vecUnused;
    for (int nButton : m_buttons) vecUnused.push_back("dialog button " + std::to_string(nButton) + " never asked for");
    return vecUnused;
}
