// CStatusBar: the model of a status bar. Pane 0 (id ID_SEPARATOR) shows the message text ("Ready"
// or the prompt of the command being highlighted); the other panes are indicators whose text comes
// from the string with their id and shows only while their command state is enabled (the lock-key
// indicators: while that lock is on).
#pragma once

#include "platform/core/cmdids.h"
#include "platform/core/winstyles.h"
#include "platform/docview/controlbar.h"

#include <string>
#include <string_view>
#include <vector>

class CStatusBar : public CControlBar {
public:
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT nID = AFX_IDW_STATUS_BAR);
    // One pane per id. A separator pane starts with the idle message; an indicator takes the string
    // with its id. FALSE when an indicator has no string (its pane is kept, empty).
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);

    int GetCount() const { return static_cast<int>(m_vecPanes.size()); }
    UINT GetItemID(int nIndex) const;
    // The pane with that id, or -1.
    int CommandToIndex(UINT nID) const;
    BOOL SetPaneText(int nIndex, std::u16string_view text);
    // What the pane shows: its text, or nothing while it is a disabled indicator.
    std::u16string GetPaneText(int nIndex) const;

    int GetBarHeight() const override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHandler) override;

private:
    struct Pane {
        UINT nID = ID_SEPARATOR;
        std::u16string text;
        bool bEnabled = true;
    };
    bool IsValidIndex(int nIndex) const { return nIndex >= 0 && nIndex < GetCount(); }

    std::vector<Pane> m_vecPanes;
};
