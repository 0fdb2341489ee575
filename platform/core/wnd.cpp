#include "platform/core/wnd.h"

#include "platform/core/modalfocus.h"
#include "platform/core/winstyles.h"

#include <algorithm>

namespace {

CWnd* s_pFocus = nullptr;
CWnd* s_pCapture = nullptr;
std::deque<MSG> s_postedMessages;
PostedMessageNotifier s_pfnPostedNotifier = nullptr;

}  // namespace

CWnd::CWnd() = default;

CWnd::~CWnd() {
    if (m_bCreated) {
        // A derived part is already gone here, so only the bookkeeping of this level is undone.
        m_bCreated = false;
    }
    // Children are not owned, only unlinked; otherwise a child destroyed later would reach into a
    // dead parent through DetachFromParent.
    for (CWnd* child : m_vecChildren) child->m_pParent = nullptr;
    m_vecChildren.clear();
    DetachFromParent();
    // Without this, PumpPostedMessages would later send to a window that no longer exists.
    DiscardPostedMessages(this);
    ForgetModalFocusWindow(this);
    if (s_pFocus == this) s_pFocus = nullptr;
    if (s_pCapture == this) s_pCapture = nullptr;
}

BOOL CWnd::CreateEx(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID) {
    if (m_bCreated) return FALSE;
    m_dwStyle = dwStyle;
    m_rcWindow = rect;
    m_nID = nID;
    m_pParent = pParent;
    if (pParent) pParent->m_vecChildren.push_back(this);
    // Set before WM_CREATE, so the handler works on a created window already linked to its parent.
    // An answer of -1 undoes both, without a WM_DESTROY.
    m_bCreated = true;
    if (SendMessage(WM_CREATE) == -1) {
        DetachFromParent();
        m_bCreated = false;
        return FALSE;
    }
    // Read after WM_CREATE, so that WM_SIZE reports the new size if the handler moved the window.
    const CRect rc(m_rcWindow);
    SendMessage(WM_SIZE, 0, MAKELPARAM(rc.Width(), rc.Height()));
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    if (!m_bCreated) return FALSE;
    // Children go first, as a window system destroys a window's children before the window.
    std::vector<CWnd*> children = m_vecChildren;
    // Walks a copy, because a child's DestroyWindow takes it out of m_vecChildren.
    for (CWnd* child : children) child->DestroyWindow();
    SendMessage(WM_DESTROY);
    ForgetModalFocusWindow(this);
    if (s_pFocus == this) s_pFocus = nullptr;
    if (s_pCapture == this) {
        s_pCapture = nullptr;
        if (m_pHost) m_pHost->CaptureChanged(false);
    }
    // Comes after WM_DESTROY so that messages posted by its handler are dropped too.
    DiscardPostedMessages(this);
    DetachFromParent();
    m_bCreated = false;
    return TRUE;
}

void CWnd::DetachFromParent() {
    if (!m_pParent) return;
    auto& siblings = m_pParent->m_vecChildren;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m_pParent = nullptr;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg;
    msg.hwnd = this;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    // A handler may send this window a further message, so the outer one is put back afterwards;
    // Default relies on it to find the message being handled.
    const MSG* pPrevious = m_pCurrentMsg;
    m_pCurrentMsg = &msg;
    const LRESULT result = WindowProc(message, wParam, lParam);
    m_pCurrentMsg = pPrevious;
    return result;
}

void CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg;
    msg.hwnd = this;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    s_postedMessages.push_back(msg);
    if (s_pfnPostedNotifier) s_pfnPostedNotifier();
}

BOOL CWnd::PreTranslateMessage(MSG* /*pMsg*/) { return FALSE; }

