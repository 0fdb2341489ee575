// A completion list that records the rows it shows, for which edit window, and the current row.
#pragma once

#include "platform/core/completionpopup.h"

class CFakeCompletionPopup : public ICompletionPopupService {
public:
    bool IsShown() const { return m_pEdit != nullptr && !m_rows.empty(); }
    const std::vector<std::u16string>& Rows() const { return m_rows; }
    int GetCurrent() const { return m_nCurrent; }

    void ShowCompletions(CWnd* pEdit, const std::vector<std::u16string>& rows, int nCurrent) override {
        m_pEdit = rows.empty() ? nullptr : pEdit;
        m_rows = rows;
        m_nCurrent = nCurrent;
    }
    void HideCompletions(CWnd* pEdit) override {
        if (pEdit != m_pEdit) return;
        m_pEdit = nullptr;
        m_rows.clear();
        m_nCurrent = -1;
    }

private:
    CWnd* m_pEdit = nullptr;
    std::vector<std::u16string> m_rows;
    int m_nCurrent = -1;
};
