/*
 * Finds a bar's frame by climbing the parent chain and passes change notices to it; without a
 * frame they are dropped.
 */
#include "platform/docview/controlbar.h"

#include "platform/docview/frame.h"

CFrameWnd* CControlBar::GetParentFrame() const {
    for (CWnd* pWnd = GetParent(); pWnd; pWnd = pWnd->GetParent()) {
        if (auto* pFrame = dynamic_cast<CFrameWnd*>(pWnd)) return pFrame;
    }
    return nullptr;
}

void CControlBar::NotifyChanged() {
    if (CFrameWnd* pFrame = GetParentFrame()) pFrame->NotifyHost(FrameChange::ControlBars);
}
