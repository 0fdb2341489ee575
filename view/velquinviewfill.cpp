// CTVelquinView: opening and filling. The document loads its file off the interface thread; once
// it has the model, each view fills its tree in slices of a few milliseconds between events, so
// the window keeps answering. While the document opens or saves and while a tree fills or is
// written back (view/velquinviewwriteback.cpp) the view is busy; a write-back and a save cannot
// be cancelled.
#include "base/numbertext.h"
#include "model/xmlparser.h"
#include "platform/core/cmdids.h"
#include "platform/core/findbar.h"
#include "platform/core/longwork.h"
#include "platform/docview/frame.h"
#include "view/nodeicons.h"
#include "view/treefillwalk.h"
#include "view/treewriteback.h"
#include "view/validationjob.h"
#include "view/velquinview.h"
#include "view/workslice.h"
#include "view/xmldocument.h"

#include <algorithm>

namespace {

// Commands that reach the document through the main frame rather than through the view.
bool IsFrameCommandOnDocument(UINT nID) { return nID == ID_WINDOW_NEW; }

}  // namespace

bool CTVelquinView::IsBusy() const {
    const CXMLDocument* pDoc = GetDocument();
    return m_pFill || m_pWriteBack || (pDoc && (pDoc->IsOpening() || pDoc->IsSaving() || pDoc->IsModelAway()));
}

ViewBusyState CTVelquinView::GetBusyState() const {
    const CXMLDocument* pDoc = GetDocument();
    if (pDoc && pDoc->IsOpening()) {
        return {true, u"Reading " + pDoc->GetTitle(), pDoc->GetOpenPercent(), true};
    }
    if (const CTVelquinView* pWriting = WritingViewOf(pDoc)) {
        return {true, u"Writing the tree of " + pDoc->GetTitle(),
                pWriting->m_pWriteBack->Percent(static_cast<std::size_t>(pDoc->GetElementCount())), false};
    }
    if (pDoc && pDoc->IsSaving()) {
        return {true, u"Saving " + pDoc->GetTitle(), pDoc->GetSavePercent(), false};
    }
    if (m_pFill) {
        const std::uint64_t nTotal = pDoc ? pDoc->GetElementCount() : 0;
        return {true, u"Filling the tree of " + (pDoc ? pDoc->GetTitle() : std::u16string()),
                PercentOf(m_pFill->ElementsFilled(), nTotal), !m_shapeToRestore};
    }
    if (m_pValidation && m_pValidation->bShown) {
        const TLoadProgress& progress = m_pValidation->progress;
        return {true, u"Validating " + (pDoc ? pDoc->GetTitle() : std::u16string()),
                PercentOf(progress.BytesRead(), progress.TotalBytes()), true};
    }
    return {};
}

void CTVelquinView::CancelBusyWork() {
    CXMLDocument* pDoc = GetDocument();
    // A check runs beside the document, which stays as it is.
    if (m_pValidation && !IsBusy()) {
        AbandonValidation();
        ShowStatus(u"Validation cancelled");
        return;
    }
    if (!pDoc || !GetBusyState().bCancellable || !IsBusy()) {
        return;
    }
    if (pDoc->IsOpening()) {
        pDoc->CancelOpen();
        return;
    }
    m_pFill.reset();
    // A further window on a document that is open goes alone; a document whose first window is
    // still filling goes with all its windows (none of them holds an edit yet).
    const bool bOtherFilledWindow = std::any_of(pDoc->GetTreeViews().begin(), pDoc->GetTreeViews().end(),
                                                [this](const CTVelquinView* p) { return p != this && !p->IsBusy(); });
    if (!bOtherFilledWindow) {
        pDoc->OnCloseDocument();
    } else if (CFrameWnd* pFrame = GetParentFrame()) {
        pFrame->SendMessage(WM_CLOSE);
    }
}

