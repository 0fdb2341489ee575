#include "app/childfrm.h"

#include "app/velquindoc.h"

CChildFrame::CChildFrame() = default;

CChildFrame::~CChildFrame() = default;

BOOL CChildFrame::PreCreateWindow(CREATESTRUCT& cs) { return CMDIChildWnd::PreCreateWindow(cs); }

void CChildFrame::OnClose() {
    // The save still reads this window's tree and writes its document's model.
    if (!CTVelquinDoc::DeferCloseWhileSaving(*this)) {
        CMDIChildWnd::OnClose();
    }
}
