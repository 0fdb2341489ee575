// CTVelquinView: View > All Nodes, the setting that shows comments, processing instructions,
// CDATA sections and text as items of their own, and Edit > Insert Comment, Processing
// Instruction, CDATA and Text. The setting is remembered and followed by every window: a window
// switched over writes its tree back into the model first, then fills anew in the other form,
// so no edit is lost and the file does not change.
#include "model/xmlparser.h"
#include "platform/core/settings.h"
#include "platform/docview/docmanager.h"
#include "platform/docview/document.h"
#include "platform/docview/winapp.h"
#include "view/velquinview.h"
#include "view/viewcommands.h"

namespace {

constexpr char16_t kViewSection[] = u"View";
constexpr char16_t kAllNodesEntry[] = u"AllNodes";

bool AllNodesSetting() { return GetSettingsStore().GetProfileInt(kViewSection, kAllNodesEntry, 0) != 0; }

// Every window of every open document.
template <typename Visit>
void ForEveryTreeView(Visit visit) {
    CWinApp* pApp = AfxGetApp();
    if (!pApp) {
        return;
    }
    for (CDocument* pDoc : pApp->GetDocManager().GetDocuments()) {
        for (CView* pView : pDoc->GetViews()) {
            if (auto* pTreeView = dynamic_cast<CTVelquinView*>(pView)) visit(*pTreeView);
        }
    }
}

}  // namespace

void CTVelquinView::MapAllNodesCommands() {
    m_bAllNodes = AllNodesSetting();
    m_commandMap.OnCommand(ID_VIEW_ALL_NODES, [this] {
        GetSettingsStore().WriteProfileInt(kViewSection, kAllNodesEntry, m_bAllNodes ? 0 : 1);
        ForEveryTreeView([](CTVelquinView& view) { view.ApplyAllNodesSetting(); });
    });
    m_commandMap.OnUpdate(ID_VIEW_ALL_NODES, [this](CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bAllNodes ? 1 : 0); });
    const std::pair<UINT, EShownNodeKind> inserts[] = {
        {ID_EDIT_INSERT_COMMENT, EShownNodeKind::Comment},
        {ID_EDIT_INSERT_INSTRUCTION, EShownNodeKind::ProcessingInstruction},
        {ID_EDIT_INSERT_CDATA, EShownNodeKind::CData},
        {ID_EDIT_INSERT_TEXT, EShownNodeKind::Text},
    };
    for (const auto& [nID, kind] : inserts) {
        m_commandMap.OnCommand(nID, [this, kind = kind] { InsertNodeItem(kind); });
        m_commandMap.OnUpdate(nID, [this, kind = kind](CCmdUI* pCmdUI) {
            HTREEITEM hParent = nullptr;
            HTREEITEM hAfter = nullptr;
            pCmdUI->Enable(m_wndTree.NodeItemPlace(kind, hParent, hAfter));
        });
    }
}

void CTVelquinView::InsertNodeItem(EShownNodeKind kind) {
    m_wndTree.SetFocus();
    m_wndTree.InsertNewNodeItem(kind);
}

bool CTVelquinView::ApplyAllNodesSetting(bool bQuiet) {
    const bool bAllNodes = AllNodesSetting();
    if (bAllNodes == m_bAllNodes) {
        return true;
    }
    TXMLParser* pParser = GetParser();
    if (!pParser || !pParser->IsLoaded() || !m_wndTree.GetRootItem()) {
        // Nothing filled yet: the fill to come shows the tree in the new form.
        m_bAllNodes = bAllNodes;
        return true;
    }
    if (m_pFill) {
        // A tree still filling holds no edit yet: its fill starts again in the new form.
        m_bAllNodes = bAllNodes;
        RefillFromDocument();
        return true;
    }
    if (IsBusy()) {
        // A write-back or a save has the model: the window follows once it comes to the front.
        return false;
    }
    m_wndTree.EndEditLabelNow(FALSE);
    // A window without edits of its own has nothing to give the model (and would take back
    // another window's edits there).
    const bool bHadEdits = HasUnsavedEdits();
    if (bHadEdits && !BringModelInLine(bQuiet)) {
        return false;
    }
    m_bAllNodes = bAllNodes;
    RefillFromDocument();
    if (bHadEdits) {
        // The edits are the model's now, still unsaved.
        m_wndTree.GetEditHistory().ForgetClean();
        SyncModifiedWithHistory();
    }
    return true;
}
