#include "platform/docview/document.h"

#include "base/filename.h"

#include "platform/core/cmdids.h"
#include "platform/core/messagebox.h"
#include "platform/core/pathname.h"
#include "platform/docview/archive.h"
#include "platform/docview/docmanager.h"
#include "platform/docview/doctemplate.h"
#include "platform/docview/frame.h"
#include "platform/docview/view.h"
#include "platform/docview/winapp.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

// unique_ptr skips its deleter for a null pointer, so fclose is not reached when fopen failed.
struct FileCloser {
    void operator()(std::FILE* pFile) const { std::fclose(pFile); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Opens a regular file (never a directory) in the given mode, or answers null.
FilePtr OpenFile(std::u16string_view path, const char* pszMode) {
    const std::optional<std::string> native = NativePath(path);
    if (!native) return nullptr;
    std::error_code error;
    // With an error_code the query answers false instead of throwing, so a path that cannot be
    // examined goes on to fopen, which decides.
    if (std::filesystem::is_directory(*native, error)) return nullptr;
    return FilePtr(std::fopen(native->c_str(), pszMode));
}

// True for an existing file this process may not write to.
bool IsReadOnlyFile(std::u16string_view path) {
    const std::optional<std::string> native = NativePath(path);
    std::error_code error;
    // A missing file counts as writable, so DoFileSave recreates it under the stored path instead
    // of asking for a name.
    if (!native || !std::filesystem::exists(*native, error)) return false;
    // "r+" neither creates nor truncates: it only tells whether writing would be allowed.
    return FilePtr(std::fopen(native->c_str(), "r+")) == nullptr;
}

}  // namespace

CDocument::CDocument() {
    m_commandMap.OnCommand(ID_FILE_SAVE, [this] { OnFileSave(); });
    m_commandMap.OnCommand(ID_FILE_SAVE_AS, [this] { OnFileSaveAs(); });
    m_commandMap.OnCommand(ID_FILE_CLOSE, [this] { OnFileClose(); });
}

CDocument::~CDocument() {
    // Views still attached (only when a frame outlives its document) must not reach it any more.
    for (CView* pView : m_vecViews) pView->m_pDocument = nullptr;
}

void CDocument::SetTitle(std::u16string_view title) {
    m_strTitle = title;
    UpdateFrameCounts();
}

void CDocument::SetPathName(std::u16string_view path, BOOL bAddToMRU) {
    // The full form is stored first because both the title and the recent-file entry are taken
    // from it.
    m_strPathName = FullPath(path);
    SetTitle(FileNamePart(m_strPathName));
    CWinApp* pApp = AfxGetApp();
    if (bAddToMRU && pApp) pApp->AddToRecentFileList(m_strPathName);
}

void CDocument::SetModifiedFlag(BOOL bModified) {
    // Any nonzero value becomes TRUE, so passing 2 for an already modified document compares equal
    // and refreshes no caption.
    const BOOL bNew = bModified ? TRUE : FALSE;
    if (m_bModified == bNew) return;
    m_bModified = bNew;
    // The captions of the document's windows show whether it holds unsaved changes.
    for (CFrameWnd* pFrame : GetFrames()) pFrame->OnUpdateFrameTitle(TRUE);
}

void CDocument::AddView(CView* pView) {
    if (!pView || std::find(m_vecViews.begin(), m_vecViews.end(), pView) != m_vecViews.end()) return;
    m_vecViews.push_back(pView);
    // The back pointer must be set before the recount, since captions are built from the document
    // that the active view answers.
    pView->m_pDocument = this;
    UpdateFrameCounts();
}

void CDocument::RemoveView(CView* pView) {
    const auto it = std::find(m_vecViews.begin(), m_vecViews.end(), pView);
    if (it == m_vecViews.end()) return;
    m_vecViews.erase(it);
    pView->m_pDocument = nullptr;
    // With the view gone from the list, the numbers are dealt afresh: of two frames "name:1" and
    // "name:2", the one left gets 0 and loses its suffix.
    UpdateFrameCounts();
}

std::vector<CFrameWnd*> CDocument::GetFrames() const {
    std::vector<CFrameWnd*> vecFrames;
    // Frames come out in the order of their first view, which is also the order UpdateFrameCounts
    // numbers them in. Views without a parent frame are skipped.
    for (CView* pView : m_vecViews) {
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame && std::find(vecFrames.begin(), vecFrames.end(), pFrame) == vecFrames.end())
            vecFrames.push_back(pFrame);
    }
    return vecFrames;
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
    // The loop runs over a copy because an OnUpdate that adds or removes a view would invalidate
    // iterators into m_vecViews.
    const std::vector<CView*> vecViews = m_vecViews;
    for (CView* pView : vecViews) {
        if (pView != pSender) pView->OnUpdate(pSender, lHint, pHint);
    }
}

