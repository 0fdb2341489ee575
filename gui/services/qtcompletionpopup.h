// The platform's completion list on Qt: a list under the line edit that hosts a label edit,
// made when first shown. It never takes the focus: the keys stay with the edit, whose owner moves
// the current row and takes it.
#pragma once

#include "platform/core/completionpopup.h"

#include <QPointer>

#include <QListWidget>

class CQtCompletionPopup : public ICompletionPopupService {
public:
    ~CQtCompletionPopup() override;

    void ShowCompletions(CWnd* pEdit, const std::vector<std::u16string>& rows, int nCurrent) override;
    void HideCompletions(CWnd* pEdit) override;
    // The list while it exists (for tests), else null.
    QListWidget* GetList() const { return m_pList; }

private:
    QPointer<QListWidget> m_pList;  // a child of the edit's parent widget
    CWnd* m_pEdit = nullptr;
};
