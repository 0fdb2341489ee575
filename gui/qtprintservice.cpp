/*
 * Runs a print job as StartDoc, then StartPage and EndPage for each page, then EndDoc. The view
 * draws into a bitmap selected into m_pDC; EndPage stores it as PNG in m_vecPages, and EndDoc has
 * RenderPages draw the stored pages, straight to the printer or whenever the preview asks. The
 * dialogs and PageSize share m_printer, so a new page setup changes the area that later pages get.
 */
#include "gui/qtprintservice.h"

#include "gui/qtconvert.h"

#include <QApplication>
#include <QBuffer>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>

#include <algorithm>

namespace {

// Pages are drawn at the resolution the screen shows them with.
constexpr int kPageDpi = 96;
// A preview of more pages than this shows them in black and white (see RenderPages).
constexpr std::size_t kFullColourPreviewPages = 24;

QImage ImageOf(const CBitmap& bitmap) {
    const CSize size = bitmap.GetSize();
    QImage image(size.cx, size.cy, QImage::Format_RGB32);
    const std::vector<COLORREF>& vecPixels = bitmap.GetPixels();
    for (int y = 0; y < size.cy; ++y) {
        auto* pLine = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Pixels lie row by row: in a bitmap 100 wide, pixel (5, 2) is entry 2 * 100 + 5 = 205.
        for (int x = 0; x < size.cx; ++x)
            pLine[x] = ToQColor(vecPixels[static_cast<std::size_t>(y) * size.cx + x]).rgb();
    }
    return image;
}

}  // namespace

CQtPrintService::CQtPrintService(QWidget* pFallbackParent) : m_pFallbackParent(pFallbackParent) {}

CQtPrintService::~CQtPrintService() = default;

QWidget* CQtPrintService::DialogParent() const {
    QWidget* pActive = QApplication::activeWindow();
    return pActive ? pActive : m_pFallbackParent;
}

// Changes info only when the user picks a page range; otherwise the page numbers it came with
// stand.
bool CQtPrintService::ShowPrintDialog(CPrintInfo& info) {
    QPrintDialog dialog(&m_printer, DialogParent());
    dialog.setMinMax(static_cast<int>(info.GetMinPage()), static_cast<int>(info.GetMaxPage()));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, info.GetMaxPage() > info.GetMinPage());
    if (dialog.exec() != QDialog::Accepted) return false;
    if (dialog.printRange() == QAbstractPrintDialog::PageRange) {
        // Clamps the choice to the document: with pages 1 to 5, a choice of 3 to 9 becomes 3 to 5,
        // while 7 to 9 leaves 7 above 5 and is answered like a cancelled dialog.
        const int nFrom = std::max(dialog.fromPage(), static_cast<int>(info.GetMinPage()));
        const int nTo = std::min(dialog.toPage(), static_cast<int>(info.GetMaxPage()));
        if (nFrom > nTo) return false;
        info.m_nFromPage = static_cast<UINT>(nFrom);
        info.m_nToPage = static_cast<UINT>(nTo);
    }
    return true;
}

bool CQtPrintService::ShowPrintSetup() {
    QPageSetupDialog dialog(&m_printer, DialogParent());
    return dialog.exec() == QDialog::Accepted;
}

QSize CQtPrintService::PageSize() const {
    const QRect rc = m_printer.pageLayout().paintRectPixels(kPageDpi);
    // The fixed size stands in when the layout has no valid area, so that a page bitmap is not
    // asked for with an empty size.
    return rc.isValid() ? rc.size() : QSize(794, 1123);
}

CRect CQtPrintService::GetPageArea() const {
    const QSize size = PageSize();
    return CRect(0, 0, size.width(), size.height());
}

// The context stays owned by the service and ends with EndDoc or the next StartDoc, so the caller
// must not keep or delete it.
CDC* CQtPrintService::StartDoc(std::u16string_view title, const CPrintInfo& info) {
    m_title = ToQString(title);
    m_bPreview = info.m_bPreview;
    m_vecPages.clear();
    m_pPageBitmap.reset();
    m_pDC = std::make_unique<CDC>();
    if (!m_pDC->CreateCompatibleDC(nullptr)) {
        m_pDC.reset();
        return nullptr;
    }
    return m_pDC.get();
}

bool CQtPrintService::StartPage(UINT /*nPage*/, CRect* pRect) {
    if (!m_pDC || !pRect) return false;
    const QSize size = PageSize();
    m_pPageBitmap = std::make_unique<CBitmap>();
    if (!m_pPageBitmap->CreateCompatibleBitmap(m_pDC.get(), size.width(), size.height())) return false;
    const CRect rcPage(0, 0, size.width(), size.height());
    // What the view leaves undrawn has to come out as blank paper, so the page starts white.
    m_pPageBitmap->FillSolidRect(rcPage, RGB(255, 255, 255));
    m_pDC->SelectObject(m_pPageBitmap.get());
    *pRect = rcPage;
    return true;
}

void CQtPrintService::EndPage() {
    if (!m_pDC || !m_pPageBitmap) return;
    // The bitmap is freed below, so the context must let go of it first.
    m_pDC->SelectObject(static_cast<CBitmap*>(nullptr));
    QByteArray png;
    QBuffer buffer(&png);
    if (buffer.open(QIODevice::WriteOnly)) ImageOf(*m_pPageBitmap).save(&buffer, "PNG");
    m_vecPages.push_back(std::move(png));
    m_pPageBitmap.reset();
}

QImage CQtPrintService::Page(std::size_t nIndex) const {
    return nIndex < m_vecPages.size() ? QImage::fromData(m_vecPages[nIndex], "PNG") : QImage();
}

void CQtPrintService::EndDoc(bool bAborted) {
    // An aborted run may still have its bitmap selected, so the context goes before the bitmap.
    m_pDC.reset();
    m_pPageBitmap.reset();
    if (bAborted || m_vecPages.empty()) return;
    m_printer.setDocName(m_title);
    if (!m_bPreview) {
        RenderPages(&m_printer);
        return;
    }
    QPrintPreviewDialog preview(&m_printer, DialogParent());
    preview.setWindowTitle(m_title);
    // The preview can ask for the pages repeatedly, for example after a change of paper; drawing
    // from m_vecPages leaves them in place for the next time.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [this](QPrinter* pPrinter) { RenderPages(pPrinter, true); });
    preview.exec();
}

bool CQtPrintService::RenderPages(QPrinter* pPrinter, bool bPreview) const {
    QPainter painter;
    if (!pPrinter || !painter.begin(pPrinter)) return false;
    // A preview of 24 pages keeps its colours; with 25, every page goes to one bit per pixel.
    const bool bMonochrome = bPreview && m_vecPages.size() > kFullColourPreviewPages;
    for (std::size_t i = 0; i < m_vecPages.size(); ++i) {
        // The painter's begin has already opened the first sheet. If a later one fails, the pages
        // before it have been drawn.
        if (i > 0 && !pPrinter->newPage()) return false;
        const QImage page =
            bMonochrome ? Page(i).convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither) : Page(i);
        const QRect rcTarget = painter.viewport();
        // Fits the page into the top left corner without distortion: an 800 by 1000 page on a 1600
        // by 1800 sheet grows by 1.8, the smaller ratio, to 1440 by 1800.
        painter.drawImage(QRect(QPoint(0, 0), page.size().scaled(rcTarget.size(), Qt::KeepAspectRatio)), page);
    }
    return true;
}