void CDocument::UpdateFrameCounts() {
    const std::vector<CFrameWnd*> vecFrames = GetFrames();
    const bool bNumbered = vecFrames.size() > 1;
    int nWindow = 0;
    for (CFrameWnd* pFrame : vecFrames) {
        pFrame->SetWindowNumber(bNumbered ? ++nWindow : 0);
        pFrame->OnUpdateFrameTitle(TRUE);
    }
}

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName.clear();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(std::u16string_view path) {
    // The file is opened before the contents are dropped, so a failed open leaves the current
    // document intact. The path is not stored here.
    FilePtr pFile = OpenFile(path, "rb");
    if (!pFile) {
        AfxMessageBox(u"Unable to open the file \"" + std::u16string(path) + u"\".", MB_OK | MB_ICONERROR);
        return FALSE;
    }
    DeleteContents();
    CArchive archive(pFile.get(), CArchive::load);
    Serialize(archive);
    pFile.reset();
    // Cleared after loading, so changes flagged by Serialize while it fills the document do not
    // count as unsaved.
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(std::u16string_view path) {
    FilePtr pFile = OpenFile(path, "wb");
    bool bSaved = pFile != nullptr;
    if (pFile) {
        CArchive archive(pFile.get(), CArchive::store);
        Serialize(archive);
        bSaved = archive.IsGood();
        // fclose writes out buffered data, so a full disk may show only here. It stands left of
        // the && so that the file is closed even when the archive failed, and release() keeps the
        // deleter from closing it a second time.
        bSaved = std::fclose(pFile.release()) == 0 && bSaved;
    }
    if (!bSaved) {
        AfxMessageBox(u"Unable to save the file \"" + std::u16string(path) + u"\".", MB_OK | MB_ICONERROR);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument() {
    // A nested call that arrives while the frames are being destroyed ends here.
    if (m_bClosing) return;
    m_bClosing = true;
    // GetFrames answers its own vector, so the loop does not depend on m_vecViews, which may
    // shrink as frames go.
    for (CFrameWnd* pFrame : GetFrames()) pFrame->DestroyFrame();
    DeleteContents();
    if (m_pDocTemplate) {
        m_pDocTemplate->RemoveDocument(this);  // ends this document
        return;
    }
    // Reached only without a template: the object lives on and can be closed again.
    m_bClosing = false;
}

void CDocument::Serialize(CArchive& /*ar*/) {}

int CDocument::AskToSaveChanges() const {
    return AfxMessageBox(u"Save changes to " + m_strTitle + u"?", MB_YESNOCANCEL | MB_ICONQUESTION);
}

BOOL CDocument::SaveModified() {
    if (!IsModified()) return TRUE;
    switch (AskToSaveChanges()) {
        case IDYES:
            return SaveFromPrompt();
        case IDNO:
            return TRUE;
        // Cancel and any unexpected answer keep the document open.
        default:
            return FALSE;
    }
}

BOOL CDocument::SaveFromPrompt() {
    CView* pView = nullptr;
    CWinApp* pApp = AfxGetApp();
    CFrameWnd* pMain = pApp ? dynamic_cast<CFrameWnd*>(pApp->m_pMainWnd) : nullptr;
    CFrameWnd* pActiveFrame = pMain ? pMain->GetActiveFrame() : nullptr;
    if (pActiveFrame && pActiveFrame->GetActiveView() && pActiveFrame->GetActiveView()->GetDocument() == this) {
        pView = pActiveFrame->GetActiveView();
    } else if (!m_vecViews.empty()) {
        pView = m_vecViews.front();
    }
    if (!pView) return DoFileSave();
    // Forgets the answer of an earlier Save, so a value found afterwards comes from this routing.
    // If the user cancels the file dialog, OnFileSave stores FALSE and that is returned.
    m_lastCommandSave.reset();
    pView->OnCmdMsg(ID_FILE_SAVE, CN_COMMAND, nullptr, nullptr);
    // A view that handled Save itself without passing it on: the flag tells whether it saved.
    return m_lastCommandSave.value_or(IsModified() ? FALSE : TRUE);
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrame) {
    for (CFrameWnd* pOther : GetFrames()) {
        if (pOther != pFrame) return TRUE;
    }
    return SaveModified();
}

BOOL CDocument::DoSave(std::u16string_view path, BOOL bReplace) {
    std::u16string newName(path);
    if (newName.empty()) {
        // A document with a file is proposed under it, so that the dialog starts in its folder; an
        // untitled document under its title with the application's extension.
        newName = m_strPathName.empty() ? m_strTitle : m_strPathName;
        CWinApp* pApp = AfxGetApp();
        if (m_strPathName.empty() && pApp && !pApp->GetDocManager().GetDefaultExtension().empty()) {
            newName += u"." + pApp->GetDocManager().GetDefaultExtension();
        }
        if (!CDocManager::DoPromptFileName(newName, FALSE)) return FALSE;
    }
    if (!OnSaveDocument(newName)) return FALSE;
    if (bReplace) SetPathName(newName);
    return TRUE;
}

BOOL CDocument::DoFileSave() {
    if (m_strPathName.empty()) return DoSave({});
    if (IsReadOnlyFile(m_strPathName)) {
        // Say why the save dialog comes up instead of the save.
        AfxMessageBox(FileNamePart(m_strPathName) + u" is read-only: save it under another name.",
                      MB_OK | MB_ICONINFORMATION);
        return DoSave({});
    }
    return DoSave(m_strPathName);
}

// Command routing only tells whether a command was handled, so the result of the save is left here
// for SaveFromPrompt.
void CDocument::OnFileSave() { m_lastCommandSave = DoFileSave(); }

void CDocument::OnFileSaveAs() { DoSave({}); }

void CDocument::OnFileClose() {
    if (!SaveModified()) return;
    OnCloseDocument();
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return m_pDocTemplate ? m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) : FALSE;
}
