// The completion list of an in-place edit: a list of rows shown under the edit window while its
// owner offers completions of what is typed there, one row current. The owner keeps the rows and
// decides what the keys do; the list only shows them. It is the installed
// ICompletionPopupService.
#pragma once

#include <string>
#include <vector>

class CWnd;

class ICompletionPopupService {
public:
    virtual ~ICompletionPopupService() = default;
    // Shows rows under pEdit with row nCurrent highlighted and scrolled into view, in place of
    // what the list showed; no rows hide it.
    virtual void ShowCompletions(CWnd* pEdit, const std::vector<std::u16string>& rows, int nCurrent) = 0;
    // Hides the list when it shows pEdit's rows.
    virtual void HideCompletions(CWnd* pEdit) = 0;
};

// No list without a desktop.
class CHeadlessCompletionPopup : public ICompletionPopupService {
public:
    void ShowCompletions(CWnd* /*pEdit*/, const std::vector<std::u16string>& /*rows*/, int /*nCurrent*/) override {}
    void HideCompletions(CWnd* /*pEdit*/) override {}
};

// The installed completion list, or the headless one.
ICompletionPopupService& AfxGetCompletionPopup();
