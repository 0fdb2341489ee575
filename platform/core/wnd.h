// CWnd: the base of every window of the platform. It holds the window's place in the parent/child
// hierarchy, its rectangle, style and control id, and dispatches messages to virtual handlers.
// A window is toolkit-free: a host (the Qt binding, or nothing in tests) may attach itself to make
// the window visible; without a host, invalidations are only recorded.
#pragma once

#include "platform/core/cmdtarget.h"
#include "platform/core/wintypes.h"

#include <deque>
#include <vector>

// What a toolkit provides for one visible window. All calls are notifications: the platform keeps
// the authoritative state (rectangle, focus, capture) itself.
class CWndHost {
public:
    virtual ~CWndHost() = default;
    virtual void InvalidateRect(const RECT& rcClient, bool bErase) = 0;
    virtual void UpdateWindow() = 0;           // paint pending invalid areas now
    virtual POINT ClientOriginOnScreen() = 0;  // screen position of client (0, 0)
    virtual void FocusChanged(bool bHasFocus) = 0;
    virtual void CaptureChanged(bool bHasCapture) = 0;
    virtual void WindowMoved() = 0;  // rectangle or visibility changed
};

class CDC;
class CFont;

// Every window is a command target: frames and views route commands through OnCmdMsg.
class CWnd : public CCmdTarget {
public:
    CWnd();
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // Creation and destruction. CreateEx makes the window a child of pParent (may be null for a
    // top-level window) with the given style, rectangle (in the parent's client coordinates) and id,
    // then sends WM_CREATE; a WM_CREATE answer of -1 fails the creation.
    BOOL CreateEx(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID);
    virtual BOOL DestroyWindow();  // sends WM_DESTROY, detaches children and parent
    bool IsWindow() const { return m_bCreated; }

    // Messages.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Keyboard and mouse input is first offered here, to the target window and then to each parent.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // The message currently being handled by this window (valid inside a handler).
    const MSG* GetCurrentMessage() const { return m_pCurrentMsg; }
    // Lets the window's built-in processing handle the current message.
    LRESULT Default();

    // Hierarchy and identity.
    CWnd* GetParent() const { return m_pParent; }
    const std::vector<CWnd*>& GetChildren() const { return m_vecChildren; }
    UINT GetDlgCtrlID() const { return m_nID; }
    DWORD GetStyle() const { return m_dwStyle; }
    void ModifyStyle(DWORD dwRemove, DWORD dwAdd) { m_dwStyle = (m_dwStyle & ~dwRemove) | dwAdd; }

    // Geometry. The window rectangle is kept in the parent's client coordinates.
    void MoveWindow(int x, int y, int cx, int cy, BOOL bRepaint = TRUE);
    void MoveWindow(const RECT& rect, BOOL bRepaint = TRUE);
    void GetClientRect(RECT* pRect) const;
    void GetWindowRect(RECT* pRect) const;  // in screen coordinates
    void ClientToScreen(POINT* pPoint) const;
    void ScreenToClient(POINT* pPoint) const;
    void ClientToScreen(RECT* pRect) const;
    void ScreenToClient(RECT* pRect) const;
    // Screen position of a top-level window's client origin when no host says otherwise.
    void SetScreenOrigin(POINT pt) { m_ptScreenOrigin = pt; }

    // Visibility: the WS_VISIBLE style bit. ShowWindow with SW_HIDE hides, any other command shows;
    // answers whether the window was visible before.
    BOOL ShowWindow(int nCmdShow);
    bool IsWindowVisible() const;

    // Focus and capture, one window each for the whole process.
    CWnd* SetFocus();  // answers the window that had the focus
    static CWnd* GetFocus();
    CWnd* SetCapture();  // answers the window that had the capture
    static CWnd* GetCapture();

    // Painting.
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(const RECT* pRect, BOOL bErase = TRUE);  // null = whole client area
    void UpdateWindow();
    void SetRedraw(BOOL bRedraw = TRUE);
    bool IsRedrawEnabled() const { return m_bRedraw; }
    // Union of the areas invalidated since the last ValidateAll (for hosts and tests).
    const CRect& GetInvalidRect() const { return m_rcInvalid; }
    void ValidateAll() { m_rcInvalid.SetRectEmpty(); }

    // Drawing: a DC for the client area, owned by the platform until ReleaseDC (null when the window
    // does not exist); ReleaseDC answers 1 for a DC this window gave out, else 0.
    CDC* GetDC();
    int ReleaseDC(CDC* pDC);
    // The font the window draws its text with: the default GUI font until SetFont chooses another
    // (not owned; null goes back to the default).
    CFont* GetFont() const;
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);

    void AttachHost(CWndHost* pHost) { m_pHost = pHost; }
    CWndHost* GetHost() const { return m_pHost; }

protected:
    // Routes a message to the window's handlers; subclasses extend it with their own messages and
    // call the base for the rest.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The window's built-in processing of a message (what Default() reaches).
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Reflected and parent notifications: answer true when handled.
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // WM_COMMAND: answer true when handled. The default offers the command to no one.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);

    virtual int OnCreate();
    virtual void OnDestroy() {}
    virtual void OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/) {}

private:
    void DetachFromParent();

    CWnd* m_pParent = nullptr;
    std::vector<CWnd*> m_vecChildren;
    UINT m_nID = 0;
    DWORD m_dwStyle = 0;
    CRect m_rcWindow;
    POINT m_ptScreenOrigin{};
    bool m_bCreated = false;
    bool m_bRedraw = true;
    CRect m_rcInvalid;
    const MSG* m_pCurrentMsg = nullptr;
    CWndHost* m_pHost = nullptr;
    CFont* m_pFont = nullptr;
};

// Ends the mouse capture of whichever window holds it.
BOOL ReleaseCapture();

// Offers an input message to PreTranslateMessage of its window and each parent in turn; when none
// consumes it, sends it to its window. Answers true when a PreTranslateMessage consumed it.
bool DispatchInputMessage(MSG& msg);

// Delivers every message posted with PostMessage, in order, including ones posted meanwhile.
// Answers the number delivered.
int PumpPostedMessages();
// What a host installs to learn that a message was posted: it is called after every PostMessage,
// so that the host can have PumpPostedMessages run once its event loop is reached instead of
// polling the queue. None is installed at first; answers the one installed before.
using PostedMessageNotifier = void (*)();
PostedMessageNotifier SetPostedMessageNotifier(PostedMessageNotifier pfnNotifier);
// Drops posted messages addressed to a window that is being destroyed.
void DiscardPostedMessages(CWnd* pWnd);
