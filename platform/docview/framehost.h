// What a toolkit does for the framework's frames: it shows them. The frames keep all state (menu
// bar, title, child windows and their rectangles, the bars' models) and report every change through
// IFrameHost; the host then reads the new state from the frame. A child frame of a
// multiple-document frame reports to its main frame's host.
#pragma once

class CFrameWnd;

enum class FrameChange {
    MenuBar,      // GetMenu() answers a new menu bar
    Title,        // GetWindowText() changed
    ChildFrames,  // a child window was added to or removed from the MDI area
    ActiveChild,  // another child window (or none) is active
    Layout,       // rectangles of the frame's bars, view or child windows changed
    Arranged,     // Cascade, Tile or Arrange Icons placed the child windows anew (a Layout too)
    ControlBars,  // a toolbar button, a status-bar pane or a bar's visibility changed
    Visibility,   // the frame was shown, hidden, minimised or restored
    Destroyed,    // the frame's window is gone; for the main frame the application ends
};

class IFrameHost {
public:
    virtual ~IFrameHost() = default;
    virtual void FrameChanged(CFrameWnd* pFrame, FrameChange change) = 0;
};
