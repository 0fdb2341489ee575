// CXMLTreeCtrl: the completion list of a label edit. What is offered comes from the owner's
// grammar (IXMLTreeOwner::CompletionsFor); the list's rules are TCompletionList's; the platform's
// completion popup shows the rows under the edit window.
#include "platform/core/completionpopup.h"
#include "platform/treeview/edit.h"
#include "view/xmltreectrl.h"

void CXMLTreeCtrl::OnEditTextChanged(CEdit* pEdit) {
    if (!pEdit || pEdit != GetEditControl() || !m_hEditedItem) {
        return;
    }
    const std::u16string& label = pEdit->GetWindowText();
    m_completion.Offer(m_pOwner->CompletionsFor(m_hEditedItem, label), label);
    ShowCompletions();
}

void CXMLTreeCtrl::ShowCompletions() {
    CEdit* pEdit = GetEditControl();
    if (!pEdit) {
        return;
    }
    if (m_completion.IsOpen()) {
        m_pCompletionEdit = pEdit;
        AfxGetCompletionPopup().ShowCompletions(pEdit, m_completion.Rows(), m_completion.Current());
    } else {
        AfxGetCompletionPopup().HideCompletions(pEdit);
        m_pCompletionEdit = nullptr;
    }
}

void CXMLTreeCtrl::CloseCompletions() {
    m_completion.Close();
    m_hEditedItem = nullptr;
    // The edit window may be gone already: the list is hidden by the window it was shown for.
    if (m_pCompletionEdit) AfxGetCompletionPopup().HideCompletions(m_pCompletionEdit);
    m_pCompletionEdit = nullptr;
}

bool CXMLTreeCtrl::HandleCompletionKey(UINT nVirtKey) {
    CEdit* pEdit = GetEditControl();
    if (!pEdit || !m_completion.IsOpen()) {
        return false;
    }
    switch (nVirtKey) {
        case VK_UP:
        case VK_DOWN:
            m_completion.Move(nVirtKey == VK_UP ? -1 : 1);
            ShowCompletions();
            return true;
        case VK_TAB:
        case VK_RETURN:
            // The new text offers again: after an attribute's name, its values.
            pEdit->SetWindowText(m_completion.Take(pEdit->GetWindowText()));
            return true;
        case VK_ESCAPE:
            m_completion.Close();
            ShowCompletions();
            return true;
        default:
            return false;
    }
}
