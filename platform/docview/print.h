// Printing: the print dialog, print setup and the printer itself sit behind IPrintService, which
// the Qt binding implements. The framework's print handler (CView::OnFilePrint) asks the view to
// prepare, then draws each page through the view's OnPrint into the DC the service gives for the
// page. Without a printer (the headless default) every dialog is cancelled and nothing is printed.
#pragma once

#include "platform/core/wintypes.h"

#include <string>
#include <string_view>

class CDC;

// What one print run knows: the pages, the current page, whether it is a preview.
struct CPrintInfo {
    bool m_bPreview = false;
    bool m_bDirect = false;  // print without asking (ID_FILE_PRINT_DIRECT)
    bool m_bContinuePrinting = true;
    // The print dialog's choice to print the document with every branch expanded, rather than as
    // the window shows it.
    bool m_bAllExpanded = false;
    UINT m_nCurPage = 1;
    UINT m_nFromPage = 1;  // the range chosen in the print dialog
    UINT m_nToPage = 1;
    CRect m_rectDraw;  // the printable area of the current page

    void SetMinPage(UINT nPage) { m_nMinPage = nPage; }
    void SetMaxPage(UINT nPage) { m_nMaxPage = nPage; }
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }

private:
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = 1;
};

class IPrintService {
public:
    virtual ~IPrintService() = default;
    // The print dialog: may change the page range and m_bAllExpanded in info; answers false for
    // Cancel.
    virtual bool ShowPrintDialog(CPrintInfo& info) = 0;
    // The print setup dialog; answers false for Cancel.
    virtual bool ShowPrintSetup() = 0;
    // The printable area that StartPage will give each page of the next job, with the paper and
    // printer chosen so far, so that a view can count its pages before the print dialog. The base
    // answers an A4 page at 96 dots per inch.
    virtual CRect GetPageArea() const { return CRect(0, 0, 794, 1123); }
    // Starts a print job (or a preview) named title and answers the DC its pages are drawn into
    // (valid until EndDoc), or null when there is no printer.
    virtual CDC* StartDoc(std::u16string_view title, const CPrintInfo& info) = 0;
    // Starts page nPage and stores its printable area in *pRect; false when it cannot be started.
    virtual bool StartPage(UINT nPage, CRect* pRect) = 0;
    virtual void EndPage() = 0;
    // Ends the job; bAborted when it stopped early.
    virtual void EndDoc(bool bAborted) = 0;
};

// No printer: dialogs are cancelled and no job starts.
class CHeadlessPrintService : public IPrintService {
public:
    bool ShowPrintDialog(CPrintInfo& /*info*/) override { return false; }
    bool ShowPrintSetup() override { return false; }
    CDC* StartDoc(std::u16string_view /*title*/, const CPrintInfo& /*info*/) override { return nullptr; }
    bool StartPage(UINT /*nPage*/, CRect* /*pRect*/) override { return false; }
    void EndPage() override {}
    void EndDoc(bool /*bAborted*/) override {}
};

// The print service in force.
IPrintService& GetPrintService();
