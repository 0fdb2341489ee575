// CTVelquinView: Replace. Edit > Replace (ID_EDIT_REPLACE, Ctrl+H) opens the find bar with its
// replace row. Replace changes the current item when the pattern matches there (as a rename,
// one step of the edit history), then goes to the next item it would change; Replace All changes
// every item of the tree in one step ("Replace All"). A label that a rename would refuse is
// left as it was, and the status bar says why. A label cut for its long value is replaced in
// whole, and keeps its whole new value as a rename does.
#include "base/numbertext.h"
#include "model/xmlparser.h"
#include "treectrl/treeeditactions.h"
#include "view/labelreplace.h"
#include "view/longvalueaction.h"
#include "view/longvalues.h"
#include "view/treefind.h"
#include "view/velquinview.h"
#include "view/viewcommands.h"
#include "view/xmldocument.h"

#include <string>
#include <vector>

namespace {

constexpr char16_t kStepReplace[] = u"Replace";
constexpr char16_t kStepReplaceAll[] = u"Replace All";

std::u16string Labels(unsigned n) { return DecimalText(n) + (n == 1 ? u" label" : u" labels"); }

// Every item of the tree in display order, collapsed branches included.
std::vector<HTREEITEM> AllItems(const CTreeCtrl& tree) {
    std::vector<HTREEITEM> items;
    std::vector<HTREEITEM> pending;
    for (HTREEITEM h = tree.GetRootItem(); h; h = tree.GetNextSiblingItem(h)) {
        pending.push_back(h);
    }
    std::reverse(pending.begin(), pending.end());
    while (!pending.empty()) {
        const HTREEITEM hItem = pending.back();
        pending.pop_back();
        items.push_back(hItem);
        const std::size_t firstChild = pending.size();
        for (HTREEITEM h = tree.GetChildItem(hItem); h; h = tree.GetNextSiblingItem(h)) {
            pending.push_back(h);
        }
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(firstChild), pending.end());
    }
    return items;
}

}  // namespace

void CTVelquinView::MapReplaceCommands() {
    m_commandMap.OnCommand(ID_EDIT_REPLACE, [this] { OnEditReplace(); });
    m_commandMap.OnUpdate(ID_EDIT_REPLACE, [this](CCmdUI* pCmdUI) {
        pCmdUI->Enable(m_wndTree.GetRootItem() != nullptr && !m_wndTree.GetEditControl() && !m_wndTree.GetDragData());
    });
}

void CTVelquinView::OnEditReplace() {
    m_bFindBarOpen = AfxGetFindBar().ShowFindBar(this, *this, m_findRequest, true);
    if (m_bFindBarOpen) {
        ShowSelectionAlways(true);
    }
}

bool CTVelquinView::IsXML11Document() const {
    const CXMLDocument* pDoc = GetDocument();
    return pDoc && pDoc->IsXML11();
}

void CTVelquinView::TakeReplacedLabel(HTREEITEM hItem, const std::u16string& label) {
    CTreeEditHistory& history = m_wndTree.GetEditHistory();
    TLongValues& longValues = m_bindings.LongValues();
    const TLabelParts parts = SplitLabel(label);
    const bool bLong = parts.bHasValue && TLongValues::IsLong(parts.value);
    const bool bWasCut = longValues.IsCut(hItem);
    // A cut value is kept whole first: after a save the model may no longer hold it.
    std::optional<TLongValues::TEntry> before;
    if (bWasCut) {
        before = longValues.Keep(hItem);
    }
    history.Record(std::make_unique<CLabelAction>(hItem, m_wndTree.GetItemText(hItem)));
    m_wndTree.SetItemText(hItem, bLong ? TLongValues::LabelOf(parts.name, parts.value) : label);
    if (!bLong && !bWasCut) {
        return;
    }
    if (bLong) {
        longValues.SetOwnValue(hItem, std::u16string(parts.value));
    } else {
        longValues.Forget(hItem);
    }
    history.Record(std::make_unique<CLongValueAction>(longValues, hItem, std::move(before)));
}

void CTVelquinView::OnFindBarReplace(const TFindRequest& request, bool bAll) {
    m_findRequest = request;
    if (bAll) {
        ReplaceAll(request);
    } else {
        ReplaceCurrent(request);
    }
}

bool CTVelquinView::ReplaceCurrent(const TFindRequest& request) {
    m_findRequest = request;
    if (request.mode == EFindMode::XPath) {
        ShowStatus(u"Replace takes a text or a regular expression");
        return false;
    }
    const TLabelReplace replace(m_wndTree, m_bindings.LongValues(), request, IsXML11Document());
    if (!replace.IsValid()) {
        ShowStatus(u"Regular expression: " + replace.GetError());
        return false;
    }
    const HTREEITEM hCaret = m_wndTree.GetSelectedItem();
    bool bReplaced = false;
    if (const auto replacement = replace.Replace(hCaret)) {
        if (!replacement->refusal.empty()) {
            ShowStatus(u"Not replaced: " + replacement->refusal);
            return false;
        }
        const CTreeEditStepScope step(m_wndTree.GetEditHistory(), kStepReplace);
        TakeReplacedLabel(hCaret, replacement->label);
        SetModified(TRUE);
        bReplaced = true;
    }
    // On to the next item that the replace would change.
    const TTreeFind find(m_wndTree, [&replace](HTREEITEM hItem) { return replace.Replace(hItem).has_value(); });
    const TTreeFind::TResult next = find.Next(hCaret);
    if (next.hItem && next.hItem != hCaret) {
        ShowFoundItem(next.hItem);
    }
    if (bReplaced) {
        ShowStatus(next.hItem && next.hItem != hCaret ? u"Replaced 1 label" : u"Replaced 1 label; no further match");
    } else if (!next.hItem) {
        ShowStatus(u"Cannot find \"" + request.text + u"\"");
    } else {
        ShowStatus(u"");
    }
    return bReplaced;
}

unsigned CTVelquinView::ReplaceAll(const TFindRequest& request) {
    m_findRequest = request;
    if (request.mode == EFindMode::XPath) {
        ShowStatus(u"Replace takes a text or a regular expression");
        return 0;
    }
    const TLabelReplace replace(m_wndTree, m_bindings.LongValues(), request, IsXML11Document());
    if (!replace.IsValid()) {
        ShowStatus(u"Regular expression: " + replace.GetError());
        return 0;
    }
    unsigned nReplaced = 0;
    unsigned nRefused = 0;
    std::u16string firstRefusal;
    {
        const CTreeEditStepScope step(m_wndTree.GetEditHistory(), kStepReplaceAll);
        for (const HTREEITEM hItem : AllItems(m_wndTree)) {
            const auto replacement = replace.Replace(hItem);
            if (!replacement) {
                continue;
            }
            if (!replacement->refusal.empty()) {
                firstRefusal =
                    nRefused++ == 0 ? m_wndTree.GetItemText(hItem) + u": " + replacement->refusal : firstRefusal;
                continue;
            }
            TakeReplacedLabel(hItem, replacement->label);
            ++nReplaced;
        }
    }
    if (nReplaced > 0) {
        SetModified(TRUE);
    }
    std::u16string status = nReplaced == 0 && nRefused == 0 ? u"Cannot find \"" + request.text + u"\""
                                                            : u"Replaced in " + Labels(nReplaced);
    if (nRefused > 0) {
        status += u"; " + Labels(nRefused) + u" left as they were (" + firstRefusal + u")";
    }
    ShowStatus(status);
    return nReplaced;
}
