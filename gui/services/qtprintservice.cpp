/*
 * Records the pages of a print run and replays them when the run ends. StartDoc hands out a DC
 * whose drawing goes into m_pages, StartPage opens the next page there, and EndDoc closes the DC
 * and sends the recording to the printer or the preview. The dialogs and the output share
 * m_printer, so paper and printer choices made earlier decide the page size of the next run.
 */
#include "gui/services/qtprintservice.h"

#include "gui/services/qtconvert.h"

#include <QApplication>
#include <QCheckBox>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Pages are laid out at the resolution the screen shows them with.
constexpr int kPageDpi = 96;

}  // namespace

CQtPrintService::CQtPrintService(QWidget* pFallbackParent) : m_pFallbackParent(pFallbackParent) {}

CQtPrintService::~CQtPrintService() = default;

QWidget* CQtPrintService::DialogParent() const {
    QWidget* pActive = QApplication::activeWindow();
    return pActive ? pActive : m_pFallbackParent;
}

bool CQtPrintService::ShowPrintDialog(CPrintInfo& info) {
    QPrintDialog dialog(&m_printer, DialogParent());
    // A tab of the dialog's options: the whole document, every branch expanded.
    auto* pTreeTab = new QWidget;
    // The print dialog labels an option tab with the widget's window title.
    pTreeTab->setWindowTitle(QObject::tr("Tree"));
    auto* pAllExpanded = new QCheckBox(QObject::tr("Print everything &expanded"), pTreeTab);
    pAllExpanded->setChecked(info.m_bAllExpanded);
    auto* pLayout = new QVBoxLayout(pTreeTab);
    pLayout->addWidget(pAllExpanded);
    pLayout->addStretch();
    dialog.setOptionTabs({pTreeTab});
    dialog.setMinMax(static_cast<int>(info.GetMinPage()), static_cast<int>(info.GetMaxPage()));
    // A page range can be chosen only when there is more than one page.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, info.GetMaxPage() > info.GetMinPage());
    // A cancelled dialog leaves info untouched.
    if (dialog.exec() != QDialog::Accepted) return false;
    info.m_bAllExpanded = pAllExpanded->isChecked();
    if (dialog.printRange() == QAbstractPrintDialog::PageRange) {
        // The range is cut to the pages that exist: with pages 1 to 10, a choice of 8 to 20 prints
        // 8 to 10, while 12 to 15 becomes 12 to 10 and answers false like a cancel. For other
        // choices the page numbers in info stay as the caller set them.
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
    // A printable area of 7.5 by 10 inches gives 720 by 960 pixels; without a valid area a fixed
    // size keeps the page from being empty.
    const QRect rc = m_printer.pageLayout().paintRectPixels(kPageDpi);
    return rc.isValid() ? rc.size() : QSize(794, 1123);
}

CRect CQtPrintService::GetPageArea() const {
    const QSize size = PageSize();
    return CRect(0, 0, size.width(), size.height());
}

CDC* CQtPrintService::StartDoc(std::u16string_view title, const CPrintInfo& info) {
    m_title = ToQString(title);
    m_bPreview = info.m_bPreview;
    // Fixed for the whole run, so every page keeps one size even if the paper is changed in the
    // preview.
    m_pageSize = PageSize();
    m_pages.Clear();
    m_pDC = std::make_unique<CDC>();
    // On failure m_pDC stays null, and StartPage then refuses each page.
    if (!m_pDC->CreateCompatibleDC(nullptr)) {
        m_pDC.reset();
        return nullptr;
    }
    m_pDC->SetRecorder(&m_pages);
    return m_pDC.get();
}

bool CQtPrintService::StartPage(UINT /*nPage*/, CRect* pRect) {
    if (!m_pDC || !pRect) return false;
    m_pages.StartPage();
    *pRect = CRect(0, 0, m_pageSize.width(), m_pageSize.height());
    return true;
}

void CQtPrintService::EndPage() {}

void CQtPrintService::EndDoc(bool bAborted) {
    // The DC records into m_pages, so it goes before the pages are replayed. The recording itself
    // stays, even after an abort, until the next StartDoc.
    m_pDC.reset();
    if (bAborted || m_pages.PageCount() == 0) return;
    m_printer.setDocName(m_title);
    if (!m_bPreview) {
        RenderPages(&m_printer);
        return;
    }
    QPrintPreviewDialog preview(&m_printer, DialogParent());
    preview.setWindowTitle(m_title);
    // The preview asks for the pages whenever it has to lay them out again, and also when the user
    // prints from it; each time the same recording is replayed.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [this](QPrinter* pPrinter) { RenderPages(pPrinter); });
    preview.exec();
}

QImage CQtPrintService::Page(std::size_t nIndex) const {
    if (nIndex >= m_pages.PageCount()) return {};
    QImage image(m_pageSize, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    m_pages.Replay(painter, nIndex);
    return image;
}

bool CQtPrintService::RenderPages(QPrinter* pPrinter) const {
    QPainter painter;
    if (!pPrinter || !painter.begin(pPrinter)) return false;
    // The page's pixels map onto the sheet's printable area, keeping their proportions.
    const QRect rcViewport = painter.viewport();
    // A page of 800 by 1000 on a viewport of 1600 by 2400 is drawn at 1600 by 2000 from the
    // top-left corner, leaving the lowest 400 free.
    painter.setViewport(QRect(rcViewport.topLeft(), m_pageSize.scaled(rcViewport.size(), Qt::KeepAspectRatio)));
    painter.setWindow(QRect(QPoint(0, 0), m_pageSize));
    for (std::size_t i = 0; i < m_pages.PageCount(); ++i) {
        // begin has already opened the first sheet, so a new one is needed only between pages.
        if (i > 0 && !pPrinter->newPage()) return false;
        m_pages.Replay(painter, i);
    }
    return true;
}
