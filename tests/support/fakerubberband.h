// Plays a scripted run of the rubber band: moves, a release, Escape, a right press or a cancel,
// each optionally followed by a check the test wants to make at that moment. Records the bands
// drawn and erased as "draw (l,t,r,b)" / "erase (l,t,r,b)", and whether the tracked window held the
// mouse capture whenever input was asked for.
#pragma once

#include "platform/core/recttracker.h"
#include "tests/support/scriptedfake.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

class CFakeRubberBand : public IRubberBandService, public CScriptedFake {
public:
    void MoveTo(int x, int y) { Queue({RubberBandEvent::Kind::MouseMove, POINT{x, y}}); }
    void ReleaseAt(int x, int y) { Queue({RubberBandEvent::Kind::LButtonUp, POINT{x, y}}); }
    void PressEscape() { Queue({RubberBandEvent::Kind::Escape, POINT{}}); }
    void PressRightButton() { Queue({RubberBandEvent::Kind::RButtonDown, POINT{}}); }
    void LoseCapture() { Queue({RubberBandEvent::Kind::Cancel, POINT{}}); }
    // Runs fnCheck when the run asks for the input after the last one queued.
    void ThenCheck(std::function<void()> fnCheck) { m_script.push_back({{}, std::move(fnCheck), true}); }

    const std::vector<std::string>& Drawn() const { return m_vecDrawn; }
    // For each input asked for: did the tracked window hold the capture.
    const std::vector<bool>& CaptureWhileAsked() const { return m_vecCaptured; }

    // The next scripted input; with none left, records an unexpected run and cancels it.
    RubberBandEvent NextRubberBandEvent(CWnd* pWnd) override;
    void DrawBand(CWnd* pWnd, const CRect& rc) override;
    void EraseBand(CWnd* pWnd, const CRect& rc) override;
    std::vector<std::string> UnusedScript() const override;

private:
    struct Step {
        RubberBandEvent event;
        std::function<void()> fnCheck;
        bool bCheckOnly = false;
    };
    void Queue(RubberBandEvent event) { m_script.push_back({event, nullptr, false}); }

    std::deque<Step> m_script;
    std::vector<std::string> m_vecDrawn;
    std::vector<bool> m_vecCaptured;
};
