// What every scripted fake shares: a log of requests that the test's script did not answer, and a
// way to report script entries that were never used. CFakePlatform fails the test on either. A fake
// that shows a modal box can also let a window take the keyboard focus while the box is up, as the
// window of a real box does.
#pragma once

class CWnd;

#include <string>
#include <vector>

class CScriptedFake {
public:
    virtual ~CScriptedFake() = default;
    // Requests that came when the script was empty, and were answered with the fake's fallback.
    const std::vector<std::string>& Unexpected() const { return m_vecUnexpected; }
    // Answers the unexpected requests and forgets them (for tests that expect one).
    std::vector<std::string> TakeUnexpected();
    // One line per scripted answer that no request used.
    virtual std::vector<std::string> UnusedScript() const = 0;
    // While each box of this fake is up, pThief takes the keyboard focus (null: nobody does).
    void StealFocusWith(CWnd* pThief) { m_pFocusThief = pThief; }

protected:
    void NoteUnexpected(std::string description) { m_vecUnexpected.push_back(std::move(description)); }
    // Called when a box is shown: the focus thief, if any, takes the focus.
    void BoxShown();

private:
    std::vector<std::string> m_vecUnexpected;
    CWnd* m_pFocusThief = nullptr;
};
