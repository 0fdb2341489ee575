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
    // Escape in the bar.
    void Escape() {
        IFindBarClient* pClient = m_pClient;
        m_pClient = nullptr;
        m_pOwner = nullptr;
        if (pClient) pClient->OnFindBarClosed();
    }

    bool ShowFindBar(CWnd* pOwner, IFindBarClient& client, const TFindRequest& request) override {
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

private:
    CWnd* m_pOwner = nullptr;
    IFindBarClient* m_pClient = nullptr;
    TFindRequest m_shown;
    int m_nShows = 0;
};
