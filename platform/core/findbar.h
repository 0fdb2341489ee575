// The find bar: a small bar that stays open at the bottom of a window while the person goes on
// working, with a text field, a mode (text, regular expression, XPath), "Match case" and "Whole
// label" switches, a prefix field for the default namespace (XPath), Next and Previous buttons,
// and on request a replace row (the replacement, where to replace, Replace and Replace All);
// Escape closes it, or stops the search under way. The window that opens it is its client and
// does the finding. Below the window's content the bar's service also shows a results list that
// the client fills (IFindResults). The bar itself is the installed IFindBarService.
#pragma once

#include <cstddef>
#include <string>

class CWnd;

enum class EFindMode {
    Text,               // the text, anywhere in a label or as the whole label
    RegularExpression,  // a regular expression over labels
    XPath,              // an XPath 1.0 expression over the document
};

// Which part of a label a replace changes.
enum class EReplaceScope {
    NamesAndValues,
    Names,
    Values,
};

// What to find, and what to replace it with, as the bar's fields give it.
struct TFindRequest {
    std::u16string text;
    bool bMatchCase = false;
    bool bWholeLabel = false;
    EFindMode mode = EFindMode::Text;
    // XPath: the prefix that names the document element's default namespace; empty: none.
    std::u16string defaultPrefix = {};
    std::u16string replacement = {};
    EReplaceScope scope = EReplaceScope::NamesAndValues;
};

// The rows of a results list, kept by the client: each row an item's path and label.
class IFindResults {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    virtual ~IFindResults() = default;
    virtual std::size_t GetCount() const = 0;
    virtual std::u16string GetPath(std::size_t row) const = 0;
    virtual std::u16string GetLabel(std::size_t row) const = 0;
    // The row the client last went to, or npos.
    virtual std::size_t GetCurrentRow() const = 0;
    // Goes to the row's item (Enter or a double click on it).
    virtual void GoToRow(std::size_t row) = 0;
};

class IFindBarClient {
public:
    virtual ~IFindBarClient() = default;
    // Next (bForward) or Previous was pressed, or Enter (Shift+Enter) in the text field.
    virtual void OnFindBarSearch(const TFindRequest& request, bool bForward) = 0;
    // The bar closed (Escape, its close button, or its window's end).
    virtual void OnFindBarClosed() = 0;
    // Replace (bAll false: the current match, then on to the next) or Replace All was pressed.
    virtual void OnFindBarReplace(const TFindRequest& request, bool bAll) = 0;
    // Cancel, or Escape, while the bar shows a search under way.
    virtual void OnFindBarCancel() = 0;
    // The person chose mode in the bar (not called when the bar opens with a request's mode).
    virtual void OnFindBarModeChosen(EFindMode mode) = 0;
};

class IFindBarService {
public:
    virtual ~IFindBarService() = default;
    // Opens the bar at the bottom of pOwner with the request's fields, or brings an open one back
    // to the keyboard focus; false when there is no bar to show. The client must stay valid
    // until CloseFindBar or OnFindBarClosed.
    // With bReplace the replace row shows too.
    virtual bool ShowFindBar(CWnd* pOwner, IFindBarClient& client, const TFindRequest& request, bool bReplace) = 0;
    // Closes pOwner's bar, if open, without calling its client.
    virtual void CloseFindBar(CWnd* pOwner) = 0;
    // Shows that a search runs (bBusy) with a Cancel button, or that it ended.
    virtual void SetSearchBusy(CWnd* pOwner, bool bBusy) = 0;
    // Shows pResults (not owned; valid until the next call) in the results list below pOwner's
    // content, with summary above it ("37 matches"); null hides the list.
    virtual void ShowResults(CWnd* pOwner, IFindResults* pResults, const std::u16string& summary) = 0;
    // The rows or the current row of pOwner's results changed.
    virtual void RefreshResults(CWnd* pOwner) = 0;
};

// No bar without a desktop.
class CHeadlessFindBar : public IFindBarService {
public:
    bool ShowFindBar(CWnd* /*pOwner*/, IFindBarClient& /*client*/, const TFindRequest& /*request*/,
                     bool /*bReplace*/) override {
        return false;
    }
    void CloseFindBar(CWnd* /*pOwner*/) override {}
    void SetSearchBusy(CWnd* /*pOwner*/, bool /*bBusy*/) override {}
    void ShowResults(CWnd* /*pOwner*/, IFindResults* /*pResults*/, const std::u16string& /*summary*/) override {}
    void RefreshResults(CWnd* /*pOwner*/) override {}
};

// The installed find bar, or the headless one.
IFindBarService& AfxGetFindBar();
