// CTVelquinView: Find. Edit > Find (ID_EDIT_FIND, Ctrl+F) opens the platform's find bar at the
// bottom of the view; its Next and Previous, and F3 (ID_EDIT_REPEAT) and Shift+F3
// (ID_EDIT_FIND_PREVIOUS) after it, find the next or previous item whose label matches
// (view/treefind.h) from the caret. A match is expanded into view, made current and scrolled to;
// passing an end of the tree and finding nothing are said in the status bar.
#include "platform/core/cmdids.h"
#include "platform/docview/frame.h"
#include "view/labelpattern.h"
#include "view/treefind.h"
#include "view/velquinview.h"
#include "view/viewcommands.h"

void CTVelquinView::MapFindCommands() {
    m_commandMap.OnCommand(ID_EDIT_FIND, [this] { OnEditFind(); });
    m_commandMap.OnCommand(ID_EDIT_REPEAT, [this] { FindAgain(true); });
    m_commandMap.OnCommand(ID_EDIT_FIND_PREVIOUS, [this] { FindAgain(false); });
    const auto enable = [this](CCmdUI* pCmdUI) { pCmdUI->Enable(m_wndTree.GetRootItem() != nullptr); };
    m_commandMap.OnUpdate(ID_EDIT_FIND, enable);
    m_commandMap.OnUpdate(ID_EDIT_REPEAT, enable);
    m_commandMap.OnUpdate(ID_EDIT_FIND_PREVIOUS, enable);
}

void CTVelquinView::OnEditFind() {
    m_bFindBarOpen = AfxGetFindBar().ShowFindBar(this, *this, m_findRequest, false);
    // The bar has the keyboard: the tree shows its selection all the same, so the match is seen.
    if (m_bFindBarOpen) {
        ShowSelectionAlways(true);
        if (m_findRequest.mode == EFindMode::XPath) {
            PrepareXPathCopy();
        }
    }
}

void CTVelquinView::ShowSelectionAlways(bool bAlways) {
    m_wndTree.ModifyStyle(bAlways ? 0 : TVS_SHOWSELALWAYS, bAlways ? TVS_SHOWSELALWAYS : 0);
    m_wndTree.Invalidate();
}

void CTVelquinView::FindAgain(bool bForward) {
    if (m_findRequest.text.empty()) {
        OnEditFind();
        return;
    }
    if (m_findRequest.mode == EFindMode::XPath) {
        OnFindBarSearch(m_findRequest, bForward);
        return;
    }
    FindItem(m_findRequest, bForward);
}

HTREEITEM CTVelquinView::FindItem(const TFindRequest& request, bool bForward) {
    m_findRequest = request;
    if (request.text.empty()) {
        return nullptr;
    }
    if (request.mode == EFindMode::RegularExpression) {
        if (const TLabelPattern pattern(request); !pattern.IsValid()) {
            ShowStatus(u"Regular expression: " + pattern.GetError());
            return nullptr;
        }
    }
    const TTreeFind find(m_wndTree, request);
    const HTREEITEM hCaret = m_wndTree.GetSelectedItem();
    const TTreeFind::TResult result = bForward ? find.Next(hCaret) : find.Previous(hCaret);
    if (!result.hItem) {
        ShowStatus(u"Cannot find \"" + request.text + u"\"");
        return nullptr;
    }
    ShowFoundItem(result.hItem);
    if (result.bWrapped) {
        ShowStatus(bForward ? u"Passed the end of the tree; continued from the top"
                            : u"Passed the top of the tree; continued from the end");
    } else {
        ShowStatus(u"");
    }
    return result.hItem;
}

void CTVelquinView::ShowFoundItem(HTREEITEM hItem) {
    // Expands the match's ancestors only; the rest of the tree stays as it was.
    m_wndTree.EnsureVisible(hItem);
    m_wndTree.SelectItem(hItem);
    m_wndTree.EnsureVisible(hItem);
}

void CTVelquinView::ShowStatus(const std::u16string& text) {
    // Nothing to say: the status bar shows its idle message ("Ready").
    if (CFrameWnd* pFrame = GetParentFrame()) {
        if (text.empty()) {
            pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
        } else {
            pFrame->SetMessageText(text);
        }
    }
    m_strStatus = text;
}

void CTVelquinView::OnFindBarSearch(const TFindRequest& request, bool bForward) {
    if (request.mode != EFindMode::XPath) {
        FindItem(request, bForward);
        return;
    }
    m_findRequest = request;
    // The same expression again walks the list its search made; another one searches anew.
    const bool bSameSearch =
        request.text == m_xpathRequest.text && request.defaultPrefix == m_xpathRequest.defaultPrefix;
    if (bSameSearch && !m_xpathResults.IsEmpty() && !IsXPathSearchRunning()) {
        if (!m_xpathResults.Step(bForward)) {
            ShowStatus(u"The item of this match is no longer in the tree");
        }
        AfxGetFindBar().RefreshResults(this);
        return;
    }
    StartXPathSearch(request);
}

void CTVelquinView::OnFindBarClosed() {
    StopXPathSearch();
    LetGoOfXPathCopy();
    // The results list goes with the bar.
    AfxGetFindBar().ShowResults(this, nullptr, {});
    m_xpathResults.Clear();
    m_bFindBarOpen = false;
    ShowSelectionAlways(false);
    m_wndTree.SetFocus();
}
