/*
 * Ties the dialog to template IDD_ABOUTBOX and leaves data exchange to CDialog.
 */
#include "app/aboutdlg.h"

#include "app/resource.h"

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX) {}

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }
