// The platform's find bar on Qt: the bar of the view widget that shows the owner window (see
// CViewWidget); a window that no view widget shows has no bar.
#pragma once

#include "platform/core/findbar.h"

class CQtFindBarService : public IFindBarService {
public:
    bool ShowFindBar(CWnd* pOwner, IFindBarClient& client, const TFindRequest& request, bool bReplace) override;
    void CloseFindBar(CWnd* pOwner) override;
    void SetSearchBusy(CWnd* pOwner, bool bBusy) override;
    void ShowResults(CWnd* pOwner, IFindResults* pResults, const std::u16string& summary) override;
    void RefreshResults(CWnd* pOwner) override;
};
