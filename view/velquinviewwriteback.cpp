// CTVelquinView: the write-back. Before a save, and before work that reads the model as the tree
// stands (copy, validation, XPath), the view brings the model in line with its tree: it reads the
// tree in slices of a few milliseconds between events (view/treewriteback.h), and the model takes
// it in off the interface thread. Meanwhile this view and the document's other views are busy.
#include "model/xmlparser.h"
#include "platform/core/longwork.h"
#include "view/treewriteback.h"
#include "view/velquinview.h"
#include "view/workslice.h"
#include "view/xmldocument.h"

#include <algorithm>
#include <unordered_set>

bool CTVelquinView::BringModelInLine(bool bQuiet) {
    // A search reads the model on its thread: no other reading or writing meanwhile.
    StopXPathSearchesOfDocument();
    return m_modelInLineAt == m_wndTree.GetContentVersion() || WriteTreeToDocument(std::vector<HTREEITEM>(), bQuiet);
}

bool CTVelquinView::BringModelInLineFor(const std::vector<HTREEITEM>& kept) {
    StopXPathSearchesOfDocument();
    return m_modelInLineAt == m_wndTree.GetContentVersion() || WriteTreeToDocument(kept);
}

bool CTVelquinView::WriteTreeToDocument() { return WriteTreeToDocument(std::vector<HTREEITEM>()); }

bool CTVelquinView::WriteTreeToDocument(const std::vector<HTREEITEM>& kept, bool bQuiet) {
    ForgetXPathCopiesOfDocument();
    CXMLDocument* pDoc = GetDocument();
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
        [this, &writeBack] { return IsAnotherWindowFilling() || writeBack.ReadFor(kWorkSlice); });
    // The values the other windows' labels show cut are the model's now: they keep them before it
    // changes.
    for (CTVelquinView* pOther : pDoc->GetTreeViews()) {
        if (pOther != this) {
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
    for (CTVelquinView* pOther : pDoc->GetTreeViews()) {
        pOther->m_modelInLineAt.reset();
        pOther->m_bindings.NoteCutWrittenOut();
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
    const CXMLDocument* pDoc = GetDocument();
    if (!pDoc) {
        return false;
    }
    return std::any_of(pDoc->GetTreeViews().begin(), pDoc->GetTreeViews().end(),
                       [this](const CTVelquinView* pTreeView) { return pTreeView != this && pTreeView->m_pFill; });
}

const CTVelquinView* CTVelquinView::WritingViewOf(const CXMLDocument* pDoc) {
    if (!pDoc) {
        return nullptr;
    }
    for (const CTVelquinView* pTreeView : pDoc->GetTreeViews()) {
        if (pTreeView->m_pWriteBack) {
            return pTreeView;
        }
    }
    return nullptr;
}
