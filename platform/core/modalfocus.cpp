#include "platform/core/modalfocus.h"

#include "platform/core/wnd.h"

#include <algorithm>
#include <vector>

namespace {

// The keepers of the boxes up now, the innermost last (a box may open from inside another).
std::vector<CModalFocusKeeper*> s_vecKeepers;

}  // namespace

CModalFocusKeeper::CModalFocusKeeper() : m_pFocus(CWnd::GetFocus()) { s_vecKeepers.push_back(this); }

CModalFocusKeeper::~CModalFocusKeeper() {
    s_vecKeepers.erase(std::remove(s_vecKeepers.begin(), s_vecKeepers.end(), this), s_vecKeepers.end());
    if (m_pFocus && m_pFocus->IsWindow() && CWnd::GetFocus() != m_pFocus) m_pFocus->SetFocus();
}

void ForgetModalFocusWindow(const CWnd* pWnd) {
    for (CModalFocusKeeper* pKeeper : s_vecKeepers) {
        if (pKeeper->m_pFocus == pWnd) pKeeper->m_pFocus = nullptr;
    }
}
