// A message box that records what was shown and answers from the test's script.
#pragma once

#include "platform/core/messagebox.h"
#include "tests/support/scriptedfake.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

struct ShownMessageBox {
    std::u16string text;
    std::u16string caption;
    UINT nType = 0;
};

class CFakeMessageBox : public IMessageBoxService, public CScriptedFake {
public:
    // Queues the answer to the next box.
    void Answer(int nAnswer) { m_answers.push_back(nAnswer); }
    // Runs action while the next box shows, as events the box's own loop runs would.
    void WhileNextBoxShows(std::function<void()> action) { m_whileShowing = std::move(action); }
    const std::vector<ShownMessageBox>& Shown() const { return m_vecShown; }
    // The texts shown, in order, as UTF-8.
    std::vector<std::string> ShownTexts() const;

    // Answers the next scripted answer; with none left, records an unexpected box and answers the
    // cautious answer.
    int ShowMessageBox(std::u16string_view text, std::u16string_view caption, UINT nType) override;
    std::vector<std::string> UnusedScript() const override;

private:
    std::deque<int> m_answers;
    std::function<void()> m_whileShowing;
    std::vector<ShownMessageBox> m_vecShown;
};
