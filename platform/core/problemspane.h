// The problems pane: a list below the document windows, one row per problem that a check of the
// active window's document found (its severity, line, column and message). It stays hidden while
// it has no rows to show. The window that shows its problems there is its client: the pane tells
// it which row the person chose (Enter or a double click). The pane itself is the installed
// IProblemsPaneService.
#pragma once

#include <string>
#include <vector>

class CWnd;

struct TProblemRow {
    std::u16string severity;  // "Error", "Warning", "Fatal error"
    unsigned line = 0;        // 0: no place in the text
    unsigned column = 0;
    std::u16string message;
};

class IProblemsPaneClient {
public:
    virtual ~IProblemsPaneClient() = default;
    // The person chose row nRow (Enter or a double click on it).
    virtual void OnProblemChosen(int nRow) = 0;
};

class IProblemsPaneService {
public:
    virtual ~IProblemsPaneService() = default;
    // Shows pOwner's rows with nCurrent highlighted (-1: none), in place of what the pane showed;
    // no rows hide the pane. The client must stay valid until ClearProblems(pOwner) or another
    // window's ShowProblems.
    virtual void ShowProblems(CWnd* pOwner, IProblemsPaneClient& client, const std::vector<TProblemRow>& rows,
                              int nCurrent) = 0;
    // Highlights row nCurrent of pOwner's rows and scrolls it into view, when the pane shows them.
    virtual void SetCurrentProblem(CWnd* pOwner, int nCurrent) = 0;
    // Empties and hides the pane when it shows pOwner's rows; pOwner's client is not called again.
    virtual void ClearProblems(CWnd* pOwner) = 0;
};

// No pane without a desktop.
class CHeadlessProblemsPane : public IProblemsPaneService {
public:
    void ShowProblems(CWnd* /*pOwner*/, IProblemsPaneClient& /*client*/, const std::vector<TProblemRow>& /*rows*/,
                      int /*nCurrent*/) override {}
    void SetCurrentProblem(CWnd* /*pOwner*/, int /*nCurrent*/) override {}
    void ClearProblems(CWnd* /*pOwner*/) override {}
};

// The installed problems pane, or the headless one.
IProblemsPaneService& AfxGetProblemsPane();
