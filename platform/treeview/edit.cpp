/*
 * Keeps one line of UTF-16 text with two offsets into it, the anchor and the caret; what lies
 * between them is the selection. WindowProc hands keys, characters and the loss of focus to the
 * virtual handlers, whose base versions call Default(), which leads to the built-in editing in
 * DefWindowProc. Typing and deleting both end in ReplaceSel, which stores the new text and reports
 * it through Changed. Key presses that end the edit go to End instead and leave the text alone.
 */
#include "platform/treeview/edit.h"

#include "base/utfconversion.h"

#include <algorithm>

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CreateEx(dwStyle, rect, pParentWnd, nID);
}

void CEdit::SetWindowText(std::u16string_view text) {
    m_strText.assign(text);
    m_nAnchor = m_nCaret = m_strText.size();
    Changed();
}

void CEdit::SetSel(int nStart, int nEnd) {
    // A negative offset stands for the end of the text, a larger one is cut to it. With five units
    // of text, (1, -1) puts the anchor at 1 and the caret at 5, and (2, 99) selects from 2 to 5.
    const auto clamp = [this](int n) {
        return n < 0 ? m_strText.size() : std::min(static_cast<std::size_t>(n), m_strText.size());
    };
    if (nStart < 0) {
        m_nAnchor = m_nCaret;
    } else {
        m_nAnchor = clamp(nStart);
        m_nCaret = clamp(nEnd);
    }
    Invalidate(FALSE);
}

void CEdit::GetSel(int& nStart, int& nEnd) const {
    nStart = static_cast<int>(std::min(m_nAnchor, m_nCaret));
    nEnd = static_cast<int>(std::max(m_nAnchor, m_nCaret));
}

// The new string is built apart from m_strText, so text may be a view into the old one; after the
// assignment only its size is used. Replacing units 1 to 3 of "abcd" with "X" gives "aXd" and the
// caret at 2.
void CEdit::ReplaceSel(std::u16string_view text) {
    const std::size_t nFirst = std::min(m_nAnchor, m_nCaret);
    const std::size_t nLast = std::max(m_nAnchor, m_nCaret);
    std::u16string result(m_strText.begin(), m_strText.begin() + static_cast<std::ptrdiff_t>(nFirst));
    result.append(text.begin(), text.end());
    result.append(m_strText.begin() + static_cast<std::ptrdiff_t>(nLast), m_strText.end());
    m_strText = std::move(result);
    m_nAnchor = m_nCaret = nFirst + text.size();
    Changed();
}

LRESULT CEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN:
            OnKeyDown(static_cast<UINT>(wParam), LOWORD(static_cast<std::uintptr_t>(lParam)),
                      HIWORD(static_cast<std::uintptr_t>(lParam)));
            return 0;
        case WM_CHAR:
            OnChar(static_cast<UINT>(wParam), LOWORD(static_cast<std::uintptr_t>(lParam)),
                   HIWORD(static_cast<std::uintptr_t>(lParam)));
            return 0;
        case WM_KILLFOCUS:
            OnKillFocus(reinterpret_cast<CWnd*>(wParam));
            return 0;
        default:
            return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CEdit::OnKeyDown(UINT /*nChar*/, UINT /*nRepCnt*/, UINT /*nFlags*/) { Default(); }
void CEdit::OnChar(UINT /*nChar*/, UINT /*nRepCnt*/, UINT /*nFlags*/) { Default(); }
void CEdit::OnKillFocus(CWnd* /*pNewWnd*/) { Default(); }

LRESULT CEdit::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_KEYDOWN:
            HandleKey(static_cast<UINT>(wParam));
            return 0;
        case WM_CHAR:
            // Control characters are dropped here because Enter, Escape and Backspace also arrive
            // as WM_CHAR after their WM_KEYDOWN has been acted on. The upper bound keeps the cast
            // to one code unit from cutting the value.
            if (wParam >= 0x20 && wParam != 0x7F && wParam <= 0xFFFF) HandleChar(static_cast<char16_t>(wParam));
            return 0;
        case WM_KILLFOCUS:
            End(false);
            return 0;
        default:
            return CWnd::DefWindowProc(message, wParam, lParam);
    }
}

void CEdit::HandleKey(UINT nChar) {
    switch (nChar) {
        case VK_RETURN:
            End(false);
            return;
        case VK_ESCAPE:
            End(true);
            return;
        case VK_BACK:
            DeleteSelectionOr(-1);
            return;
        case VK_DELETE:
            DeleteSelectionOr(+1);
            return;
        case VK_LEFT:
            // With a selection the arrow goes to its near edge and does not step any further.
            m_nCaret = HasSelection() ? std::min(m_nAnchor, m_nCaret) : StepLeft(m_nCaret);
            break;
        case VK_RIGHT:
            m_nCaret = HasSelection() ? std::max(m_nAnchor, m_nCaret) : StepRight(m_nCaret);
            break;
        case VK_HOME:
            m_nCaret = 0;
            break;
        case VK_END:
            m_nCaret = m_strText.size();
            break;
        default:
            // Returns before the anchor is moved, so a key without a meaning here keeps the
            // selection.
            return;
    }
    m_nAnchor = m_nCaret;
    Invalidate(FALSE);
}

void CEdit::HandleChar(char16_t ch) { ReplaceSel(std::u16string_view(&ch, 1)); }

void CEdit::DeleteSelectionOr(int nDirection) {
    // Without a selection, one is made over the neighbouring character and then replaced with
    // nothing. At either end of the text it stays empty: the text is the same, yet Changed still
    // runs.
    if (!HasSelection()) {
        if (nDirection < 0)
            m_nAnchor = StepLeft(m_nCaret);
        else
            m_nAnchor = StepRight(m_nCaret);
    }
    ReplaceSel({});
}

std::size_t CEdit::StepLeft(std::size_t pos) const {
    if (pos == 0) return 0;
    --pos;
    // A surrogate pair is stepped over whole, so the caret never stops inside it by this key: from
    // 2, behind a pair at 0 and 1, it goes to 0.
    if (pos > 0 && IsLowSurrogate(m_strText[pos]) && IsHighSurrogate(m_strText[pos - 1])) --pos;
    return pos;
}

std::size_t CEdit::StepRight(std::size_t pos) const {
    if (pos >= m_strText.size()) return m_strText.size();
    ++pos;
    if (pos < m_strText.size() && IsLowSurrogate(m_strText[pos]) && IsHighSurrogate(m_strText[pos - 1])) ++pos;
    return pos;
}

void CEdit::Changed() {
    Invalidate(FALSE);
    if (m_pListener && IsWindow()) m_pListener->OnEditChanged(this);
}

void CEdit::End(bool bCancel) {
    // The listener may destroy this window, so no member may be touched after the call.
    if (m_pListener && IsWindow()) m_pListener->OnEditEnded(this, bCancel);
}
