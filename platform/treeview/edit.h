// CEdit: the single-line edit window that a tree control places over a label while it is being
// edited. It holds the text, a selection and a caret, and edits them with the usual keys; Enter
// confirms, Escape cancels and losing the focus confirms, each reported to its listener. A host
// that shows a real line edit over the window's rectangle reads and writes text and selection here.
#pragma once

#include "platform/core/wnd.h"

#include <string>
#include <string_view>

class CEdit : public CWnd {
public:
    // Told when the user ends the edit. The edit window may be destroyed inside the call.
    class IListener {
    public:
        virtual ~IListener() = default;
        virtual void OnEditEnded(CEdit* pEdit, bool bCancel) = 0;
        // Told after the text changed (typed, or set by the program).
        virtual void OnEditChanged(CEdit* /*pEdit*/) {}
    };

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    void SetListener(IListener* pListener) { m_pListener = pListener; }

    // Replaces the text; the caret goes to its end and nothing is selected.
    void SetWindowText(std::u16string_view text);
    const std::u16string& GetWindowText() const { return m_strText; }
    int GetWindowTextLength() const { return static_cast<int>(m_strText.size()); }
    // Selects from nStart to nEnd (code units, the caret at nEnd); nEnd -1 selects to the end;
    // nStart -1 removes the selection and leaves the caret where it is. Out-of-range values clamp.
    void SetSel(int nStart, int nEnd);
    void GetSel(int& nStart, int& nEnd) const;  // ordered: nStart <= nEnd
    int GetCaretIndex() const { return static_cast<int>(m_nCaret); }
    // Replaces the selection (or inserts at the caret) with text; the caret follows the text.
    void ReplaceSel(std::u16string_view text);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnKillFocus(CWnd* pNewWnd);

private:
    void HandleKey(UINT nChar);
    void HandleChar(char16_t ch);
    void DeleteSelectionOr(int nDirection);
    std::size_t StepLeft(std::size_t pos) const;
    std::size_t StepRight(std::size_t pos) const;
    bool HasSelection() const { return m_nAnchor != m_nCaret; }
    void Changed();
    void End(bool bCancel);

    std::u16string m_strText;
    std::size_t m_nAnchor = 0;
    std::size_t m_nCaret = 0;
    IListener* m_pListener = nullptr;
};
