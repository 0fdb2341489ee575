// CFrameWnd: a frame window with a menu bar, accelerators, a title, control bars and a view. It
// routes commands (active view, then itself, then the application), runs only commands that are
// enabled, translates its accelerators for key messages no control consumed, and shows command
// prompts in its status bar. The multiple-document frames (mdiframe.h, mdichild.h) derive from it.
#pragma once

#include "platform/core/cmdids.h"
#include "platform/core/menu.h"
#include "platform/core/winstyles.h"
#include "platform/core/wnd.h"
#include "platform/docview/framehost.h"
#include "platform/docview/resources.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class CControlBar;
class CDocTemplate;
class CDocument;
class CView;

// What a frame needs to make its view: the document and how to make the view.
struct CCreateContext {
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    std::function<std::unique_ptr<CView>()> m_newViewFactory;
};

class CFrameWnd : public CWnd {
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Creates the frame from resource nIDResource: PreCreateWindow may adjust the creation record
    // (its cx and cy set the size), then the window is made (OnCreate; OnCreateClient makes the view
    // from pContext), and the menu, accelerator table and title with that id are loaded.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);

    // Key messages that reach the frame are matched against its accelerators.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The active view (and through it the document and template), the frame itself, then the
    // application.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    // Runs the command when its routed state is enabled; answers whether it ran. A command no
    // target handles is disabled and does not run.
    BOOL ExecuteCommand(UINT nID);

    // Views and documents.
    CView* GetActiveView() const { return m_pActiveView; }
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    // The frame whose view is active: this frame, or the active child of a multiple-document frame.
    virtual CFrameWnd* GetActiveFrame() { return this; }
    CDocument* GetActiveDocument();
    // The view the frame made (null before OnCreateClient or without a context).
    CView* GetOwnedView() const { return m_pOwnedView.get(); }
    // After the view is made: its OnInitialUpdate, making it active, and with bMakeVisible showing
    // and activating the frame (the view takes the focus).
    virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    // Shows and activates the frame.
    virtual void ActivateFrame(int nCmdShow = -1);
    // The outermost frame this frame is in (itself for a top-level frame).
    CFrameWnd* GetTopLevelFrame();

    // Title. The title is the frame's name (from string nIDResource); the window text is what the
    // caption shows.
    const std::u16string& GetTitle() const { return m_strTitle; }
    void SetTitle(std::u16string_view title) { m_strTitle = title; }
    const std::u16string& GetWindowText() const { return m_strWindowText; }
    void SetWindowText(std::u16string_view text);
    // With FWS_ADDTOTITLE: "<title> - <document title>" while a document is active (the other way
    // round with FWS_PREFIXTITLE), else the title.
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    // The number shown after the document title when a document has several windows (0: none).
    void SetWindowNumber(int nWindow) { m_nWindow = nWindow; }

    // Menu bar: the menu built from the frame's menu resource (null without one).
    CMenu* GetMenu() { return m_menuBar.GetSafeHmenu() ? &m_menuBar : nullptr; }
    // Rebuilds the menu bar (recent files, window list) and tells the host.
    virtual void RefreshMenuBar();
    // Sets the enabled and checked state of every command entry of the popup (and the popups
    // below it) from the command routing; hosts call it before a popup opens.
    void OnInitMenuPopup(CMenu* pPopupMenu);
    // The same for every popup of the menu bar.
    void UpdateMenuBarState();

    // Status bar messages. OnMenuSelect(nID) shows the prompt of the command being highlighted (0:
    // the idle message, "Ready"); GetMessageString answers a command's prompt.
    void OnMenuSelect(UINT nID);
    void SetMessageText(std::u16string_view text);
    void SetMessageText(UINT nID);
    std::u16string GetMessageString(UINT nID) const;
    // A command's tooltip: the part of its string after "\n".
    std::u16string GetToolTipText(UINT nID) const;

    // Control bars.
    CControlBar* GetControlBar(UINT nID) const;
    void EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle; }
    DWORD GetDockingStyle() const { return m_dwDockStyle; }
    // Places the bar on its default edge (the top) within what the frame accepts.
    void DockControlBar(CControlBar* pBar);
    void ShowControlBar(CControlBar* pBar, BOOL bShow);
    // Lays out the bars along the edges and the view (or the MDI area) in the rest.
    virtual void RecalcLayout();
    // The part of the client area left for the view or the child windows.
    const CRect& GetClientArea() const { return m_rcClientArea; }
    // Refreshes the bars from the command routing; the host calls it after every event.
    virtual void OnIdleUpdateCmdUI();

    // Closing. OnClose: the main frame saves and closes every document and ends the application;
    // a document frame closes its document when it is the document's last frame (after
    // SaveModified), else only itself. DestroyFrame destroys the window and ends the object.
    virtual void OnClose();
    virtual void DestroyFrame();

    void AttachFrameHost(IFrameHost* pHost) { m_pFrameHost = pHost; }
    // The name of the window on its document ("title" or "title:n"), without the modified mark;
    // empty without a document.
    std::u16string GetDocumentWindowName() const;
    // Tells the host of this frame (or of its top-level frame) about a change.
    void NotifyHost(FrameChange change);

protected:
    // WM_CREATE with the adjusted creation record: makes the client (the view); -1 on failure.
    virtual int OnCreate(LPCREATESTRUCT lpcs);
    int OnCreate() override;
    // The place and size of a frame whose creation record leaves them to the frame.
    virtual CRect GetDefaultRect(CWnd* pParentWnd) const;
    // The document's title with ":n" when the document has several windows, then " *" while the
    // document holds unsaved changes.
    std::u16string DocumentTitleText(const CDocument* pDoc) const;
    // "title" or "title:n" of pDoc; empty for null.
    std::u16string WindowNameOn(const CDocument* pDoc) const;
    // The caption that adds documentText to the frame's title, in the order the style asks for.
    std::u16string TitleWithDocument(const std::u16string& documentText) const;
    // Makes the view from the context, if there is one.
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    CView* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    // The id of the menu resource the bar is built from (the frame's own by default).
    virtual UINT GetMenuBarID() const { return m_nIDResource; }
    // Completes the menu bar's resource before it is built: the recent-file entries in place of
    // the "Recent File" placeholder, and for the MDI frame the window list.
    virtual void DecorateMenuBar(MenuResource& menuBar);

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnDestroy() override;

    UINT m_nIDResource = 0;
    CREATESTRUCT m_createStruct;

private:
    void MapFrameCommands();
    // The view toggles of the toolbar and status bar.
    void OnBarCheck(UINT nID);
    void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    void OnUpdateKeyIndicator(CCmdUI* pCmdUI);
    CCreateContext* m_pCreateContext = nullptr;

    std::u16string m_strTitle;
    std::u16string m_strWindowText;
    int m_nWindow = 0;
    CMenu m_menuBar;
    AcceleratorTable m_accelerators;
    CView* m_pActiveView = nullptr;
    std::unique_ptr<CView> m_pOwnedView;
    DWORD m_dwDockStyle = 0;
    CRect m_rcClientArea;
    IFrameHost* m_pFrameHost = nullptr;
};
