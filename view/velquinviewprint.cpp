// CTVelquinView: printing and the web-page command. Print and Print Preview show the tree as it
// stands when they start (view/treeprintout.h), through the framework's print loop.
#include "view/velquinview.h"

#include "platform/docview/print.h"
#include "platform/draw/dc.h"
#include "view/treeprintout.h"
#include "view/viewcommands.h"
#include "view/xmldocument.h"

#include <algorithm>

void CTVelquinView::MapPrintAndWebPageCommands() {
    MapStandardPrintCommands();
    m_commandMap.OnCommand(ID_OPEN_WEB_PAGE, [this] { OnOpenWebPage(); });
}

BOOL CTVelquinView::OnPreparePrinting(CPrintInfo* pInfo) {
    if (!pInfo) {
        return FALSE;
    }
    LayOutPrintout(*pInfo);
    return DoPreparePrinting(pInfo);
}

// The print dialog may have chosen other paper: the pages are laid out again for it, and a run of
// all pages takes all of the new ones.
void CTVelquinView::OnBeginPrinting(CDC* /*pDC*/, CPrintInfo* pInfo) {
    if (!pInfo) {
        return;
    }
    const bool bAllPages = pInfo->m_nFromPage == pInfo->GetMinPage() && pInfo->m_nToPage == pInfo->GetMaxPage();
    LayOutPrintout(*pInfo);
    if (bAllPages) {
        pInfo->m_nToPage = pInfo->GetMaxPage();
    }
    pInfo->m_nToPage = std::min(pInfo->m_nToPage, pInfo->GetMaxPage());
    pInfo->m_nFromPage = std::min(pInfo->m_nFromPage, pInfo->m_nToPage);
}

void CTVelquinView::OnEndPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/) { m_pPrintout.reset(); }

void CTVelquinView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
    if (pDC && pInfo && m_pPrintout) {
        m_pPrintout->DrawPage(*pDC, pInfo->m_nCurPage, pInfo->m_rectDraw);
    }
}

void CTVelquinView::LayOutPrintout(CPrintInfo& info) {
    CDC measure;
    measure.CreateCompatibleDC(nullptr);
    const CXMLDocument* pDoc = GetDocument();
    m_pPrintout = std::make_unique<TTreePrintout>(m_wndTree, pDoc ? pDoc->GetTitle() : std::u16string(),
                                                  GetPrintService().GetPageArea(), measure, info.m_bAllExpanded);
    info.SetMinPage(1);
    info.SetMaxPage(m_pPrintout->GetPageCount());
}

void CTVelquinView::OnOpenWebPage() {
    if (const CXMLDocument* pDoc = GetDocument()) {
        pDoc->OpenWebPage();
    }
}
