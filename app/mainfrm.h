// CMainFrame: the editor's main window, a multiple-document frame of 500 by 400 pixels with the
// toolbar at the top and the status bar (message, CAP, NUM, SCRL) at the bottom. It opens the
// product's web page (ID_OPEN_WEB_PAGE) while no document window takes the command first. A close
// that comes while a document is being saved waits for the save to end.
#pragma once

#include "platform/docview/mdiframe.h"
#include "platform/docview/statusbar.h"
#include "platform/docview/toolbar.h"

class CMainFrame : public CMDIFrameWnd {
public:
    CMainFrame();
    ~CMainFrame() override;

    // The base's adjustments, then the size: 500 by 400. FALSE when the base refuses.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    void OnOpenWebPage();
    void OnClose() override;
    // ID_WINDOW_CLOSE: closes the active document window as its close box does.
    void OnWindowClose();

    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;

protected:
    // The frame, then the toolbar and the status bar; -1 when one of them cannot be made.
    int OnCreate(LPCREATESTRUCT lpcs) override;

private:
    BOOL CreateToolBar();
    BOOL CreateStatusBar();
};
