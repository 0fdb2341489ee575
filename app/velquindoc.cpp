#include "app/velquindoc.h"

#include "app/velquin.h"
#include "model/loadprogress.h"
#include "model/saveprogress.h"
#include "model/xmlparser.h"
#include "model/xmlparserfactory.h"
#include "platform/core/longwork.h"
#include "platform/core/memorytrim.h"
#include "platform/core/messagebox.h"
#include "platform/docview/docmanager.h"
#include "platform/docview/frame.h"
#include "platform/docview/winapp.h"
#include "view/velquinview.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

TXMLParser* CreateDocumentParser() {
    CTVelquinApp* pApp = GetVelquinApp();
    return pApp ? pApp->CreateParser() : nullptr;
}

// The document's tree view in pFrame, or null.
CTVelquinView* TreeViewIn(const CDocument& doc, const CFrameWnd* pFrame) {
    for (CView* pView : doc.GetViews()) {
        auto* pTreeView = dynamic_cast<CTVelquinView*>(pView);
        if (pTreeView && pView->GetParentFrame() == pFrame) {
            return pTreeView;
        }
    }
    return nullptr;
}

// The document's tree views whose trees hold edits that no save has written.
std::vector<CTVelquinView*> ViewsWithUnsavedEdits(const CDocument& doc) {
    std::vector<CTVelquinView*> vecViews;
    for (CView* pView : doc.GetViews()) {
        auto* pTreeView = dynamic_cast<CTVelquinView*>(pView);
        if (pTreeView && pTreeView->HasUnsavedEdits()) {
            vecViews.push_back(pTreeView);
        }
    }
    return vecViews;
}

// The last part of a path, as messages name the file.
std::u16string FileNameOf(std::u16string_view path) {
    const std::size_t slash = path.find_last_of(u'/');
    return std::u16string(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
}

std::u16string Decimal(unsigned number) {
    std::u16string digits;
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + number % 10));
        number /= 10;
    } while (number != 0);
    return digits;
}

// The lines under a failure's first line: the file's name, then the model's reason, after the
// line and column of a parse error.
std::u16string FailureDetail(TXMLParser& parser, std::u16string_view path) {
    std::u16string detail = u"\n\n" + FileNameOf(path) + u"\n";
    if (parser.GetLastErrorLine() != 0) {
        detail +=
            u"line " + Decimal(parser.GetLastErrorLine()) + u", column " + Decimal(parser.GetLastErrorColumn()) + u": ";
    }
    return detail + parser.GetLastErrorText();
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
};

void CTVelquinDoc::TParserRelease::operator()(TXMLParser* pParser) const { pParser->Release(); }

CTVelquinDoc::CTVelquinDoc() : m_pParser(CreateDocumentParser()) {}

CTVelquinDoc::~CTVelquinDoc() {
    if (m_pOpening) {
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
    // The model goes to the load; nothing here reaches it until the load has ended.
    auto pOpening = std::make_shared<TOpening>();
    pOpening->pDoc = this;
    pOpening->pParser = std::move(m_pParser);
    pOpening->path = path;
    m_pOpening = pOpening;
    m_bOpenFailed = false;
    m_bInOpenDocument = true;
    TOpening* pLoad = pOpening.get();  // lives until the end below has run
    GetLongWorkService().RunOffThread(
        [pLoad] { pLoad->nResult = LoadFileWithProgress(*pLoad->pParser, pLoad->path.c_str(), pLoad->progress); },
        [pOpening] {
            if (pOpening->pDoc) pOpening->pDoc->OnLoadEnded(*pOpening);
        });
    m_bInOpenDocument = false;
    return m_bOpenFailed ? FALSE : TRUE;
}

void CTVelquinDoc::OnLoadEnded(TOpening& opening) {
    opening.pDoc = nullptr;
    m_pParser = std::move(opening.pParser);
    m_pOpening.reset();
    if (opening.nResult != XML_OK) {
        AfxMessageBox(u"Sorry, unable to open file" + FailureDetail(*m_pParser, opening.path), MB_OK);
        m_bOpenFailed = true;
        if (!m_bInOpenDocument) {
            OnCloseDocument();
        }
        return;
    }
    m_nElementCount = opening.progress.Elements();
    // Text read as one byte per character is written as two.
    m_nExpectedSaveBytes = opening.progress.TotalBytes() * 2;
    if (!m_bInOpenDocument) {
        UpdateAllViews(nullptr);
    }
}

int CTVelquinDoc::GetOpenPercent() const {
    if (!m_pOpening) {
        return 0;
    }
    const std::uint64_t nTotal = m_pOpening->progress.TotalBytes();
    const std::uint64_t nRead = std::min(m_pOpening->progress.BytesRead(), nTotal);
    return nTotal ? static_cast<int>(nRead * 100 / nTotal) : 0;
}

void CTVelquinDoc::CancelOpen() {
    if (!m_pOpening) {
        return;
    }
    m_pOpening->progress.Cancel();
    m_pOpening->pDoc = nullptr;
    m_pOpening.reset();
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
    const int nResult = SaveOffThread(std::u16string(path));
    if (nResult != XML_OK) {
        AfxMessageBox(u"Sorry, unable to save file" + FailureDetail(*m_pParser, path), MB_OK);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

int CTVelquinDoc::SaveOffThread(const std::u16string& path) {
    m_pSaveProgress = std::make_unique<TSaveProgress>();
    TSaveProgress& progress = *m_pSaveProgress;
    const int nResult = RunOnModelAndWait([&](TXMLParser& parser) {
        const int nSaved = SaveFileWithProgress(parser, path.c_str(), progress);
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
    return static_cast<int>(std::min<std::uint64_t>(m_pSaveProgress->BytesWritten() * 100 / nExpected, 99));
}

void CTVelquinDoc::Serialize(CArchive& /*ar*/) {}

BOOL CTVelquinDoc::CanCloseFrame(CFrameWnd* pFrame) {
    const std::vector<CFrameWnd*> vecFrames = GetFrames();
    const bool bOtherWindows =
        std::any_of(vecFrames.begin(), vecFrames.end(), [pFrame](const CFrameWnd* p) { return p != pFrame; });
    if (!bOtherWindows) {
        return CDocument::CanCloseFrame(pFrame);
    }
    CTVelquinView* pView = TreeViewIn(*this, pFrame);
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

CTVelquinDoc::TSaveScope::TSaveScope(CTVelquinDoc& doc) : m_doc(doc) { ++m_doc.m_nSavesUnderWay; }

CTVelquinDoc::TSaveScope::~TSaveScope() {
    if (--m_doc.m_nSavesUnderWay == 0) {
        m_doc.CloseWaitingFrames();
    }
}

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
