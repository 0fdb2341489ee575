#include "app/velquindoc.h"

#include "base/numbertext.h"

#include "base/filename.h"

#include "app/loadfailuretext.h"
#include "app/velquin.h"
#include "app/webpage.h"
#include "model/loadprogress.h"
#include "model/saveprogress.h"
#include "model/xmlparser.h"
#include "model/xmlparserfactory.h"
#include "platform/core/cmdids.h"
#include "platform/core/filewatch.h"
#include "platform/core/longwork.h"
#include "platform/core/memorytrim.h"
#include "platform/core/messagebox.h"
#include "platform/core/pathname.h"
#include "platform/docview/docmanager.h"
#include "platform/docview/frame.h"
#include "platform/docview/winapp.h"
#include "view/velquinview.h"
#include "view/viewcommands.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The document's tree views whose trees hold edits that no save has written.
std::vector<CTVelquinView*> ViewsWithUnsavedEdits(const CXMLDocument& doc) {
    std::vector<CTVelquinView*> vecViews;
    for (CTVelquinView* pTreeView : doc.GetTreeViews()) {
        if (pTreeView->HasUnsavedEdits()) {
            vecViews.push_back(pTreeView);
        }
    }
    return vecViews;
}

}  // namespace

// The load of a file on its own thread. The thread uses pParser, path and progress alone until
// the load returns; the interface thread reads progress meanwhile and may cancel it. pDoc is the
// document still waiting for the load, null once it stopped waiting.
struct CTVelquinDoc::TOpening {
    CTVelquinDoc* pDoc = nullptr;
    std::unique_ptr<TXMLParser, TParserRelease> pParser;
    std::u16string path;
    TLoadProgress progress;
    int nResult = XML_NO_DOCUMENT;
    // A reload reads into a model of its own; the document keeps its model until it succeeds.
    bool bReload = false;
    // The file as it was when the load began.
    TFileStamp stamp;
};

void CTVelquinDoc::TParserRelease::operator()(TXMLParser* pParser) const { pParser->Release(); }

TXMLParser* CTVelquinDoc::CreateDocumentParser() {
    CTVelquinApp* pApp = GetVelquinApp();
    return pApp ? pApp->CreateParser() : nullptr;
}

CTVelquinDoc::CTVelquinDoc() : m_pParser(CreateDocumentParser()) {
    m_commandMap.OnCommand(ID_FILE_RELOAD, [this] { OnFileReload(); });
    m_commandMap.OnUpdate(ID_FILE_RELOAD,
                          [this](CCmdUI* pCmdUI) { pCmdUI->Enable(!GetPathName().empty() && m_pParser != nullptr); });
}

CTVelquinDoc::~CTVelquinDoc() {
    m_pAlive->pDoc = nullptr;
    if (m_nWatchId != 0) {
        GetFileWatchService().Unwatch(m_nWatchId);
    }
    if (m_pOpening) {
        if (CTVelquinApp* pApp = GetVelquinApp(); pApp && !m_pOpening->bReload) {
            pApp->EndCommandLineOpen(m_pOpening->path, {});
        }
        m_pOpening->progress.Cancel();
        m_pOpening->pDoc = nullptr;
    }
    // The allocator keeps what a large document held; it goes back to the system off the
    // interface thread, as after a save.
    m_pParser.reset();
    GetLongWorkService().RunOffThread([] { ReturnFreeMemory(); }, [] {});
}

BOOL CTVelquinDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument() || !m_pParser) {
        return FALSE;
    }
    if (m_pParser->NewDocument() != XML_OK) {
        AfxMessageBox(u"Sorry, unable to create file", MB_OK);
        return FALSE;
    }
    return TRUE;
}

BOOL CTVelquinDoc::OnOpenDocument(std::u16string_view path) {
    if (!CDocument::OnOpenDocument(path) || !m_pParser || m_pOpening) {
        return FALSE;
    }
    m_bOpenFailed = false;
    m_bInOpenDocument = true;
    // The model goes to the load; nothing here reaches it until the load has ended.
    StartLoad(std::move(m_pParser), path, false);
    m_bInOpenDocument = false;
    return m_bOpenFailed ? FALSE : TRUE;
}

