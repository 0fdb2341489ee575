// CTVelquinView: XPath searches and Copy XPath. A search runs on another thread over the model's
// document, which nothing may read or change meanwhile: every path that would (the write-back,
// a copy, a paste, closing the window) first stops the searches of the document's windows, and
// waits until their threads have let go of it. The thread checks the search's cancel flag as it
// goes, so the wait is short.
#include "app/velquindoc.h"
#include "model/xmlparser.h"
#include "model/xpathsearch.h"
#include "platform/core/clipboard.h"
#include "platform/core/longwork.h"
#include "platform/core/messagebox.h"
#include "view/itemxpath.h"
#include "view/velquinview.h"
#include "view/viewcommands.h"
#include "view/xmlitemrole.h"

#include <condition_variable>
#include <mutex>

// What the view and the search's thread share. The thread sets bStarted before it reads the
// model and bEnded once it no longer does; a search cancelled before its thread started never
// reads it.
struct TXPathSearchJob {
    std::atomic<bool> cancelled{false};
    TXPathQuery query;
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
        outcome = EvaluateXPath(parser, query, cancelled);
        const std::lock_guard lock(mutex);
        bEnded = true;
        ended.notify_all();
    }

    // Sets the cancel flag and waits until the thread no longer reads the model.
    void Stop() {
        std::unique_lock lock(mutex);
        cancelled = true;
        ended.wait(lock, [this] { return bEnded || !bStarted; });
    }
};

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

void CTVelquinView::StartXPathSearch(const TFindRequest& request) {
    StopXPathSearch();
    TXMLParser* pParser = GetParser();
    if (!pParser || !pParser->IsLoaded() || !BringModelInLine()) {
        return;
    }
    auto pJob = std::make_shared<TXPathSearchJob>();
    // The tree's items: about the count of the document's elements and attributes, three items
    // standing for each element.
    pJob->query = {request.text, request.defaultPrefix, m_wndTree.GetCount()};
    pJob->pView = this;
    m_pXPathJob = pJob;
    m_xpathRequest = request;
    m_xpathResults.Clear();
    AfxGetFindBar().ShowResults(this, nullptr, {});
    ShowStatus(u"Searching ...");
    AfxGetFindBar().SetSearchBusy(this, true);
    // The job owns what the thread uses; the parser lives while the view waits for the job.
    GetLongWorkService().RunOffThread([pJob, pParser] { pJob->Run(*pParser); },
                                      [pJob] {
                                          if (pJob->pView) {
                                              pJob->pView->OnXPathSearchEnded(*pJob);
                                          }
                                      });
}

void CTVelquinView::StopXPathSearch() {
    if (!m_pXPathJob) {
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
    }
}

void CTVelquinView::StopXPathSearchesOfDocument() {
    if (const CDocument* pDoc = CView::GetDocument()) {
        for (CView* pView : pDoc->GetViews()) {
            if (auto* pXmlView = dynamic_cast<CTVelquinView*>(pView)) {
                pXmlView->StopXPathSearch();
            }
        }
    } else {
        StopXPathSearch();
    }
}

void CTVelquinView::OnFindBarCancel() { StopXPathSearch(); }

void CTVelquinView::OnXPathSearchEnded(TXPathSearchJob& job) {
    m_pXPathJob.reset();
    job.pView = nullptr;
    AfxGetFindBar().SetSearchBusy(this, false);
    const TXPathOutcome& outcome = job.outcome;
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
