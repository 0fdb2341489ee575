// A printer that records what it is asked as short texts ("print dialog", "print setup",
// "start <title>", "page 2", "end page", "end", "end aborted") and answers the dialogs from the
// test's script. Jobs start while a printer is attached (AttachPrinter); pages then draw into a DC
// of its own.
#pragma once

#include "platform/docview/print.h"
#include "platform/draw/dc.h"
#include "tests/support/scriptedfake.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

class CFakePrintService : public IPrintService, public CScriptedFake {
public:
    // Queues the answer of the next print or setup dialog (true: OK).
    void AnswerDialog(bool bOk) { m_answers.push_back(bOk); }
    void AttachPrinter(bool bAttached = true) { m_bPrinter = bAttached; }
    // What the print dialogs choose for "everything expanded" when they are answered with OK.
    void ChooseAllExpanded(bool bAllExpanded) { m_bAllExpanded = bAllExpanded; }
    const std::vector<std::string>& Calls() const { return m_vecCalls; }
    CDC* PrinterDC() { return &m_dc; }
    // The printable area of every page.
    static CRect PageArea() { return CRect(0, 0, 800, 1000); }
    // Each page of the jobs since the printer was attached, drawn into a bitmap of PageArea()
    // (white where nothing was drawn).
    const std::vector<std::unique_ptr<CBitmap>>& Pages() const { return m_vecPages; }

    bool ShowPrintDialog(CPrintInfo& info) override;
    bool ShowPrintSetup() override;
    CRect GetPageArea() const override { return PageArea(); }
    CDC* StartDoc(std::u16string_view title, const CPrintInfo& info) override;
    bool StartPage(UINT nPage, CRect* pRect) override;
    void EndPage() override;
    void EndDoc(bool bAborted) override { m_vecCalls.push_back(bAborted ? "end aborted" : "end"); }
    std::vector<std::string> UnusedScript() const override;

private:
    bool NextAnswer(const std::string& what);

    std::deque<bool> m_answers;
    std::vector<std::string> m_vecCalls;
    bool m_bPrinter = false;
    bool m_bAllExpanded = false;
    CDC m_dc;
    std::vector<std::unique_ptr<CBitmap>> m_vecPages;
};
