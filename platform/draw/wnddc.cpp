// CWnd's drawing members: client-area DCs handed out by GetDC and the window's font.
#include "platform/core/handleregistry.h"
#include "platform/core/wnd.h"
#include "platform/draw/dc.h"

namespace {

// DCs given out by GetDC and not yet released, kept so that ReleaseDC frees only those.
CHandleRegistry<CDC>& OutstandingDCs() {
    static CHandleRegistry<CDC> s_dcs;
    return s_dcs;
}

}  // namespace

CDC* CWnd::GetDC() {
    if (!IsWindow()) return nullptr;
    return OutstandingDCs().Add(std::make_unique<CClientDC>(this));
}

int CWnd::ReleaseDC(CDC* pDC) { return OutstandingDCs().Remove(pDC) ? 1 : 0; }

CFont* CWnd::GetFont() const { return m_pFont ? m_pFont : GetDefaultGuiFont(); }

void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
    m_pFont = pFont;
    if (bRedraw) Invalidate();
}
