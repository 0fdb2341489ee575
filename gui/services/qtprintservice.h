// CQtPrintService: printing for the framework's print handler with Qt's print support. The print
// and page-setup dialogs work on one QPrinter that keeps the choices for the session. The view
// draws each page into a DC that records the drawing (CPageRecording) over the printer's printable
// area in pixels at screen resolution; when the run ends the pages go to the printer, each scaled
// to its sheet, or, for a print preview, to a preview dialog, drawn anew at their resolution.
#pragma once

#include "gui/services/pagerecording.h"
#include "platform/docview/print.h"
#include "platform/draw/dc.h"

#include <QImage>
#include <QPrinter>
#include <QString>

#include <memory>

class QWidget;

class CQtPrintService : public IPrintService {
public:
    // pFallbackParent parents the dialogs while no window of the application is active.
    explicit CQtPrintService(QWidget* pFallbackParent);
    ~CQtPrintService() override;

    bool ShowPrintDialog(CPrintInfo& info) override;
    bool ShowPrintSetup() override;
    CRect GetPageArea() const override;
    CDC* StartDoc(std::u16string_view title, const CPrintInfo& info) override;
    bool StartPage(UINT nPage, CRect* pRect) override;
    void EndPage() override;
    void EndDoc(bool bAborted) override;

    QPrinter& Printer() { return m_printer; }
    // The pages of the run going on (or of the last one, until the next starts), drawn into a
    // picture of the page's size.
    std::size_t PageCount() const { return m_pages.PageCount(); }
    QImage Page(std::size_t nIndex) const;
    // Draws the pages into pPrinter, one per sheet. False when the printer could not be started.
    bool RenderPages(QPrinter* pPrinter) const;

private:
    QWidget* DialogParent() const;
    QSize PageSize() const;

    QWidget* m_pFallbackParent;
    QPrinter m_printer;
    QString m_title;
    bool m_bPreview = false;
    QSize m_pageSize;  // of the run going on
    std::unique_ptr<CDC> m_pDC;
    CPageRecording m_pages;
};
