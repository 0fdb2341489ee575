// CToolBar: the model of a toolbar. Its buttons come from a toolbar resource; their enabled and
// checked states follow the command routing (OnUpdateCmdUI, at idle time); their tooltips and
// status prompts come from the string table. The host draws it and reports clicks.
#pragma once

#include "platform/core/cmdids.h"
#include "platform/core/winstyles.h"
#include "platform/docview/controlbar.h"

#include <string>
#include <vector>

// Control style of a toolbar whose buttons have no raised frame.
constexpr DWORD TBSTYLE_FLAT = 0x0800;

struct ToolbarButton {
    UINT nID = 0;     // 0 for a separator
    int iImage = -1;  // the button's image in the bitmap; -1 for a separator
    bool bEnabled = true;
    bool bChecked = false;
};

class CToolBar : public CControlBar {
public:
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(),
                  UINT nID = AFX_IDW_TOOLBAR);
    // Takes the buttons and their size from the toolbar resource. FALSE when there is
    // no such resource or it names more images than its bitmap has.
    BOOL LoadToolBar(UINT nIDResource);

    int GetCount() const { return static_cast<int>(m_vecButtons.size()); }
    // The button at nIndex; a separator for a bad index.
    ToolbarButton GetButton(int nIndex) const;
    UINT GetItemID(int nIndex) const { return GetButton(nIndex).nID; }
    CSize GetButtonSize() const { return m_sizeButton; }
    // The tooltip of the button (its command string after "\n"); empty for separators.
    std::u16string GetButtonToolTip(int nIndex) const;

    // A click on the button: its command runs through the frame when it is enabled. Answers
    // whether it ran.
    BOOL ClickButton(int nIndex);

    int GetBarHeight() const override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHandler) override;

private:
    CSize m_sizeButton{16, 15};
    std::vector<ToolbarButton> m_vecButtons;
};
