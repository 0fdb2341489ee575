// CQtPrintService: printing for the framework's print handler with Qt's print support. The print
// and page-setup dialogs work on one QPrinter that keeps the choices for the session. Pages are
// drawn by the view into memory bitmaps of the printer's printable area (at screen resolution);
// when the run ends they go to the printer, each scaled to its page, or, for a print preview, to a
// preview dialog.
#pragma once

#include "platform/docview/print.h"
#include "platform/draw/bitmap.h"
#include "platform/draw/dc.h"

#include <QImage>
#include <QPrinter>
#include <QString>

#include <memory>
#include <vector>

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
    // The pages of the run going on (or of the last one, until the next starts).
    const std::vector<QImage>& Pages() const { return m_vecPages; }
    // Draws the pages into pPrinter, one per sheet. False when the printer could not be started.
    bool RenderPages(QPrinter* pPrinter) const;

private:
    QWidget* DialogParent() const;
    QSize PageSize() const;

    QWidget* m_pFallbackParent;
    QPrinter m_printer;
    QString m_title;
    bool m_bPreview = false;
    std::unique_ptr<CDC> m_pDC;
    std::unique_ptr<CBitmap> m_pPageBitmap;
    std::vector<QImage> m_vecPages;
};
