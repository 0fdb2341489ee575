/*
 * Keeps one validation result with a current row, and turns both into pane rows and a status text.
 * The current row is an index into the result's problems, so whatever replaces the result also
 * resets it to -1.
 */
#include "view/problemlist.h"

#include "base/numbertext.h"

#include <cstdint>
#include <string>

std::u16string SeverityText(EProblemSeverity severity) {
    switch (severity) {
        case EProblemSeverity::Warning:
            return u"Warning";
        case EProblemSeverity::Fatal:
            return u"Fatal error";
        default:
            return u"Error";
    }
}

void TProblemList::SetResult(TValidationResult result) {
    m_result = std::move(result);
    m_bHasResult = true;
    m_nCurrent = -1;
}

void TProblemList::Clear() {
    m_result = {};
    m_bHasResult = false;
    m_nCurrent = -1;
}

std::vector<TProblemRow> TProblemList::Rows() const {
    std::vector<TProblemRow> rows;
    rows.reserve(m_result.problems.size());
    for (const TValidationProblem& problem : m_result.problems) {
        rows.push_back({SeverityText(problem.severity), problem.line, problem.column, problem.message});
    }
    return rows;
}

bool TProblemList::SetCurrent(int nRow) {
    if (nRow < 0 || nRow >= GetCount()) {
        return false;
    }
    m_nCurrent = nRow;
    return true;
}

// Going back adds nCount - 1 instead of subtracting 1, so the left side of % stays non-negative.
// With 5 rows, back from row 0 gives 4 % 5 = 4, and forward from row 4 gives 5 % 5 = 0.
int TProblemList::Step(bool bForward) {
    const int nCount = GetCount();
    if (nCount == 0) {
        return m_nCurrent = -1;
    }
    if (m_nCurrent < 0) {
        return m_nCurrent = bForward ? 0 : nCount - 1;
    }
    return m_nCurrent = (m_nCurrent + (bForward ? 1 : nCount - 1)) % nCount;
}

std::u16string TProblemList::StatusText() const {
    if (!m_bHasResult) {
        return {};
    }
    // The outcome is looked at before the count, because an empty list means "Valid" only when the
    // validation was neither cancelled nor without a grammar.
    switch (m_result.outcome) {
        case EValidationOutcome::NoGrammar:
            return u"No DTD or schema to validate against";
        case EValidationOutcome::Cancelled:
            return u"Validation cancelled";
        default:
            break;
    }
    const int nCount = GetCount();
    if (nCount == 0) {
        return u"Valid";
    }
    // With 10000 listed and 2345 unlisted problems the total shown is 12345.
    if (m_result.unlisted > 0) {
        return DecimalText(static_cast<std::uint64_t>(nCount) + m_result.unlisted) + u" problems (the first " +
               DecimalText(static_cast<std::uint64_t>(nCount)) + u" listed)";
    }
    return DecimalText(static_cast<std::uint64_t>(nCount)) + (nCount == 1 ? u" problem" : u" problems");
}
