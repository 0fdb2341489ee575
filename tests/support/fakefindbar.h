// A find bar that records whether it is open and for which window, with the fields it was opened
// with; a test presses its buttons and closes it as a person would.
#pragma once

#include "platform/core/findbar.h"

class CFakeFindBar : public IFindBarService {
public:
    bool IsOpen() const { return m_pClient != nullptr; }
    CWnd* GetOwner() const { return m_pOwner; }
    // The fields the bar was last opened with.
    const TFindRequest& GetShownRequest() const { return m_shown; }
    int GetShowCount() const { return m_nShows; }

    // Next (bForward) or Previous pressed with these fields.
    void Press(const TFindRequest& request, bool bForward = true) {
        if (m_pClient) m_pClient->OnFindBarSearch(request, bForward);
    }
    // Replace or Replace All pressed with these fields.
    void PressReplace(const TFindRequest& request, bool bAll) {
        if (m_pClient) m_pClient->OnFindBarReplace(request, bAll);
    }
    // Cancel pressed while the bar shows a search under way.
    void Cancel() {
        if (m_pClient) m_pClient->OnFindBarCancel();
    }
    // Another mode chosen in the bar.
    void ChooseMode(EFindMode mode) {
        if (m_pClient) m_pClient->OnFindBarModeChosen(mode);
    }
    bool IsReplaceShown() const { return m_bReplace; }
    bool IsBusy() const { return m_bBusy; }
    // The results list shown below the owner, or null; its summary.
    IFindResults* GetResults() const { return m_pResults; }
    const std::u16string& GetSummary() const { return m_summary; }

    // Escape in the bar.
    void Escape() {
        IFindBarClient* pClient = m_pClient;
        m_pClient = nullptr;
        m_pOwner = nullptr;
        if (pClient) pClient->OnFindBarClosed();
    }

    bool ShowFindBar(CWnd* pOwner, IFindBarClient& client, const TFindRequest& request, bool bReplace) override {
        m_bReplace = bReplace;
        m_pOwner = pOwner;
        m_pClient = &client;
        m_shown = request;
        ++m_nShows;
        return true;
    }
    void CloseFindBar(CWnd* pOwner) override {
        if (pOwner == m_pOwner) {
            m_pClient = nullptr;
            m_pOwner = nullptr;
        }
    }

    void SetSearchBusy(CWnd* /*pOwner*/, bool bBusy) override { m_bBusy = bBusy; }
    void ShowResults(CWnd* /*pOwner*/, IFindResults* pResults, const std::u16string& summary) override {
        m_pResults = pResults;
        m_summary = summary;
    }
    void RefreshResults(CWnd* /*pOwner*/) override {}

private:
    bool m_bReplace = false;
    bool m_bBusy = false;
    IFindResults* m_pResults = nullptr;
    std::u16string m_summary;
    CWnd* m_pOwner = nullptr;
    IFindBarClient* m_pClient = nullptr;
    TFindRequest m_shown;
    int m_nShows = 0;
};
