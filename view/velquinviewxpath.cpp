// CTVelquinView: XPath searches and Copy XPath. A search runs on another thread over the model's
// document, which nothing may read or change meanwhile: every path that would (the write-back,
// a copy, a paste, closing the window) first stops the searches of the document's windows, and
// waits until their threads have let go of it. The thread checks the search's cancel flag as it
// goes, so the wait is short.
//
// A window in XPath mode holds the XPath library's copy of the document (model/xpathsearch.h)
// for its searches: made on the search thread as soon as the mode is chosen or the bar opens in
// it, again after a search that did without one, or by the first search that reads one, and let
// go of when the model changes (a write-back, a refill), when the bar closes or leaves the mode,
// and with the window. A simple path reads the model itself and no copy: it stops a copy being
// made (which starts anew once the search has ended) rather than wait for it. Any other search
// started while the copy is being made and the model already holds the tree joins that work
// instead of starting anew.
#include "model/xmlparser.h"
#include "model/xpathsearch.h"
#include "model/xpathsourcetree.h"
#include "platform/core/clipboard.h"
#include "platform/core/longwork.h"
#include "platform/core/memorytrim.h"
#include "platform/core/messagebox.h"
#include "view/itemxpath.h"
#include "view/velquinview.h"
#include "view/viewcommands.h"
#include "view/xmldocument.h"
#include "view/xmlitemrole.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

// What the view and the search's thread share. The thread sets bStarted before it reads the
// model and bEnded once it no longer does; a search cancelled before its thread started never
// reads it. A job without a query (bHasQuery false) only makes the copy, unless a query joins it
// (under the mutex, before bEnded) before the copy is made. pCopy is the copy the search uses;
// the thread makes it when the job starts without one and its query reads one (bReadsCopy), and
// the interface thread reads it only once bEnded.
struct TXPathSearchJob {
    std::atomic<bool> cancelled{false};
    TXPathQuery query;
    bool bHasQuery = false;
    bool bReadsCopy = true;
    std::shared_ptr<TXPathSourceTree> pCopy;
    TXPathOutcome outcome;
    std::mutex mutex;
    std::condition_variable ended;
    bool bStarted = false;
    bool bEnded = false;
    // The view that waits for the outcome; null once it stopped waiting (interface thread only).
    CTVelquinView* pView = nullptr;

    void Run(TXMLParser& parser) {
        {
            const std::lock_guard lock(mutex);
            if (cancelled) {
                bEnded = true;
                return;
            }
            bStarted = true;
        }
        std::shared_ptr<TXPathSourceTree> pStopped;
        if (!pCopy && bReadsCopy) {
            pCopy = CopyForXPath(parser, query.sizeHint, cancelled, pStopped);
        }
        if (TakesQuery()) {
            Search(parser);
        }
        {
            const std::lock_guard lock(mutex);
            bEnded = true;
            ended.notify_all();
        }
        // A stopped copy holds nothing of the model: the window that stopped it goes on meanwhile.
        if (pStopped) {
            pStopped.reset();
            ReturnFreeMemory();
        }
    }

    // Gives the job the query while its thread has not yet passed the point where it takes one.
    bool Join(const TXPathQuery& joined) {
        const std::lock_guard lock(mutex);
        if (bEnded || bHasQuery || cancelled) {
            return false;
        }
        query = joined;
        bHasQuery = true;
        return true;
    }

    // The copy the job made, once it has ended; null before, or when the copy was stopped.
    std::shared_ptr<TXPathSourceTree> MadeCopy() {
        const std::lock_guard lock(mutex);
        return bEnded ? pCopy : nullptr;
    }

    // Sets the cancel flag and waits until the thread no longer reads the model.
    void Stop() {
        std::unique_lock lock(mutex);
        cancelled = true;
        ended.wait(lock, [this] { return bEnded || !bStarted; });
    }

private:
    bool TakesQuery() {
        const std::lock_guard lock(mutex);
        return bHasQuery;
    }

    void Search(TXMLParser& parser) {
        if (cancelled) {
            outcome.status = TXPathOutcome::EStatus::Cancelled;
        } else if (pCopy) {
            outcome = EvaluateXPath(parser, *pCopy, query, cancelled);
        } else {
            // A simple path needs no copy; for any other expression the copy could not be made,
            // so the search makes its own and says why that failed.
            outcome = EvaluateXPath(parser, query, cancelled);
        }
    }
};

