// CMDIChildWnd: a document window inside the multiple-document frame. It holds one view; its
// caption is the document's title (with ":n" when the document has several windows). While it is
// active, the main frame shows the menu its template shares (the menu with the child's resource
// id) and its view gets the commands first.
#pragma once

#include "platform/docview/frame.h"

class CMDIFrameWnd;

class CMDIChildWnd : public CFrameWnd {
public:
    // pParentWnd must be the multiple-document frame; the child takes its place in the MDI area.
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;

    CMDIFrameWnd* GetMDIFrame() const;
    // Activates this child in its MDI frame (its view takes the focus).
    void MDIActivate();
    void ActivateFrame(int nCmdShow = -1) override;
    // The MDI frame activated or deactivated this child: its view is told (and takes the focus).
    virtual void OnMDIActivate(BOOL bActivate);

    // The menu shown while this child is active: the one with the child's resource id, or 0 when
    // there is none (the main frame's own menu stays).
    UINT GetSharedMenuID() const;
    // A child's menu is shown by its MDI frame: refreshes the MDI frame's bar when this child is active.
    void RefreshMenuBar() override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

    // Minimised state, reported by the host; Arrange Icons places the minimised children.
    bool IsIconic() const { return m_bIconic; }
    void SetIconic(bool bIconic);

    // Destroys the window and hands the child to its MDI frame, which ends it.
    void DestroyFrame() override;

protected:
    CRect GetDefaultRect(CWnd* pParentWnd) const override;

private:
    bool m_bIconic = false;
};
