// CControlBar: the common part of the toolbar and the status bar, bars that sit along an edge of
// their frame, show the state of commands, and can be shown and hidden from the View menu.
#pragma once

#include "platform/core/wnd.h"

class CFrameWnd;

// Bar styles: the edge a bar sits on, and the edges it may be docked to.
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM;
// The edges along which a bar draws a border.
constexpr DWORD CBRS_BORDER_TOP = 0x0200;
constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
// A bar whose shape may change (a toolbar wrapping its buttons).
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0004;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_GRIPPER = 0x00400000;

class CControlBar : public CWnd {
public:
    // The edges the bar may be docked to (CBRS_ALIGN_...).
    void EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY; }
    DWORD GetDockingStyle() const { return m_dwDockStyle; }
    // The edge the bar sits on: bottom when its style says so, else top.
    DWORD GetAlignment() const { return (GetStyle() & CBRS_ALIGN_BOTTOM) ? CBRS_ALIGN_BOTTOM : CBRS_ALIGN_TOP; }
    // Places the bar on an edge (CBRS_ALIGN_TOP or CBRS_ALIGN_BOTTOM).
    void SetAlignment(DWORD dwAlign) { ModifyStyle(CBRS_ALIGN_ANY, dwAlign & CBRS_ALIGN_ANY); }

    // The height the bar takes along its edge.
    virtual int GetBarHeight() const = 0;
    // Refreshes what the bar shows from the command routing of pTarget.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHandler) = 0;

    // The frame the bar belongs to, or null.
    CFrameWnd* GetParentFrame() const;

protected:
    // Tells the frame's host that what the bar shows changed.
    void NotifyChanged();

private:
    DWORD m_dwDockStyle = 0;
};
