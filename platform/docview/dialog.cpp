/*
 * Runs a modal dialog around a replaceable service: DoModal finds the template, fills the data
 * through OnInitDialog, lets the service run, then routes the answered button to OnOK, OnCancel or
 * EndDialog. Those steps pass the outcome back through m_nModalResult.
 */
#include "platform/docview/dialog.h"

#include "platform/core/messagebox.h"
#include "platform/core/modalfocus.h"
#include "platform/core/services.h"

int CHeadlessDialogService::RunModalDialog(CDialog& /*dialog*/, const DialogTemplate& /*dialogTemplate*/) {
    return IDCANCEL;
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

int CDialog::DoModal() {
    const DialogTemplate* pTemplate = AfxGetResources().FindDialog(m_nIDTemplate);
    if (!pTemplate) return -1;
    // Clears the result of an earlier run, so that an OK that never reaches EndDialog cannot
    // answer with the old one.
    m_nModalResult = -1;
    OnInitDialog();
    const CModalFocusKeeper keepFocus;
    const int nButton = ServiceOrHeadless<IDialogService, CHeadlessDialogService>(GetPlatformServices().pDialog)
                            .RunModalDialog(*this, *pTemplate);
    if (nButton == IDOK) {
        OnOK();
    } else if (nButton == IDCANCEL) {
        OnCancel();
    } else {
        EndDialog(nButton);
    }
    // An OK whose data did not validate leaves the dialog without a result: it counts as a cancel.
    if (m_nModalResult == -1) m_nModalResult = IDCANCEL;
    return m_nModalResult;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (UpdateData(TRUE)) EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    // The exchange object lives for one pass, so a failure does not carry over to the next.
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return dx.HasFailed() ? FALSE : TRUE;
}

void CDialog::DoDataExchange(CDataExchange* /*pDX*/) {}
