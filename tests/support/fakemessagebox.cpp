/*
 * Logs each message box, lets the test act while it is up, and then takes the answer from the
 * front of the test's queue.
 */
#include "tests/support/fakemessagebox.h"

#include <utility>

#include "tests/support/utf8.h"

std::vector<std::string> CFakeMessageBox::ShownTexts() const {
    std::vector<std::string> vecTexts;
    for (const ShownMessageBox& box : m_vecShown) vecTexts.push_back(Utf8ReplacingInvalid(box.text));
    return vecTexts;
}

int CFakeMessageBox::ShowMessageBox(std::u16string_view text, std::u16string_view caption, UINT nType) {
    m_vecShown.push_back({std::u16string(text), std::u16string(caption), nType});
    BoxShown();
    // The action leaves the member before it runs, so a box it opens does not start it again. That
    // inner box also takes the earlier answer, as the queue is read afterwards.
    if (m_whileShowing) std::exchange(m_whileShowing, nullptr)();
    if (m_answers.empty()) {
        NoteUnexpected("message box without a scripted answer: \"" + Utf8ReplacingInvalid(text) + "\"");
        return CautiousAnswer(nType);
    }
    const int nAnswer = m_answers.front();
    m_answers.pop_front();
    return nAnswer;
}

std::vector<std::string> CFakeMessageBox::UnusedScript() const {
    std::vector<std::string> vecUnused;
    for (int nAnswer : m_answers)
        vecUnused.push_back("message box answer " + std::to_string(nAnswer) + " never asked for");
    return vecUnused;
}
