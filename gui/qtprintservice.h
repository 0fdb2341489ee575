// CQtPrintService: printing for the framework's print handler with Qt's print support. The print
// and page-setup dialogs work on one QPrinter that keeps the choices for the session. Pages are
// drawn by the view into memory bitmaps of the printer's printable area (at screen resolution);
// when the run ends they go to the printer, each scaled to its page, or, for a print preview, to a
// preview dialog. Meanwhile each page is kept as a compressed picture.
#pragma once

#include "platform/docview/print.h"
#include "platform/draw/bitmap.h"
#include "platform/draw/dc.h"

#include <QByteArray>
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
    // The pages of the run going on (or of the last one, until the next starts). They are kept
    // compressed, so that a run of many pages holds little memory until the printer takes them.
    std::size_t PageCount() const { return m_vecPages.size(); }
    QImage Page(std::size_t nIndex) const;
    // Draws the pages into pPrinter, one per sheet. False when the printer could not be started.
    // bPreview: the preview dialog keeps a copy of every page it is given, so beyond a few pages
    // they go to it in black and white, a thirtieth of the memory.
    bool RenderPages(QPrinter* pPrinter, bool bPreview = false) const;

private:
    QWidget* DialogParent() const;
    QSize PageSize() const;

    QWidget* m_pFallbackParent;
    QPrinter m_printer;
    QString m_title;
    bool m_bPreview = false;
    std::unique_ptr<CDC> m_pDC;
    std::unique_ptr<CBitmap> m_pPageBitmap;
    std::vector<QByteArray> m_vecPages;  // PNG
};
