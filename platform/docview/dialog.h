// Modal dialogs: CDialog runs a dialog template from the application's resources through the
// installed IDialogService, which shows it and answers the button that ended it. The dialog's own
// steps (OnInitDialog, data exchange, OnOK, OnCancel) run here, around the service's part.
#pragma once

#include "platform/core/wnd.h"
#include "platform/docview/resources.h"

class CDialog;

// The direction of one data exchange: into the dialog's controls, or back out with validation.
class CDataExchange {
public:
    CDataExchange(CDialog* pDlgWnd, BOOL bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}
    // Called by a data exchange that found invalid input: the dialog stays open.
    void Fail() { m_bFailed = true; }
    bool HasFailed() const { return m_bFailed; }

    BOOL m_bSaveAndValidate;
    CDialog* m_pDlgWnd;

private:
    bool m_bFailed = false;
};

class IDialogService {
public:
    virtual ~IDialogService() = default;
    // Shows the dialog modally from its template and answers the id of the button that ended it
    // (IDOK, IDCANCEL, or another control id).
    virtual int RunModalDialog(CDialog& dialog, const DialogTemplate& dialogTemplate) = 0;
};

// Without a person, every dialog is cancelled.
class CHeadlessDialogService : public IDialogService {
public:
    int RunModalDialog(CDialog& dialog, const DialogTemplate& dialogTemplate) override;
};

class CDialog : public CWnd {
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // Runs the dialog; answers IDOK, IDCANCEL or the id given to EndDialog, or -1 when the
    // application has no template with the dialog's id.
    virtual int DoModal();
    // Before the dialog shows: fills the controls (UpdateData(FALSE)); TRUE.
    virtual BOOL OnInitDialog();
    // OK: takes the controls' data (UpdateData(TRUE)) and ends with IDOK when it is valid.
    virtual void OnOK();
    // Cancel: ends with IDCANCEL.
    virtual void OnCancel();
    void EndDialog(int nResult) { m_nModalResult = nResult; }
    // Runs DoDataExchange in the given direction; FALSE when validation failed.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    UINT GetTemplateID() const { return m_nIDTemplate; }
    CWnd* GetParentWnd() const { return m_pParentWnd; }

protected:
    // Moves data between the dialog's members and its controls. The base has none.
    virtual void DoDataExchange(CDataExchange* pDX);

private:
    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;
    int m_nModalResult = -1;
};