namespace {

// Freeing the copy of a large document takes about as long as a search over it: the copy goes
// on a thread of its own (it holds nothing of the model), and the memory it held back to the
// system.
void LetGoOffThread(std::shared_ptr<TXPathSourceTree> pCopy) {
    if (pCopy) {
        GetLongWorkService().RunOffThread(
            [pCopy = std::move(pCopy)]() mutable {
                pCopy.reset();
                ReturnFreeMemory();
            },
            [] {});
    }
}

}  // namespace

void CTVelquinView::LetGoOfXPathCopy() { LetGoOffThread(std::move(m_pXPathCopy)); }

void CTVelquinView::MapXPathCommands() {
    m_commandMap.OnCommand(ID_EDIT_COPY_XPATH, [this] { CopyItemXPath(); });
    m_commandMap.OnUpdate(ID_EDIT_COPY_XPATH, [this](CCmdUI* pCmdUI) {
        // The items the document holds have a path (view/itemxpath.h); the test is cheaper than the path.
        pCmdUI->Enable(CanUseClipboard() &&
                       ClassifyItem(m_wndTree, m_wndTree.GetSelectedItem()) != EItemRole::Unwritten);
    });
}

bool CTVelquinView::CopyItemXPath() {
    const std::u16string path = ItemXPath(m_wndTree, m_wndTree.GetSelectedItem(), m_findRequest.defaultPrefix);
    if (path.empty() || !CanUseClipboard()) {
        return false;
    }
    if (!AfxGetClipboard().SetXmlText(path)) {
        AfxMessageBox(u"Cannot copy: the clipboard did not take the text", MB_OK | MB_ICONWARNING);
        return false;
    }
    return true;
}

bool CTVelquinView::IsXPathSearchRunning() const { return m_pXPathJob && m_pXPathJob->bHasQuery; }

TXPathQuery CTVelquinView::XPathQueryOf(const TFindRequest& request) const {
    // The tree's items: about the count of the document's elements and attributes, three items
    // standing for each element.
    return {request.text, request.defaultPrefix, m_wndTree.GetCount()};
}

void CTVelquinView::StartXPathSearch(const TFindRequest& request) {
    const TXPathQuery query = XPathQueryOf(request);
    const bool bReadsCopy = XPathSearchReadsCopy(query);
    if (JoinXPathCopying(query, bReadsCopy)) {
        ShowXPathSearchStarted(request);
        return;
    }
    // A copy being made stops too: a search without one takes a fraction of its time.
    StopXPathSearch();
    TXMLParser* pParser = GetParser();
    if (!pParser || !pParser->IsLoaded() || !BringModelInLine()) {
        return;
    }
    auto pJob = std::make_shared<TXPathSearchJob>();
    pJob->query = query;
    pJob->bHasQuery = true;
    pJob->bReadsCopy = bReadsCopy;
    pJob->pCopy = m_pXPathCopy;
    ShowXPathSearchStarted(request);
    RunXPathJob(pJob, *pParser);
}

void CTVelquinView::ShowXPathSearchStarted(const TFindRequest& request) {
    m_xpathRequest = request;
    m_xpathResults.Clear();
    AfxGetFindBar().ShowResults(this, nullptr, {});
    ShowStatus(u"Searching ...");
    AfxGetFindBar().SetSearchBusy(this, true);
}

bool CTVelquinView::JoinXPathCopying(const TXPathQuery& query, bool bReadsCopy) {
    const std::shared_ptr<TXPathSearchJob> pJob = m_pXPathJob;
    // The copy being made stands for the model, which must hold the tree for the search.
    if (!pJob || m_modelInLineAt != m_wndTree.GetContentVersion()) {
        return false;
    }
    if (bReadsCopy && pJob->Join(query)) {
        return true;
    }
    // A copy made just now, whose end the view has not heard of yet, is as good as a held one.
    if (std::shared_ptr<TXPathSourceTree> pMade = pJob->MadeCopy()) {
        m_pXPathCopy = std::move(pMade);
    }
    return false;
}

void CTVelquinView::PrepareXPathCopy() {
    TXMLParser* pParser = GetParser();
    // A model that does not hold the tree yet is brought in line, and copied, by the search.
    if (m_pXPathCopy || m_pXPathJob || IsBusy() || !pParser || !pParser->IsLoaded() ||
        m_modelInLineAt != m_wndTree.GetContentVersion()) {
        return;
    }
    // A search of another window reads the model on its thread: no two threads read it at once.
    if (const CXMLDocument* pDoc = GetDocument()) {
        const std::vector<CTVelquinView*>& views = pDoc->GetTreeViews();
        if (std::any_of(views.begin(), views.end(), [](const CTVelquinView* pView) { return pView->m_pXPathJob; })) {
            return;
        }
    }
    auto pJob = std::make_shared<TXPathSearchJob>();
    pJob->query = XPathQueryOf(m_findRequest);
    RunXPathJob(pJob, *pParser);
}

