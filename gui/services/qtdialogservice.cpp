/*
 * Runs a dialog template as a modal Qt dialog and returns its result; keepFocus is declared first,
 * so it is destroyed only after the dialog is gone.
 */
#include "gui/services/qtdialogservice.h"

#include "gui/services/qtfocuskeeper.h"
#include "gui/widgets/templatedialog.h"

#include <QApplication>

int CQtDialogService::RunModalDialog(CDialog& /*dialog*/, const DialogTemplate& dialogTemplate) {
    const CQtFocusKeeper keepFocus;
    QWidget* pParent = QApplication::activeWindow();
    CTemplateDialog qtDialog(dialogTemplate, pParent ? pParent : m_pFallbackParent);
    return qtDialog.RunModal();
}
