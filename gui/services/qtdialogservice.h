// CQtDialogService: runs the framework's modal dialogs (CDialog) as CTemplateDialogs over the
// active window.
#pragma once

#include "platform/docview/dialog.h"

class QWidget;

class CQtDialogService : public IDialogService {
public:
    // pFallbackParent parents the dialogs while no window of the application is active.
    explicit CQtDialogService(QWidget* pFallbackParent) : m_pFallbackParent(pFallbackParent) {}

    int RunModalDialog(CDialog& dialog, const DialogTemplate& dialogTemplate) override;

private:
    QWidget* m_pFallbackParent;
};