void CTVelquinDoc::StartLoad(std::unique_ptr<TXMLParser, TParserRelease> pParser, std::u16string_view path,
                             bool bReload) {
    auto pOpening = std::make_shared<TOpening>();
    pOpening->pDoc = this;
    pOpening->pParser = std::move(pParser);
    pOpening->path = path;
    pOpening->bReload = bReload;
    // A change after this moment is a change the load may not have seen.
    pOpening->stamp = ReadFileStamp(path);
    m_pOpening = pOpening;
    TOpening* pLoad = pOpening.get();  // lives until the end below has run
    GetLongWorkService().RunOffThread(
        [pLoad] { pLoad->nResult = pLoad->pParser->LoadFile(pLoad->path.c_str(), &pLoad->progress); },
        [pOpening] {
            if (pOpening->pDoc) pOpening->pDoc->OnLoadEnded(*pOpening);
        });
}

void CTVelquinDoc::OnLoadEnded(TOpening& opening) {
    opening.pDoc = nullptr;
    m_pOpening.reset();
    if (opening.bReload) {
        OnReloadEnded(opening);
        return;
    }
    m_pParser = std::move(opening.pParser);
    CTVelquinApp* pApp = GetVelquinApp();
    if (opening.nResult != XML_OK) {
        // A file of the command line is reported with the others that failed.
        const std::weak_ptr<TAlive> pAlive = m_pAlive;
        if (!pApp || !pApp->EndCommandLineOpen(opening.path, ModelFailureReason(*m_pParser))) {
            AfxMessageBox(u"Sorry, unable to open file" + FailureDetail(*m_pParser, FileNamePart(opening.path)), MB_OK);
        }
        // The box runs events; one of them may have closed and deleted this document.
        if (pAlive.expired()) {
            return;
        }
        m_bOpenFailed = true;
        if (!m_bInOpenDocument) {
            OnCloseDocument();
        }
        return;
    }
    m_nElementCount = opening.progress.Elements();
    // Text read as one byte per character is written as two.
    m_nExpectedSaveBytes = opening.progress.TotalBytes() * 2;
    NoteFileOnDisk(opening.stamp);
    if (pApp) {
        pApp->EndCommandLineOpen(opening.path, {});
        if (m_bAddToRecentWhenOpened) {
            pApp->AddToRecentFileList(GetPathName());
        }
    }
    m_bAddToRecentWhenOpened = false;
    if (!m_bInOpenDocument) {
        UpdateAllViews(nullptr);
    }
    // The watch says nothing of a change made while the file was being read.
    CheckFileOnDiskSoon();
}

void CTVelquinDoc::SetPathName(std::u16string_view path, BOOL bAddToMRU) {
    const std::u16string before = GetPathName();
    // A file still loading joins the recent-file list only once it has loaded.
    m_bAddToRecentWhenOpened = bAddToMRU && IsOpening() && !IsReloading();
    CDocument::SetPathName(path, bAddToMRU && !m_bAddToRecentWhenOpened);
    if (GetPathName() == before && m_nWatchId != 0) {
        return;
    }
    WatchFile();
    // A document that takes a new name after a save knows the file it has just written.
    if (!IsOpening()) {
        NoteFileOnDisk(ReadFileStamp(GetPathName()));
    }
}

bool CTVelquinDoc::IsReloading() const { return m_pOpening && m_pOpening->bReload; }

