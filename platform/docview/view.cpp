/*
 * Connects a view to its frame and document, and runs its print jobs. Commands and destruction
 * pass through the view to the document it is attached to. Both print handlers fill in a
 * CPrintInfo and hand it to RunPrint, which calls the virtual print hooks in a fixed order around
 * the print service's document and page calls.
 */
#include "platform/docview/view.h"

#include "platform/core/cmdids.h"
#include "platform/docview/document.h"
#include "platform/docview/frame.h"
#include "platform/docview/print.h"

#include <cstdint>

CView::CView() = default;

CView::~CView() {
    // Covers a view that is deleted while still attached to its document.
    if (m_pDocument) m_pDocument->RemoveView(this);
}

CFrameWnd* CView::GetParentFrame() const {
    for (CWnd* pWnd = GetParent(); pWnd; pWnd = pWnd->GetParent()) {
        if (auto* pFrame = dynamic_cast<CFrameWnd*>(pWnd)) return pFrame;
    }
    return nullptr;
}

BOOL CView::PreCreateWindow(CREATESTRUCT& /*cs*/) { return TRUE; }

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView* /*pSender*/, LPARAM /*lHint*/, CObject* /*pHint*/) { Invalidate(TRUE); }

void CView::OnActivateView(BOOL bActivate, CView* /*pActivateView*/, CView* /*pDeactiveView*/) {
    if (bActivate && IsWindow()) SetFocus();
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return m_pDocument ? m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) : FALSE;
}

int CView::OnCreate(LPCREATESTRUCT /*lpcs*/) { return 0; }

int CView::OnCreate() { return OnCreate(&m_createStruct); }

void CView::OnDestroy() {
    CFrameWnd* pFrame = GetParentFrame();
    // The frame has to let go of the active view here, or it would go on pointing at a destroyed
    // window.
    if (pFrame && pFrame->GetActiveView() == this) pFrame->SetActiveView(nullptr, FALSE);
    if (m_pDocument) m_pDocument->RemoveView(this);
}

void CView::MapStandardPrintCommands() {
    m_commandMap.OnCommandRange(ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, [this](UINT nID) { OnFilePrint(nID); });
    m_commandMap.OnCommand(ID_FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); });
}

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) {
    if (!pInfo) return FALSE;
    // The full page range is set before the dialog is shown, so preview and direct printing, which
    // skip the dialog, cover every page.
    pInfo->m_nFromPage = pInfo->GetMinPage();
    pInfo->m_nToPage = pInfo->GetMaxPage();
    if (pInfo->m_bPreview || pInfo->m_bDirect) return TRUE;
    return GetPrintService().ShowPrintDialog(*pInfo) ? TRUE : FALSE;
}

void CView::OnBeginPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}

void CView::OnEndPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) {}

void CView::OnPrepareDC(CDC* /*pDC*/, CPrintInfo* pInfo) {
    // For a maximum page of 3, page 3 continues and page 4 clears the flag, which ends the loop in
    // RunPrint. Without a pInfo there is nothing to decide.
    if (pInfo) pInfo->m_bContinuePrinting = pInfo->m_nCurPage <= pInfo->GetMaxPage();
}

void CView::OnPrint(CDC* pDC, CPrintInfo* /*pInfo*/) { OnDraw(pDC); }

void CView::OnFilePrint(UINT nID) {
    CPrintInfo info;
    info.m_bDirect = nID == ID_FILE_PRINT_DIRECT;
    RunPrint(info);
}

void CView::OnFilePrintPreview() {
    CPrintInfo info;
    info.m_bPreview = true;
    RunPrint(info);
}

// Nothing needs undoing when preparation is refused or StartDoc gives no DC. Once OnBeginPrinting
// has run, OnEndPrinting and EndDoc follow, even after an aborted run.
void CView::RunPrint(CPrintInfo& info) {
    if (!OnPreparePrinting(&info)) return;
    IPrintService& printer = GetPrintService();
    const std::u16string title = m_pDocument ? m_pDocument->GetTitle() : std::u16string();
    CDC* pDC = printer.StartDoc(title, info);
    if (!pDC) return;
    OnBeginPrinting(pDC, &info);
    bool bAborted = false;
    // A wide counter, so that a range ending at the largest page number still ends.
    for (std::uint64_t nPage = info.m_nFromPage; nPage <= info.m_nToPage; ++nPage) {
        info.m_nCurPage = static_cast<UINT>(nPage);
        if (!printer.StartPage(info.m_nCurPage, &info.m_rectDraw)) {
            // The page never started, so the loop is left without calling EndPage for it.
            bAborted = true;
            break;
        }
        OnPrepareDC(pDC, &info);
        // OnPrepareDC may have just cleared the flag. The page is then not drawn, but it has been
        // started, so EndPage must still run before the loop ends.
        if (info.m_bContinuePrinting) OnPrint(pDC, &info);
        printer.EndPage();
        if (!info.m_bContinuePrinting) break;
    }
    OnEndPrinting(pDC, &info);
    printer.EndDoc(bAborted);
}
