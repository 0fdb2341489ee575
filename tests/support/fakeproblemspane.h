// A problems pane that records the rows it shows, for which window, and the current row; a test
// chooses a row as a person would (Enter or a double click).
#pragma once

#include "platform/core/problemspane.h"

class CFakeProblemsPane : public IProblemsPaneService {
public:
    // Shown: the window's rows are in the pane and there is at least one.
    bool IsShown() const { return m_pClient != nullptr && !m_rows.empty(); }
    CWnd* GetOwner() const { return m_pOwner; }
    const std::vector<TProblemRow>& Rows() const { return m_rows; }
    int GetCurrent() const { return m_nCurrent; }

    void Choose(int nRow) {
        if (m_pClient) m_pClient->OnProblemChosen(nRow);
    }

    void ShowProblems(CWnd* pOwner, IProblemsPaneClient& client, const std::vector<TProblemRow>& rows,
                      int nCurrent) override {
        m_pOwner = pOwner;
        m_pClient = &client;
        m_rows = rows;
        m_nCurrent = nCurrent;
    }
    void SetCurrentProblem(CWnd* pOwner, int nCurrent) override {
        if (pOwner == m_pOwner) m_nCurrent = nCurrent;
    }
    void ClearProblems(CWnd* pOwner) override {
        if (pOwner != m_pOwner) return;
        m_pOwner = nullptr;
        m_pClient = nullptr;
        m_rows.clear();
        m_nCurrent = -1;
    }

private:
    CWnd* m_pOwner = nullptr;
    IProblemsPaneClient* m_pClient = nullptr;
    std::vector<TProblemRow> m_rows;
    int m_nCurrent = -1;
};
