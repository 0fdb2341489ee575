// Keeping the keyboard focus across a modal box (a message box, a popup menu, a file dialog, a
// dialog): the window that has the focus when the box opens gets it back when the box closes, even
// when the box, or the service that shows it, moved the focus meanwhile. A window destroyed while
// the box was up is forgotten; the focus then stays where the box left it.
#pragma once

class CWnd;

class CModalFocusKeeper {
public:
    // Remembers the window that has the focus now (possibly none).
    CModalFocusKeeper();
    // Gives the focus back to that window, if it still exists and lost it.
    ~CModalFocusKeeper();
    CModalFocusKeeper(const CModalFocusKeeper&) = delete;
    CModalFocusKeeper& operator=(const CModalFocusKeeper&) = delete;

private:
    friend void ForgetModalFocusWindow(const CWnd* pWnd);
    CWnd* m_pFocus;
};

// Called by a window that is being destroyed: no keeper gives the focus back to it.
void ForgetModalFocusWindow(const CWnd* pWnd);
