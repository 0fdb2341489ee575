#include "view/velquinview.h"

#include "model/xmlparser.h"
#include "platform/core/cmdids.h"
#include "platform/core/findbar.h"
#include "platform/core/messagebox.h"
#include "platform/docview/frame.h"
#include "view/treeprintout.h"
#include "view/xmldocument.h"

namespace {

constexpr int kViewWidth = 500;
constexpr int kViewHeight = 400;
constexpr COLORREF kBackgroundColour = 0xFFFFFF;
// COLORREF holds blue in its high byte: 0xF03C50 is red 0x50, green 0x3C, blue 0xF0.
constexpr COLORREF kTextColour = 0xF03C50;
constexpr COLORREF kLineColour = 0x6464C8;
constexpr int kRowHeight = 16;

// Lets only a real execution through. Menu state updates come with another nCode, and in MFC
// routing a non-null pHandlerInfo only looks for a handler; neither may start a write-back.
bool IsSaveExecution(UINT nID, int nCode, const void* pExtra, const void* pHandlerInfo) {
    return nCode == CN_COMMAND && !pExtra && !pHandlerInfo && (nID == ID_FILE_SAVE || nID == ID_FILE_SAVE_AS);
}

}  // namespace

CTVelquinView::CTVelquinView() {
    m_wndTree.SetOwner(this);
    m_wndTree.GetEditHistory().SetObserver(&m_touches);
    MapPrintAndWebPageCommands();
    MapEditHistoryCommands();
    MapClipboardCommands();
    MapFindCommands();
    MapValidationCommands();
    MapGrammarCommands();
    MapExpandCommands();
    MapXPathCommands();
    MapReplaceCommands();
    MapAllNodesCommands();
}

CTVelquinView::~CTVelquinView() {
    AbandonXPathSearch();
    LetGoOfXPathCopy();
    AfxGetFindBar().ShowResults(this, nullptr, {});
    AbandonValidation();
    AbandonGrammarRead();
    AfxGetProblemsPane().ClearProblems(this);
    if (m_bFindBarOpen) {
        AfxGetFindBar().CloseFindBar(this);
    }
    m_wndTree.SetOwner(nullptr);
    m_wndTree.GetEditHistory().SetObserver(nullptr);
    if (CXMLDocument* pDoc = GetDocument()) {
        pDoc->RemoveTreeView(*this);
    }
}

CXMLDocument* CTVelquinView::GetDocument() const { return dynamic_cast<CXMLDocument*>(CView::GetDocument()); }

TXMLParser* CTVelquinView::GetParser() const {
    const CXMLDocument* pDoc = GetDocument();
    return pDoc ? pDoc->GetParser() : nullptr;
}

void CTVelquinView::OnInitialUpdate() {
    CView::OnInitialUpdate();
    ShowOpenedNote();
}

void CTVelquinView::ShowOpenedNote() {
    const CXMLDocument* pDoc = GetDocument();
    CFrameWnd* pFrame = GetParentFrame();
    if (!pDoc || !pFrame || pFrame->GetTopLevelFrame()->GetActiveFrame() != pFrame) {
        return;
    }
    // Without a note the idle message stands, so that no note of a document opened before seems
    // to be this one's.
    if (const std::u16string note = pDoc->OpenedNote(); !note.empty()) {
        pFrame->SetMessageText(note);
    } else {
        pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    }
}

void CTVelquinView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
    CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    if (bActivate) {
        // A window that was busy when View > All Nodes changed follows it now.
        ApplyAllNodesSetting(true);
        ShowOpenedNote();
        ShowProblemsInPane();
        // The last check's result stands over the open's note.
        if (m_problems.HasResult()) {
            ShowStatus(m_problems.StatusText());
        }
        // Another program may have changed the file while the window was behind.
        if (CXMLDocument* pDoc = GetDocument()) {
            pDoc->CheckFileOnDiskSoon();
        }
    }
}

BOOL CTVelquinView::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
    // Must come before the save check: a save during the fill would write a half-filled tree into
    // the model.
    if (IsBusy() && OnCmdMsgWhileBusy(nID, nCode, pExtra, pHandlerInfo)) {
        return TRUE;
    }
    if (IsSaveExecution(nID, nCode, pExtra, pHandlerInfo)) {
        return SaveTreeAndDocument(nID, nCode, pExtra, pHandlerInfo);
    }
    return CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CTVelquinView::SaveTreeAndDocument(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
    CXMLDocument* pDoc = GetDocument();
    if (!ConfirmUndoingOtherSaves() || !ConfirmSaveWithoutOtherWindows()) {
        return TRUE;
    }
    // Until the save has ended, this window and its document stay (closes wait for it).
    std::optional<CXMLDocument::TSaveScope> saving;
    if (pDoc) {
        saving.emplace(*pDoc);
    }
    // A tree the model already holds is not read again: a save without edits copies the file.
    if (!BringModelInLine()) {
        if (pDoc) {
            pDoc->ReportSaveFailure();
        }
        return TRUE;
    }
    const std::uint64_t nSavesBefore = pDoc ? pDoc->GetSaveCount() : 0;
    const bool bHadEdits = HasUnsavedEdits();
    const TGrammarChoice choice = GetGrammarChoice();
    const BOOL bHandled = CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    KeepGrammarChoice(choice);
    // This window's tree is what the file now holds (a failed or cancelled save leaves everything
    // as it was); the other windows' edits are still unsaved, and the document stays modified
    // while any window holds some.
    if (pDoc && pDoc->GetSaveCount() != nSavesBefore) {
        MarkSavedInHistories(bHadEdits);
    }
    // The write-back let the copy for XPath searches go; the save no longer reads the model.
    RemakeXPathCopyWhenWanted();
    return bHandled;
}

