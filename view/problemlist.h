// The problems a validation of a view's tree found, as its problems pane shows them: one row per
// problem (severity, line, column, message), the row that is current, the next and previous one
// (wrapping at the ends), and what the status bar says of the result ("Valid", "1 problem",
// "12 problems", "12345 problems (the first 10000 listed)", "No DTD or schema to validate
// against"). Holds no window and no tree.
#pragma once

#include "model/xmlvalidation.h"
#include "platform/core/problemspane.h"

#include <string>
#include <vector>

class TProblemList {
public:
    // Takes a new result; no row is current.
    void SetResult(TValidationResult result);
    // Forgets the result (the list is as never validated).
    void Clear();
    bool HasResult() const { return m_bHasResult; }
    const TValidationResult& GetResult() const { return m_result; }
    const std::vector<TValidationProblem>& Problems() const { return m_result.problems; }
    int GetCount() const { return static_cast<int>(m_result.problems.size()); }
    // The rows the pane shows.
    std::vector<TProblemRow> Rows() const;

    // The current row, or -1.
    int GetCurrent() const { return m_nCurrent; }
    // Makes nRow current; false (nothing changes) for a row that is not there.
    bool SetCurrent(int nRow);
    // Makes the row after (bForward) or before the current one current, from the end over to the
    // other end; the first (or last) row when none is current. -1 when there are no rows.
    int Step(bool bForward);

    // What the status bar says of the result; empty before any.
    std::u16string StatusText() const;

private:
    TValidationResult m_result;
    bool m_bHasResult = false;
    int m_nCurrent = -1;
};

// The severity as the pane names it.
std::u16string SeverityText(EProblemSeverity severity);
