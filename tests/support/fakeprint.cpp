/*
 * Every request adds a line to one log, so Calls shows the order of dialogs, pages and job ends.
 * Only the two dialogs use the script, and they share one queue.
 */
#include "tests/support/fakeprint.h"

#include "tests/support/utf8.h"

// With true and then false queued, a print dialog followed by a setup dialog gets OK, then Cancel.
// A third request is noted as unexpected and answered as Cancel.
bool CFakePrintService::NextAnswer(const std::string& what) {
    m_vecCalls.push_back(what);
    if (m_answers.empty()) {
        NoteUnexpected(what + " without a scripted answer");
        return false;
    }
    const bool bOk = m_answers.front();
    m_answers.pop_front();
    return bOk;
}

bool CFakePrintService::ShowPrintDialog(CPrintInfo& /*info*/) { return NextAnswer("print dialog"); }

bool CFakePrintService::ShowPrintSetup() { return NextAnswer("print setup"); }

CDC* CFakePrintService::StartDoc(std::u16string_view title, const CPrintInfo& info) {
    // Logged before the printer check, so a job refused with null still shows in Calls.
    m_vecCalls.push_back(std::string(info.m_bPreview ? "preview " : "start ") + ToUtf8(title));
    return m_bPrinter ? &m_dc : nullptr;
}

// Each page gets the same 800 by 1000 area through pRect, which must not be null.
bool CFakePrintService::StartPage(UINT nPage, CRect* pRect) {
    m_vecCalls.push_back("page " + std::to_string(nPage));
    *pRect = CRect(0, 0, 800, 1000);
    return true;
}

std::vector<std::string> CFakePrintService::UnusedScript() const {
    std::vector<std::string> vecUnused;
    for (bool bOk : m_answers)
        vecUnused.push_back(std::string("print dialog answer ") + (bOk ? "OK" : "Cancel") + " never asked for");
    return vecUnused;
}