void CTVelquinDoc::OnReloadEnded(TOpening& opening) {
    if (opening.nResult != XML_OK) {
        // The document keeps the model and the trees it had (unless the box's events closed it).
        const std::weak_ptr<TAlive> pAlive = m_pAlive;
        AfxMessageBox(u"Sorry, unable to open file" + FailureDetail(*opening.pParser, FileName()), MB_OK);
        if (!pAlive.expired()) UpdateAllViews(nullptr);
        return;
    }
    // The old model goes once no window's fill or bindings refer to it any more.
    std::unique_ptr<TXMLParser, TParserRelease> pOldParser = std::move(m_pParser);
    m_pParser = std::move(opening.pParser);
    m_nElementCount = opening.progress.Elements();
    m_nExpectedSaveBytes = opening.progress.TotalBytes() * 2;
    NoteFileOnDisk(opening.stamp);
    for (CTVelquinView* pTreeView : std::vector<CTVelquinView*>(GetTreeViews())) {
        pTreeView->RefillFromDocument();
    }
    UpdateModifiedFlag();
}

int CTVelquinDoc::GetOpenPercent() const {
    if (!m_pOpening) {
        return 0;
    }
    return PercentOf(m_pOpening->progress.BytesRead(), m_pOpening->progress.TotalBytes());
}

void CTVelquinDoc::CancelOpen() {
    if (!m_pOpening) {
        return;
    }
    const bool bReload = m_pOpening->bReload;
    if (CTVelquinApp* pApp = GetVelquinApp(); pApp && !bReload) {
        pApp->EndCommandLineOpen(m_pOpening->path, {});
    }
    m_pOpening->progress.Cancel();
    m_pOpening->pDoc = nullptr;
    m_pOpening.reset();
    // A cancelled reload leaves the document as it was.
    if (bReload) {
        UpdateAllViews(nullptr);
        return;
    }
    OnCloseDocument();
}

std::u16string CTVelquinDoc::OpenedNote() const {
    const XMLCh* skipped = m_pParser ? m_pParser->GetSkippedResources() : nullptr;
    return skipped && *skipped ? u"Opened without " + std::u16string(skipped) : std::u16string();
}