void CTVelquinView::RunXPathJob(const std::shared_ptr<TXPathSearchJob>& pJob, TXMLParser& parser) {
    pJob->pView = this;
    m_pXPathJob = pJob;
    TXMLParser* pParser = &parser;
    // The job owns what the thread uses; the parser lives while the view waits for the job.
    GetLongWorkService().RunOffThread([pJob, pParser] { pJob->Run(*pParser); },
                                      [pJob] {
                                          if (pJob->pView) {
                                              pJob->pView->OnXPathSearchEnded(*pJob);
                                          }
                                      });
}

void CTVelquinView::ForgetXPathCopiesOfDocument() {
    StopXPathSearchesOfDocument();
    if (const CXMLDocument* pDoc = GetDocument()) {
        for (CTVelquinView* pView : pDoc->GetTreeViews()) {
            pView->LetGoOfXPathCopy();
        }
    }
    LetGoOfXPathCopy();
}

void CTVelquinView::OnFindBarModeChosen(EFindMode mode) {
    m_findRequest.mode = mode;
    if (mode == EFindMode::XPath) {
        PrepareXPathCopy();
        return;
    }
    // The copy is kept for XPath searches only.
    if (m_pXPathJob && !IsXPathSearchRunning()) {
        AbandonXPathSearch();
    }
    LetGoOfXPathCopy();
}

void CTVelquinView::StopXPathSearch() {
    if (!IsXPathSearchRunning()) {
        // Making the copy alone: nothing to tell.
        AbandonXPathSearch();
        return;
    }
    AbandonXPathSearch();
    AfxGetFindBar().SetSearchBusy(this, false);
    ShowStatus(u"XPath search stopped");
}

void CTVelquinView::AbandonXPathSearch() {
    if (const std::shared_ptr<TXPathSearchJob> pJob = std::move(m_pXPathJob)) {
        pJob->pView = nullptr;
        pJob->Stop();
        // The thread no longer uses the job's copy.
        LetGoOffThread(std::move(pJob->pCopy));
    }
}

void CTVelquinView::StopXPathSearchesOfDocument() {
    if (const CXMLDocument* pDoc = GetDocument()) {
        for (CTVelquinView* pView : pDoc->GetTreeViews()) {
            pView->StopXPathSearch();
        }
    } else {
        StopXPathSearch();
    }
}

void CTVelquinView::OnFindBarCancel() { StopXPathSearch(); }

void CTVelquinView::OnXPathSearchEnded(TXPathSearchJob& job) {
    m_pXPathJob.reset();
    job.pView = nullptr;
    // The model has not changed since the job began: every change stops the job first. The copy
    // is kept while the bar stays in XPath mode.
    if (m_findRequest.mode == EFindMode::XPath) {
        if (job.pCopy) {
            m_pXPathCopy = std::move(job.pCopy);
        }
    } else {
        LetGoOffThread(std::move(job.pCopy));
    }
    if (!job.bHasQuery) {
        return;
    }
    AfxGetFindBar().SetSearchBusy(this, false);
    ShowXPathOutcome(job.outcome);
    // A search that did without the copy leaves the model free: the copy is made now.
    RemakeXPathCopyWhenWanted();
}

void CTVelquinView::RemakeXPathCopyWhenWanted() {
    if (m_bFindBarOpen && m_findRequest.mode == EFindMode::XPath && !m_pXPathCopy) {
        PrepareXPathCopy();
    }
}

void CTVelquinView::ShowXPathOutcome(const TXPathOutcome& outcome) {
    using EStatus = TXPathOutcome::EStatus;
    switch (outcome.status) {
        case EStatus::Nodes: {
            m_xpathResults.Fill(outcome.matches, m_bindings, m_xpathRequest.defaultPrefix);
            const std::u16string summary = m_xpathResults.GetSummary();
            AfxGetFindBar().ShowResults(this, &m_xpathResults, summary);
            ShowStatus(summary);
            break;
        }
        case EStatus::Value:
            ShowStatus(u"XPath: " + m_xpathRequest.text + u" = " + outcome.value);
            break;
        case EStatus::Invalid:
            ShowStatus(u"XPath: " + outcome.message);
            break;
        case EStatus::Cancelled:
            ShowStatus(u"XPath search stopped");
            break;
        case EStatus::NoDocument:
            ShowStatus(u"XPath: the document has no element to search");
            break;
    }
}
