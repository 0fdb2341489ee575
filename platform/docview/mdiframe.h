// CMDIFrameWnd: the main frame of a multiple-document application. It owns the child windows
// (CMDIChildWnd) in its MDI area, keeps which one is active, offers commands to the active child
// first, arranges the children (cascade, tile, arrange icons: the rectangles are computed here and
// shown by the host), switches the menu bar between its own menu and the active child's shared
// menu, and lists the open windows at the end of the Window popup.
#pragma once

#include "platform/docview/frame.h"

#include <memory>
#include <vector>

class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd {
public:
    CMDIFrameWnd();
    ~CMDIFrameWnd() override;

    // Children, in the order they were created.
    std::vector<CMDIChildWnd*> GetMDIChildren() const;
    CMDIChildWnd* MDIGetActive() const { return m_pActiveChild; }
    // Makes pChild (a child of this frame, or null for none) the active child.
    void MDIActivate(CMDIChildWnd* pChild);
    // Activates the child behind the active one; the active one goes to the back.
    void MDINext();
    // Activates the child at the back; MDINext undoes it.
    void MDIPrevious();
    void MDICascade();
    void MDITile();
    void MDIIconArrange();

    // Takes ownership of a child about to be created in this frame (see CMultiDocTemplate).
    CMDIChildWnd* AddMDIChild(std::unique_ptr<CMDIChildWnd> pChild);
    // Destroys the child's window and ends it; the child behind it becomes active.
    void DestroyMDIChild(CMDIChildWnd* pChild);
    // The rectangle a new child gets: a cascade step further than the last.
    CRect GetNextChildRect() const;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    CFrameWnd* GetActiveFrame() override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    // "&New Window": another child frame and view on the active document.
    void OnWindowNew();

protected:
    UINT GetMenuBarID() const override;
    void DecorateMenuBar(MenuResource& menuBar) override;
    void OnDestroy() override;

private:
    void MapWindowCommands();
    void OnActivateWindowFromList(UINT nID);
    void OnUpdateWindowFromList(CCmdUI* pCmdUI);
    // The children that are not minimised, in creation order.
    std::vector<CMDIChildWnd*> RestoredChildren() const;

    std::vector<std::unique_ptr<CMDIChildWnd>> m_vecChildren;
    std::vector<CMDIChildWnd*> m_vecZOrder;  // the active child first
    CMDIChildWnd* m_pActiveChild = nullptr;
};
