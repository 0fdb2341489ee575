/*
 * Implements the focus theft and the handing over of unexpected requests that the scripted fakes
 * share.
 */
#include "tests/support/scriptedfake.h"

#include "platform/core/wnd.h"

void CScriptedFake::BoxShown() {
    // A thief whose window is gone is skipped, but the object itself must still exist.
    if (m_pFocusThief && m_pFocusThief->IsWindow()) m_pFocusThief->SetFocus();
}

std::vector<std::string> CScriptedFake::TakeUnexpected() {
    std::vector<std::string> vecTaken;
    vecTaken.swap(m_vecUnexpected);
    return vecTaken;
}
