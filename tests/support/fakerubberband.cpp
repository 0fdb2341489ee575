/*
 * Plays one queue that mixes input events with checks, and logs the drawing calls as text. Each
 * request for input first runs the checks at the front of the queue, then hands out the next
 * event.
 */
#include "tests/support/fakerubberband.h"

#include "platform/core/wnd.h"

namespace {

std::string RectText(const CRect& rc) {
    return "(" + std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
           std::to_string(rc.bottom) + ")";
}

}  // namespace

RubberBandEvent CFakeRubberBand::NextRubberBandEvent(CWnd* pWnd) {
    // A null window counts as not holding the capture.
    m_vecCaptured.push_back(pWnd && CWnd::GetCapture() == pWnd);
    // For MoveTo, ThenCheck, ReleaseAt, the first request returns the move; the second runs the
    // check, when the caller has dealt with the move, and then returns the release.
    while (!m_script.empty() && m_script.front().bCheckOnly) {
        const std::function<void()> fnCheck = std::move(m_script.front().fnCheck);
        // The step is removed before its check runs, so the check may itself queue further steps.
        m_script.pop_front();
        fnCheck();
    }
    if (m_script.empty()) {
        NoteUnexpected("rubber band asked for input beyond its script");
        return {};
    }
    const RubberBandEvent event = m_script.front().event;
    m_script.pop_front();
    return event;
}

void CFakeRubberBand::DrawBand(CWnd* /*pWnd*/, const CRect& rc) { m_vecDrawn.push_back("draw " + RectText(rc)); }

void CFakeRubberBand::EraseBand(CWnd* /*pWnd*/, const CRect& rc) { m_vecDrawn.push_back("erase " + RectText(rc)); }

std::vector<std::string> CFakeRubberBand::UnusedScript() const {
    std::vector<std::string> vecUnused;
    // Checks count as steps too: one queued after the final input stays here if the run ends
    // without asking again.
    if (!m_script.empty()) vecUnused.push_back(std::to_string(m_script.size()) + " rubber-band step(s) never played");
    return vecUnused;
}