// Judges by the edits left, because OnCmdMsg answers TRUE for a cancelled or failed save too.
bool CTVelquinView::SaveThisWindow() {
    OnCmdMsg(ID_FILE_SAVE, CN_COMMAND, nullptr, nullptr);
    return !HasUnsavedEdits();
}

std::u16string CTVelquinView::WindowName() const {
    const CFrameWnd* pFrame = GetParentFrame();
    return pFrame ? pFrame->GetDocumentWindowName() : std::u16string();
}

bool CTVelquinView::ConfirmUndoingOtherSaves() const {
    if (m_vecUndoneSaves.empty()) {
        return true;
    }
    std::u16string names;
    for (const std::u16string& name : m_vecUndoneSaves) {
        names += (names.empty() ? u"" : u", ") + name;
    }
    return AfxMessageBox(
               u"Saving this window undoes the changes saved from " + names + u" since this window was opened.",
               MB_OKCANCEL | MB_ICONWARNING) == IDOK;
}

std::vector<CTVelquinView*> CTVelquinView::OtherWindowsWithUnsavedEdits() const {
    std::vector<CTVelquinView*> vecViews;
    if (const CXMLDocument* pDoc = GetDocument()) {
        for (CTVelquinView* pOther : pDoc->GetTreeViews()) {
            if (pOther != this && pOther->HasUnsavedEdits()) {
                vecViews.push_back(pOther);
            }
        }
    }
    return vecViews;
}

bool CTVelquinView::ConfirmSaveWithoutOtherWindows() const {
    const std::vector<CTVelquinView*> vecOthers = OtherWindowsWithUnsavedEdits();
    if (vecOthers.empty()) {
        return true;
    }
    std::u16string names;
    for (const CTVelquinView* pOther : vecOthers) {
        names += (names.empty() ? u"" : u", ") + pOther->WindowName();
    }
    return AfxMessageBox(u"Only this window's tree is saved: the changes in " + names + u" are not included.",
                         MB_OKCANCEL | MB_ICONWARNING) == IDOK;
}

BOOL CTVelquinView::PreCreateWindow(CREATESTRUCT& cs) {
    cs.cx = kViewWidth;
    cs.cy = kViewHeight;
    return CView::PreCreateWindow(cs);
}

// Colours and row height are set on each update, but the fill is started once. m_pFill guards the
// time after a fill has begun and before the tree has a root item.
void CTVelquinView::OnUpdate(CView* /*pSender*/, LPARAM /*lHint*/, CObject* /*pHint*/) {
    m_wndTree.SetBkColor(kBackgroundColour);
    m_wndTree.SetTextColor(kTextColour);
    m_wndTree.SetLineColor(kLineColour);
    m_wndTree.SetItemHeight(kRowHeight);
    TXMLParser* pParser = GetParser();
    // The tree is the working copy once filled: it is never filled a second time.
    if (!pParser || !pParser->IsLoaded() || m_wndTree.GetRootItem() || m_pFill) {
        return;
    }
    StartFill(*pParser);
}

void CTVelquinView::OnDraw(CDC* /*pDC*/) {}

void CTVelquinView::OnTreeItemCopied(HTREEITEM hSource) { m_touches.SourceCopied(hSource); }

void CTVelquinView::SetModified(BOOL bModified) {
    CDocument* pDoc = CView::GetDocument();
    // Every item of a large tree reports its removal: only a change of the flag is passed on.
    if (pDoc && pDoc->IsModified() != bModified) {
        pDoc->SetModifiedFlag(bModified);
    }
    OnTreeEdited();
}

LRESULT CTVelquinView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ERASEBKGND) {
        return OnEraseBkgnd(reinterpret_cast<CDC*>(wParam));
    }
    // The tree is what the user works in: the focus given to the view (when its window is
    // activated, after a box closes) goes on to the tree.
    if (message == WM_SETFOCUS && m_wndTree.IsWindow()) {
        m_wndTree.SetFocus();
        return 0;
    }
    return CView::WindowProc(message, wParam, lParam);
}

int CTVelquinView::OnCreate(LPCREATESTRUCT lpcs) {
    if (CView::OnCreate(lpcs) == -1) {
        return -1;
    }
    const DWORD dwStyle = (lpcs ? lpcs->style : 0) | kTreeStyle;
    m_wndTree.Create(dwStyle, CRect(0, 0, 0, 0), this, kTreeCtrlID);
    m_wndTree.EnableMultiSelect(false);
    if (CXMLDocument* pDoc = GetDocument()) {
        pDoc->AddTreeView(*this);
    }
    return 0;
}

void CTVelquinView::OnSize(UINT nType, int cx, int cy) {
    CView::OnSize(nType, cx, cy);
    // The tree has no window until OnCreate has made it, and a size message may come sooner.
    if (m_wndTree.IsWindow()) {
        m_wndTree.MoveWindow(0, 0, cx, cy, TRUE);
    }
}

// TRUE reports the background as erased, which avoids a flicker under the tree.
BOOL CTVelquinView::OnEraseBkgnd(CDC* /*pDC*/) { return TRUE; }

void CTVelquinView::OnDestroy() {
    CXMLDocument* pDoc = GetDocument();
    if (pDoc) {
        pDoc->RemoveTreeView(*this);
    }
    CView::OnDestroy();
    if (pDoc) {
        pDoc->UpdateModifiedFlag();
    }
}