void CTVelquinView::StartFill(TXMLParser& parser) {
    // The fill reads the model here while a search of another window would read it on its thread.
    StopXPathSearchesOfDocument();
    auto pFill = std::make_shared<TTreeFillWalk>(parser, m_wndTree, m_bindings);
    pFill->SetAllNodes(m_bAllNodes);
    // Every kind of node shows its icon; elements and attributes alone show none.
    m_wndTree.SetImageList(m_bAllNodes ? &NodeIcons() : nullptr, TVSIL_NORMAL);
    if (!pFill->Start()) {
        return;
    }
    ShowOpenedNote();
    if (const CXMLDocument* pDoc = GetDocument()) {
        m_bindings.Reserve(m_bindings.GetCount() + static_cast<std::size_t>(pDoc->GetElementCount()));
    }
    m_pFill = pFill;
    // One repaint for the whole fill instead of one per item.
    m_wndTree.SetRedraw(FALSE);
    std::weak_ptr<TTreeFillWalk> pWeakFill = pFill;
    // The view ends its fill when it goes, so a slice that finds the fill gone stops.
    GetLongWorkService().RunInSlices([this, pWeakFill] { return !pWeakFill.expired() && FillSlice(); });
}

bool CTVelquinView::FillSlice() {
    const std::shared_ptr<TTreeFillWalk> pFill = m_pFill;
    if (!pFill) {
        return false;
    }
    // The fill reads the model: it waits while a save has it.
    if (const CXMLDocument* pDoc = GetDocument(); pDoc && pDoc->IsModelAway()) {
        return true;
    }
    if (pFill->StepFor(kWorkSlice)) {
        return true;
    }
    m_pFill.reset();
    if (m_shapeToRestore) {
        RestoreTreeShape(m_wndTree, *m_shapeToRestore);
        m_shapeToRestore.reset();
    }
    m_wndTree.SetRedraw(TRUE);
    // The keys act from the document element until the user moves on.
    if (!m_wndTree.GetSelectedItem() && m_wndTree.GetRootItem()) {
        m_wndTree.SelectItem(m_wndTree.GetRootItem());
    }
    // The filled tree is what the model holds.
    NoteModelInLine();
    ValidateOnOpen();
    ReadGrammar();
    return false;
}

void CTVelquinView::RefillFromDocument() {
    // The model has changed, or another one stands in its place.
    ForgetXPathCopiesOfDocument();
    TXMLParser* pParser = GetParser();
    if (!pParser || !pParser->IsLoaded()) {
        return;
    }
    // A window filled anew keeps what it showed; its fill cannot be cancelled, which would leave
    // it without a tree.
    if (!m_shapeToRestore) {
        m_shapeToRestore = CaptureTreeShape(m_wndTree);
    }
    m_pFill.reset();
    m_wndTree.EndEditLabelNow(TRUE);
    // The XPath results name the items that go now.
    AfxGetFindBar().ShowResults(this, nullptr, {});
    m_xpathResults.Clear();
    m_wndTree.ClearForRefill();
    m_modelInLineAt.reset();
    m_vecUndoneSaves.clear();
    StartFill(*pParser);
}

BOOL CTVelquinView::OnCmdMsgWhileBusy(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
    if (nCode != CN_COMMAND && nCode != CN_UPDATE_COMMAND_UI) {
        return FALSE;
    }
    // What the view or its document would handle, and New Window, wait for the document.
    AFX_CMDHANDLERINFO probe;
    const bool bOnDocument = IsFrameCommandOnDocument(nID) || CView::OnCmdMsg(nID, CN_COMMAND, nullptr, &probe);
    if (!bOnDocument) {
        return FALSE;
    }
    if (nCode == CN_UPDATE_COMMAND_UI && pExtra) {
        static_cast<CCmdUI*>(pExtra)->Enable(FALSE);
    } else if (nCode == CN_COMMAND && pHandlerInfo) {
        return FALSE;  // a probe: the handler stays the one it is
    }
    return TRUE;
}
