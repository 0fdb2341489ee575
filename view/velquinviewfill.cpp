// CTVelquinView: opening, filling and saving. The document loads its file off the interface
// thread; once it has the model, each view fills its tree in slices of a few milliseconds between
// events, so the window keeps answering. Before a save the view reads its tree in such slices and
// the model takes it in off the interface thread; the document's save also writes off it. While
// any of them runs the view is busy; a write-back and a save cannot be cancelled.
#include "app/velquindoc.h"
#include "model/xmlparser.h"
#include "platform/core/cmdids.h"
#include "platform/core/findbar.h"
#include "platform/core/longwork.h"
#include "platform/docview/frame.h"
#include "view/treefillwalk.h"
#include "view/treewriteback.h"
#include "view/validationjob.h"
#include "view/velquinview.h"

#include <algorithm>
#include <chrono>
#include <unordered_set>

namespace {

// The time one slice of the fill or of reading the tree may take: well below what a person
// notices as a stall.
constexpr auto kSlice = std::chrono::milliseconds(8);

// Commands that reach the document through the main frame rather than through the view.
bool IsFrameCommandOnDocument(UINT nID) { return nID == ID_WINDOW_NEW; }

int PercentOf(std::uint64_t nPart, std::uint64_t nWhole) {
    return nWhole ? static_cast<int>(std::min<std::uint64_t>(nPart, nWhole) * 100 / nWhole) : 0;
}

}  // namespace

bool CTVelquinView::IsBusy() const {
    const CTVelquinDoc* pDoc = GetDocument();
    return m_pFill || m_pWriteBack || (pDoc && (pDoc->IsOpening() || pDoc->IsSaving() || pDoc->IsModelAway()));
}

ViewBusyState CTVelquinView::GetBusyState() const {
    const CTVelquinDoc* pDoc = GetDocument();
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
    CTVelquinDoc* pDoc = GetDocument();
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
    const bool bOtherFilledWindow = std::any_of(pDoc->GetViews().begin(), pDoc->GetViews().end(), [this](CView* p) {
        auto* pView = dynamic_cast<CTVelquinView*>(p);
        return pView && pView != this && !pView->IsBusy();
    });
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
    if (!pFill->Start()) {
        return;
    }
    ShowOpenedNote();
    if (const CTVelquinDoc* pDoc = GetDocument()) {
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
    if (const CTVelquinDoc* pDoc = GetDocument(); pDoc && pDoc->IsModelAway()) {
        return true;
    }
    if (pFill->StepFor(kSlice)) {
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

bool CTVelquinView::WriteTreeToDocument() { return WriteTreeToDocument(std::vector<HTREEITEM>()); }

bool CTVelquinView::WriteTreeToDocument(const std::vector<HTREEITEM>& kept, bool bQuiet) {
    ForgetXPathCopiesOfDocument();
    CTVelquinDoc* pDoc = GetDocument();
    TXMLParser* pParser = GetParser();
    if (!pDoc || !pParser || !pParser->IsLoaded()) {
        return true;
    }
    TTreeWriteBack writeBack(m_wndTree, m_bindings);
    writeBack.SetQuiet(bQuiet);
    writeBack.SetAllNodes(m_bAllNodes);
    if (!kept.empty()) {
        writeBack.KeepOnly(std::unordered_set<HTREEITEM>(kept.begin(), kept.end()), *pParser);
    } else if (m_modelInLineAt) {
        // Only what the edits since then reached needs reading, when every one of them is known.
        if (std::optional<TTreeNarrowing> narrowing = m_touches.Narrowing(*m_modelInLineAt)) {
            writeBack.NarrowTo(std::move(*narrowing));
        }
    }
    m_pWriteBack = &writeBack;
    // A further window still filling reads the model as it goes: the model changes once it is full.
    GetLongWorkService().RunInSlicesAndWait(
        [this, &writeBack] { return IsAnotherWindowFilling() || writeBack.ReadFor(kSlice); });
    // The values the other windows' labels show cut are the model's now: they keep them before it
    // changes.
    for (CView* pView : pDoc->GetViews()) {
        if (auto* pOther = dynamic_cast<CTVelquinView*>(pView); pOther && pOther != this) {
            pOther->m_bindings.LongValues().KeepAll();
        }
    }
    const int nResult =
        pDoc->RunOnModelAndWait([&writeBack](TXMLParser& parser) { return writeBack.WriteInto(parser); });
    m_pWriteBack = nullptr;
    if (!writeBack.Finish(nResult)) {
        // A refusal leaves the model as it was; any other failure may leave it partly changed.
        if (nResult != XML_INVALID_NAME) {
            m_touches.Abandon();
        }
        return false;
    }
    // The model now holds this tree, and no longer the other windows' trees. The elements a cut
    // took out are kept: a paste checks that they still write the cut's text.
    for (CView* pView : pDoc->GetViews()) {
        if (auto* pOther = dynamic_cast<CTVelquinView*>(pView)) {
            pOther->m_modelInLineAt.reset();
            pOther->m_bindings.NoteCutWrittenOut();
        }
    }
    // A write-back that left names out holds the tree only in part: the next one writes it all.
    if (writeBack.PartlyWritten()) {
        m_modelInLineAt.reset();
    } else {
        NoteModelInLine();
    }
    return true;
}

bool CTVelquinView::WritesBackOnlyEdited() const {
    return m_modelInLineAt && m_touches.Narrowing(*m_modelInLineAt).has_value();
}

void CTVelquinView::NoteModelInLine() {
    m_modelInLineAt = m_wndTree.GetContentVersion();
    m_touches.StartAt(*m_modelInLineAt);
}

bool CTVelquinView::IsAnotherWindowFilling() const {
    const CDocument* pDoc = CView::GetDocument();
    if (!pDoc) {
        return false;
    }
    return std::any_of(pDoc->GetViews().begin(), pDoc->GetViews().end(), [this](CView* pView) {
        const auto* pTreeView = dynamic_cast<const CTVelquinView*>(pView);
        return pTreeView && pTreeView != this && pTreeView->m_pFill;
    });
}

const CTVelquinView* CTVelquinView::WritingViewOf(const CDocument* pDoc) {
    if (!pDoc) {
        return nullptr;
    }
    for (CView* pView : pDoc->GetViews()) {
        const auto* pTreeView = dynamic_cast<const CTVelquinView*>(pView);
        if (pTreeView && pTreeView->m_pWriteBack) {
            return pTreeView;
        }
    }
    return nullptr;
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
