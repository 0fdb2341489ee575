/*
 * Plays a printer whose two dialogs share one queue of answers and whose jobs draw through one
 * memory DC, with a fresh bitmap for each page. StartDoc has to come before StartPage, because it
 * creates the DC that the page bitmaps are made for and selected into.
 */
#include "tests/support/fakeprint.h"

#include "tests/support/utf8.h"

bool CFakePrintService::NextAnswer(const std::string& what) {
    m_vecCalls.push_back(what);
    // A dialog with no answer left counts as cancelled.
    if (m_answers.empty()) {
        NoteUnexpected(what + " without a scripted answer");
        return false;
    }
    const bool bOk = m_answers.front();
    m_answers.pop_front();
    return bOk;
}

bool CFakePrintService::ShowPrintDialog(CPrintInfo& info) {
    const bool bOk = NextAnswer("print dialog");
    // After Cancel, info stays as the caller passed it.
    if (bOk) info.m_bAllExpanded = m_bAllExpanded;
    return bOk;
}

bool CFakePrintService::ShowPrintSetup() { return NextAnswer("print setup"); }

CDC* CFakePrintService::StartDoc(std::u16string_view title, const CPrintInfo& info) {
    m_vecCalls.push_back(std::string(info.m_bPreview ? "preview " : "start ") + Utf8ReplacingInvalid(title));
    // The DC is made once and kept for later jobs. Without a printer the attempt is still logged,
    // but the answer is null.
    if (m_bPrinter && !m_dc.GetSafeHdc()) m_dc.CreateCompatibleDC(nullptr);
    return m_bPrinter ? &m_dc : nullptr;
}

bool CFakePrintService::StartPage(UINT nPage, CRect* pRect) {
    m_vecCalls.push_back("page " + std::to_string(nPage));
    const CRect rcPage = PageArea();
    *pRect = rcPage;
    auto pPage = std::make_unique<CBitmap>();
    if (pPage->CreateCompatibleBitmap(&m_dc, rcPage.Width(), rcPage.Height())) {
        pPage->FillSolidRect(rcPage, RGB(255, 255, 255));
        m_dc.SelectObject(pPage.get());
        // Only the pointer moves, so the bitmap selected into the DC stays where it is.
        m_vecPages.push_back(std::move(pPage));
    }
    return true;
}

void CFakePrintService::EndPage() {
    m_vecCalls.push_back("end page");
    m_dc.SelectObject(static_cast<CBitmap*>(nullptr));
}

std::vector<std::string> CFakePrintService::UnusedScript() const {
    std::vector<std::string> vecUnused;
    for (bool bOk : m_answers)
        vecUnused.push_back(std::string("print dialog answer ") + (bOk ? "OK" : "Cancel") + " never asked for");
    return vecUnused;
}
