// CTVelquinView: Undo and Redo of the tree's edits, and the modified flag that follows the edit
// histories of the document's views.
#include "platform/core/cmdids.h"
#include "view/velquinview.h"
#include "view/xmldocument.h"

#include <algorithm>
#include <string>

namespace {

// "&Undo" + " Rename" + "\tCtrl+Z": the entry names the step it would replay.
std::u16string HistoryEntryText(const char16_t* pszCommand, const char16_t* pszStep, const char16_t* pszShortcut) {
    std::u16string text(pszCommand);
    if (pszStep) {
        text += u' ';
        text += pszStep;
    }
    text += pszShortcut;
    return text;
}

// The views of pView's document that show a tree (pView alone when it has no document).
template <typename Visit>
void ForEachTreeView(CTVelquinView& view, Visit visit) {
    const CXMLDocument* pDoc = view.GetDocument();
    if (!pDoc) {
        visit(view);
        return;
    }
    for (CTVelquinView* pTreeView : std::vector<CTVelquinView*>(pDoc->GetTreeViews())) {
        visit(*pTreeView);
    }
}

}  // namespace

void CTVelquinView::MapEditHistoryCommands() {
    m_commandMap.OnCommand(ID_EDIT_UNDO, [this] { OnEditUndo(); });
    m_commandMap.OnCommand(ID_EDIT_REDO, [this] { OnEditRedo(); });
    m_commandMap.OnUpdate(ID_EDIT_UNDO, [this](CCmdUI* pCmdUI) { OnUpdateEditUndo(pCmdUI); });
    m_commandMap.OnUpdate(ID_EDIT_REDO, [this](CCmdUI* pCmdUI) { OnUpdateEditRedo(pCmdUI); });
}

void CTVelquinView::OnEditUndo() { m_wndTree.Undo(); }

void CTVelquinView::OnEditRedo() { m_wndTree.Redo(); }

void CTVelquinView::OnUpdateEditUndo(CCmdUI* pCmdUI) {
    const bool bCan = m_wndTree.CanUndo();
    pCmdUI->Enable(bCan);
    pCmdUI->SetText(HistoryEntryText(u"&Undo", bCan ? m_wndTree.GetEditHistory().GetUndoName() : nullptr, u"\tCtrl+Z"));
}

void CTVelquinView::OnUpdateEditRedo(CCmdUI* pCmdUI) {
    const bool bCan = m_wndTree.CanRedo();
    pCmdUI->Enable(bCan);
    pCmdUI->SetText(HistoryEntryText(u"&Redo", bCan ? m_wndTree.GetEditHistory().GetRedoName() : nullptr, u"\tCtrl+Y"));
}

bool CTVelquinView::IsTreeClean() const { return m_wndTree.GetEditHistory().IsClean(); }

void CTVelquinView::SyncModifiedWithHistory() {
    if (CXMLDocument* pDoc = GetDocument()) {
        pDoc->UpdateModifiedFlag();
        return;
    }
    SetModified(IsTreeClean() ? FALSE : TRUE);
}

void CTVelquinView::MarkSavedInHistories(bool bTreeHadEdits) {
    m_wndTree.GetEditHistory().MarkClean();
    m_vecUndoneSaves.clear();
    // A save of a tree without edits wrote what the file held: the other windows stand where they
    // stood. Otherwise a window without edits of its own is brought up to what the file now holds;
    // one with edits keeps them (they are still its own, measured from where it was filled or
    // saved), and its save would take this one back.
    const std::u16string savedFrom = WindowName();
    ForEachTreeView(*this, [this, bTreeHadEdits, &savedFrom](CTVelquinView& view) {
        if (&view == this || !bTreeHadEdits) return;
        if (view.IsTreeClean()) {
            view.RefillFromDocument();
            return;
        }
        if (std::find(view.m_vecUndoneSaves.begin(), view.m_vecUndoneSaves.end(), savedFrom) ==
            view.m_vecUndoneSaves.end()) {
            view.m_vecUndoneSaves.push_back(savedFrom);
        }
    });
    SyncModifiedWithHistory();
}
