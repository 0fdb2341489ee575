#include "tests/support/fakefiledialog.h"

#include "tests/support/utf8.h"

bool CFakeFileDialog::RunFileDialog(const FileDialogRequest& request, std::u16string* pPath) {
    m_vecRequests.push_back(request);
    BoxShown();
    if (m_answers.empty()) {
        NoteUnexpected(std::string(request.bOpen ? "open" : "save") + " dialog without a scripted answer");
        return false;
    }
    // Copied out, because pop_front destroys the queued element.
    const std::optional<std::u16string> answer = m_answers.front();
    m_answers.pop_front();
    // On a cancel, scripted or not, *pPath is left as the caller had it.
    if (!answer) return false;
    *pPath = *answer;
    return true;
}

std::vector<std::string> CFakeFileDialog::UnusedScript() const {
    std::vector<std::string> vecUnused;
    for (const auto& answer : m_answers) {
        vecUnused.push_back(answer ? "file dialog answer \"" + Utf8ReplacingInvalid(*answer) + "\" never asked for"
                                   : "file dialog cancel never asked for");
    }
    return vecUnused;
}