LRESULT CWnd::Default() {
    if (!m_pCurrentMsg) return 0;
    // Uses the parameters as they were sent, whatever the handler has done with its own copies.
    return DefWindowProc(m_pCurrentMsg->message, m_pCurrentMsg->wParam, m_pCurrentMsg->lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            return OnCreate();
        case WM_DESTROY:
            OnDestroy();
            return 0;
        case WM_SIZE:
            OnSize(static_cast<UINT>(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            return 0;
        case WM_COMMAND:
            if (OnCommand(wParam, lParam)) return 0;
            return DefWindowProc(message, wParam, lParam);
        case WM_NOTIFY: {
            LRESULT result = 0;
            // A nonzero answer means handled, and the handler's own result is returned; for
            // WM_COMMAND it becomes 0 instead.
            if (OnNotify(wParam, lParam, &result)) return result;
            return DefWindowProc(message, wParam, lParam);
        }
        default:
            return DefWindowProc(message, wParam, lParam);
    }
}

LRESULT CWnd::DefWindowProc(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) { return 0; }

BOOL CWnd::OnNotify(WPARAM /*wParam*/, LPARAM /*lParam*/, LRESULT* /*pResult*/) { return FALSE; }

BOOL CWnd::OnCommand(WPARAM /*wParam*/, LPARAM /*lParam*/) { return FALSE; }

int CWnd::OnCreate() { return 0; }

void CWnd::MoveWindow(int x, int y, int cx, int cy, BOOL bRepaint) {
    // The rectangle is stored as edges: x = 10 with cx = 30 puts the right edge at 40. WM_SIZE
    // follows even when only the position changed.
    m_rcWindow.SetRect(x, y, x + cx, y + cy);
    if (m_pHost) m_pHost->WindowMoved();
    SendMessage(WM_SIZE, 0, MAKELPARAM(cx, cy));
    if (bRepaint) Invalidate();
}

void CWnd::MoveWindow(const RECT& rect, BOOL bRepaint) {
    MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, bRepaint);
}

void CWnd::GetClientRect(RECT* pRect) const { *pRect = CRect(0, 0, m_rcWindow.Width(), m_rcWindow.Height()); }

void CWnd::GetWindowRect(RECT* pRect) const {
    CRect rc(0, 0, m_rcWindow.Width(), m_rcWindow.Height());
    ClientToScreen(&rc);
    *pRect = rc;
}

// The origin comes from the host if there is one, else from the parents by recursion, else from
// m_ptScreenOrigin. For a child at (10, 20) in a root whose origin is (100, 200), the point (1, 2)
// becomes (111, 222).
void CWnd::ClientToScreen(POINT* pPoint) const {
    POINT origin;
    if (m_pHost) {
        origin = m_pHost->ClientOriginOnScreen();
    } else if (m_pParent) {
        origin = POINT{m_rcWindow.left, m_rcWindow.top};
        m_pParent->ClientToScreen(&origin);
    } else {
        origin = m_ptScreenOrigin;
    }
    pPoint->x += origin.x;
    pPoint->y += origin.y;
}

void CWnd::ScreenToClient(POINT* pPoint) const {
    POINT origin{0, 0};
    // Converting (0, 0) yields the window's origin on screen, which is then subtracted.
    ClientToScreen(&origin);
    pPoint->x -= origin.x;
    pPoint->y -= origin.y;
}

void CWnd::ClientToScreen(RECT* pRect) const {
    POINT origin{0, 0};
    ClientToScreen(&origin);
    CRect rc(*pRect);
    rc.OffsetRect(origin.x, origin.y);
    *pRect = rc;
}

void CWnd::ScreenToClient(RECT* pRect) const {
    POINT origin{0, 0};
    ClientToScreen(&origin);
    CRect rc(*pRect);
    rc.OffsetRect(-origin.x, -origin.y);
    *pRect = rc;
}

BOOL CWnd::ShowWindow(int nCmdShow) {
    const bool bWasVisible = IsWindowVisible();
    // Any command other than SW_HIDE simply shows the window. The answer is the earlier
    // visibility, not success.
    const bool bShow = nCmdShow != SW_HIDE;
    if (bShow != bWasVisible) {
        ModifyStyle(bShow ? 0 : WS_VISIBLE, bShow ? WS_VISIBLE : 0);
        if (m_pHost) m_pHost->WindowMoved();
    }
    return bWasVisible ? TRUE : FALSE;
}

// Looks at this window's own style bit; a hidden parent makes no difference.
bool CWnd::IsWindowVisible() const { return (m_dwStyle & WS_VISIBLE) != 0; }

CWnd* CWnd::SetFocus() {
    CWnd* pOld = s_pFocus;
    if (pOld == this) return pOld;
    // Changed before anyone is told, so handlers already see the new focus through GetFocus, and a
    // host that answers by calling SetFocus on this window again returns at once.
    s_pFocus = this;
    if (pOld) {
        if (pOld->m_pHost) pOld->m_pHost->FocusChanged(false);
        pOld->SendMessage(WM_KILLFOCUS, 0, 0);
    }
    if (m_pHost) m_pHost->FocusChanged(true);
    SendMessage(WM_SETFOCUS, 0, 0);
    return pOld;
}

CWnd* CWnd::GetFocus() { return s_pFocus; }

CWnd* CWnd::SetCapture() {
    CWnd* pOld = s_pCapture;
    if (pOld == this) return pOld;
    s_pCapture = this;
    if (pOld) {
        if (pOld->m_pHost) pOld->m_pHost->CaptureChanged(false);
        pOld->SendMessage(WM_CAPTURECHANGED, 0, 0);
    }
    if (m_pHost) m_pHost->CaptureChanged(true);
    return pOld;
}

CWnd* CWnd::GetCapture() { return s_pCapture; }

BOOL ReleaseCapture() {
    CWnd* pOld = s_pCapture;
    if (!pOld) return TRUE;
    // Cleared first so that a handler of the notification already sees no capture.
    s_pCapture = nullptr;
    if (pOld->GetHost()) pOld->GetHost()->CaptureChanged(false);
    pOld->SendMessage(WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

void CWnd::Invalidate(BOOL bErase) { InvalidateRect(nullptr, bErase); }

void CWnd::InvalidateRect(const RECT* pRect, BOOL bErase) {
    CRect rcClient;
    GetClientRect(&rcClient);
    const CRect rc = pRect ? CRect(*pRect) : rcClient;
    m_rcInvalid.UnionRect(m_rcInvalid, rc);
    if (m_bRedraw && m_pHost) m_pHost->InvalidateRect(rc, bErase != FALSE);
}

void CWnd::UpdateWindow() {
    if (m_bRedraw && m_pHost) m_pHost->UpdateWindow();
}

void CWnd::SetRedraw(BOOL bRedraw) {
    const bool bWasOff = !m_bRedraw;
    m_bRedraw = bRedraw != FALSE;
    // Turning redrawing back on shows what changed while it was off.
    if (m_bRedraw && bWasOff && m_pHost && !m_rcInvalid.IsRectEmpty()) m_pHost->InvalidateRect(m_rcInvalid, true);
}

bool DispatchInputMessage(MSG& msg) {
    // The target is asked first, then its parents in turn, and the first to answer nonzero
    // consumes the message. They get a pointer to it, so their changes reach the SendMessage
    // below.
    for (CWnd* pWnd = msg.hwnd; pWnd; pWnd = pWnd->GetParent()) {
        if (pWnd->PreTranslateMessage(&msg)) return true;
    }
    if (msg.hwnd) msg.hwnd->SendMessage(msg.message, msg.wParam, msg.lParam);
    return false;
}

int PumpPostedMessages() {
    int count = 0;
    while (!s_postedMessages.empty()) {
        // Copied and removed before sending, because the handler may post or discard messages.
        // Those it posts are delivered within this same call and counted.
        MSG msg = s_postedMessages.front();
        s_postedMessages.pop_front();
        if (msg.hwnd) msg.hwnd->SendMessage(msg.message, msg.wParam, msg.lParam);
        ++count;
    }
    return count;
}

PostedMessageNotifier SetPostedMessageNotifier(PostedMessageNotifier pfnNotifier) {
    const PostedMessageNotifier pfnPrevious = s_pfnPostedNotifier;
    s_pfnPostedNotifier = pfnNotifier;
    return pfnPrevious;
}

void DiscardPostedMessages(CWnd* pWnd) {
    // The remaining messages keep their order.
    s_postedMessages.erase(std::remove_if(s_postedMessages.begin(), s_postedMessages.end(),
                                          [pWnd](const MSG& m) { return m.hwnd == pWnd; }),
                           s_postedMessages.end());
}