BOOL CTVelquinDoc::OnSaveDocument(std::u16string_view path) {
    if (!m_pParser || m_pSaveProgress) {
        return FALSE;
    }
    const TSaveScope saving(*this);
    if (!ConfirmOverwriteOfChangedFile(path)) {
        return FALSE;
    }
    const int nResult = SaveOffThread(std::u16string(path));
    if (nResult != XML_OK) {
        AfxMessageBox(u"Sorry, unable to save file" + FailureDetail(*m_pParser, FullPath(path)), MB_OK);
        return FALSE;
    }
    ++m_nSaves;
    if (FullPath(path) == GetPathName()) {
        NoteFileOnDisk(ReadFileStamp(path));
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

int CTVelquinDoc::SaveOffThread(const std::u16string& path) {
    m_pSaveProgress = std::make_unique<TSaveProgress>();
    TSaveProgress& progress = *m_pSaveProgress;
    const int nResult = RunOnModelAndWait([&](TXMLParser& parser) {
        const int nSaved = parser.SaveFile(path.c_str(), &progress);
        // Off the interface thread: giving memory back takes long in a large heap.
        ReturnFreeMemory();
        return nSaved;
    });
    if (nResult == XML_OK) {
        m_nExpectedSaveBytes = progress.BytesWritten();
    }
    m_pSaveProgress.reset();
    return nResult;
}

int CTVelquinDoc::RunOnModelAndWait(const std::function<int(TXMLParser&)>& work) {
    if (!m_pParser || m_bModelAway) {
        return XML_NO_DOCUMENT;
    }
    // The model goes to the work and comes back when it has ended.
    std::unique_ptr<TXMLParser, TParserRelease> pParser = std::move(m_pParser);
    m_bModelAway = true;
    int nResult = XML_NO_DOCUMENT;
    GetLongWorkService().RunOffThreadAndWait([&] { nResult = work(*pParser); });
    m_pParser = std::move(pParser);
    m_bModelAway = false;
    return nResult;
}

int CTVelquinDoc::GetSavePercent() const {
    if (!m_pSaveProgress) {
        return 0;
    }
    // Short of the end until the save has ended: what it writes may exceed what was expected.
    const std::uint64_t nExpected = std::max<std::uint64_t>(m_nExpectedSaveBytes, 1);
    return std::min(PercentOf(m_pSaveProgress->BytesWritten(), nExpected), 99);
}

void CTVelquinDoc::Serialize(CArchive& /*ar*/) {}

BOOL CTVelquinDoc::CanCloseFrame(CFrameWnd* pFrame) {
    const std::vector<CFrameWnd*> vecFrames = GetFrames();
    const bool bOtherWindows =
        std::any_of(vecFrames.begin(), vecFrames.end(), [pFrame](const CFrameWnd* p) { return p != pFrame; });
    if (!bOtherWindows) {
        return CDocument::CanCloseFrame(pFrame);
    }
    CTVelquinView* pView = TreeViewIn(pFrame);
    if (!pView || !pView->HasUnsavedEdits()) {
        return TRUE;
    }
    switch (AskToSaveChanges()) {
        case IDYES:
            return pView->SaveThisWindow() ? TRUE : FALSE;
        case IDNO:
            return TRUE;
        default:
            return FALSE;
    }
}

BOOL CTVelquinDoc::SaveFromPrompt() {
    const std::vector<CTVelquinView*> vecEdited = ViewsWithUnsavedEdits(*this);
    if (vecEdited.size() == 1) {
        return vecEdited.front()->SaveThisWindow() ? TRUE : FALSE;
    }
    return CDocument::SaveFromPrompt();
}

void CTVelquinDoc::ReportSaveFailure() const { AfxMessageBox(u"Sorry, unable to save file", MB_OK); }

bool CTVelquinDoc::AnyWindowHoldsUnsavedEdits() const { return !ViewsWithUnsavedEdits(*this).empty(); }

void CTVelquinDoc::UpdateModifiedFlag() {
    const BOOL bModified = m_bFileMissing || AnyWindowHoldsUnsavedEdits() ? TRUE : FALSE;
    if (IsModified() != bModified) {
        SetModifiedFlag(bModified);
    }
}

void CTVelquinDoc::EndSave() {
    if (--m_nSavesUnderWay == 0) {
        CloseWaitingFrames();
    }
}

void CTVelquinDoc::OpenWebPage() const { OpenProductWebPage(); }

void CTVelquinDoc::CloseWhenSaved(CFrameWnd* pFrame) {
    if (pFrame && std::find(m_vecFramesToClose.begin(), m_vecFramesToClose.end(), pFrame) == m_vecFramesToClose.end()) {
        m_vecFramesToClose.push_back(pFrame);
    }
}

void CTVelquinDoc::CloseWaitingFrames() {
    std::vector<CFrameWnd*> vecWaiting;
    vecWaiting.swap(m_vecFramesToClose);
    const std::vector<CFrameWnd*> vecOwnFrames = GetFrames();
    CWinApp* pApp = AfxGetApp();
    for (CFrameWnd* pFrame : vecWaiting) {
        const bool bOwn = std::find(vecOwnFrames.begin(), vecOwnFrames.end(), pFrame) != vecOwnFrames.end();
        const bool bMain = pApp && pApp->m_pMainWnd == pFrame && pFrame->IsWindow();
        if (bOwn || bMain) {
            pFrame->PostMessage(WM_CLOSE);
        }
    }
}

bool CTVelquinDoc::DeferCloseWhileSaving(CFrameWnd& frame) {
    CWinApp* pApp = AfxGetApp();
    std::vector<CDocument*> vecDocuments;
    if (pApp && pApp->m_pMainWnd == &frame) {
        vecDocuments = pApp->GetDocManager().GetDocuments();
    } else if (CDocument* pDoc = frame.GetActiveDocument()) {
        vecDocuments.push_back(pDoc);
    }
    for (CDocument* pDoc : vecDocuments) {
        auto* pVelquinDoc = dynamic_cast<CTVelquinDoc*>(pDoc);
        if (pVelquinDoc && pVelquinDoc->IsSaveUnderWay()) {
            pVelquinDoc->CloseWhenSaved(&frame);
            return true;
        }
    }
    return false;
}
