// CAboutDlg: the About box, dialog 100: the application icon, "TVelquin Version 1.0", the
// copyright line and an OK button.
#pragma once

#include "platform/docview/dialog.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();
    ~CAboutDlg() override;

protected:
    // The box has no data of its own.
    void DoDataExchange(CDataExchange* pDX) override;
};
