// The find bar: a small bar that stays open at the bottom of a window while the person goes on
// working, with a text field, "Match case" and "Whole label" switches and Next and Previous
// buttons; Escape closes it. The window that opens it is its client and does the finding. The bar
// itself is the installed IFindBarService.
#pragma once

#include <string>

class CWnd;

// What to find, as the bar's fields give it.
struct TFindRequest {
    std::u16string text;
    bool bMatchCase = false;
    bool bWholeLabel = false;
};

class IFindBarClient {
public:
    virtual ~IFindBarClient() = default;
    // Next (bForward) or Previous was pressed, or Enter (Shift+Enter) in the text field.
    virtual void OnFindBarSearch(const TFindRequest& request, bool bForward) = 0;
    // The bar closed (Escape, its close button, or its window's end).
    virtual void OnFindBarClosed() = 0;
};

class IFindBarService {
public:
    virtual ~IFindBarService() = default;
    // Opens the bar at the bottom of pOwner with the request's fields, or brings an open one back
    // to the keyboard focus; false when there is no bar to show. The client must stay valid
    // until CloseFindBar or OnFindBarClosed.
    virtual bool ShowFindBar(CWnd* pOwner, IFindBarClient& client, const TFindRequest& request) = 0;
    // Closes pOwner's bar, if open, without calling its client.
    virtual void CloseFindBar(CWnd* pOwner) = 0;
};

// No bar without a desktop.
class CHeadlessFindBar : public IFindBarService {
public:
    bool ShowFindBar(CWnd* /*pOwner*/, IFindBarClient& /*client*/, const TFindRequest& /*request*/) override {
        return false;
    }
    void CloseFindBar(CWnd* /*pOwner*/) override {}
};

// The installed find bar, or the headless one.
IFindBarService& AfxGetFindBar();
