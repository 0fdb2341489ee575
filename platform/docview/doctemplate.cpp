#include "platform/docview/doctemplate.h"

#include "base/numbertext.h"
#include "platform/core/deferreddelete.h"
#include "platform/core/messagebox.h"
#include "platform/docview/document.h"
#include "platform/docview/mdichild.h"
#include "platform/docview/mdiframe.h"
#include "platform/docview/resources.h"
#include "platform/docview/view.h"
#include "platform/docview/winapp.h"

#include <algorithm>

CDocTemplate::CDocTemplate(UINT nIDResource, DocumentFactory fnNewDocument, ViewFactory fnNewView)
    : m_fnNewView(std::move(fnNewView)), m_nIDResource(nIDResource), m_fnNewDocument(std::move(fnNewDocument)) {}

CDocTemplate::~CDocTemplate() = default;

BOOL CDocTemplate::GetDocString(std::u16string& rString, DocStringIndex index) const {
    rString.clear();
    const std::u16string full = AfxGetResources().LoadString(m_nIDResource);
    std::size_t nStart = 0;
    // Each pass moves nStart just past the next newline. With the string "\nNote\nNew" and docName
    // (1), the newline at 0 puts nStart at 1, the one at 5 ends the field, and substr(1, 4) gives
    // "Note".
    for (int i = 0; i < index; ++i) {
        nStart = full.find(u'\n', nStart);
        if (nStart == std::u16string::npos) return FALSE;
        ++nStart;
    }
    const std::size_t nEnd = full.find(u'\n', nStart);
    rString = full.substr(nStart, nEnd == std::u16string::npos ? std::u16string::npos : nEnd - nStart);
    return rString.empty() ? FALSE : TRUE;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
    if (pFrame) pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

std::vector<CDocument*> CDocTemplate::GetDocuments() const {
    std::vector<CDocument*> vecDocuments;
    for (const auto& pDoc : m_vecDocuments) vecDocuments.push_back(pDoc.get());
    return vecDocuments;
}

CDocument* CDocTemplate::CreateNewDocument() {
    std::unique_ptr<CDocument> pDoc = m_fnNewDocument ? m_fnNewDocument() : nullptr;
    if (!pDoc) return nullptr;
    pDoc->m_pDocTemplate = this;
    m_vecDocuments.push_back(std::move(pDoc));
    return m_vecDocuments.back().get();
}

void CDocTemplate::RemoveDocument(CDocument* pDoc) {
    const auto it =
        std::find_if(m_vecDocuments.begin(), m_vecDocuments.end(), [pDoc](const auto& p) { return p.get() == pDoc; });
    if (it == m_vecDocuments.end()) return;
    // Ownership is taken out before the erase, so erasing drops only an empty pointer and the
    // document itself goes to the deferred deletion. It can therefore be removed while one of its
    // own methods is still running.
    std::unique_ptr<CDocument> pOwned = std::move(*it);
    m_vecDocuments.erase(it);
    DeferDelete(std::move(pOwned));
}

void CDocTemplate::SetDefaultTitle(CDocument* pDoc) {
    std::u16string name;
    if (!GetDocString(name, docName)) name = u"Untitled";
    // The count grows only after OnNewDocument succeeds, so a refused document leaves its number
    // to the next one: at count 2 the title ends in 3 until such a document is kept.
    pDoc->SetTitle(name + DecimalText(m_nUntitledCount + 1));
}

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, DocumentFactory fnNewDocument, FrameFactory fnNewFrame,
                                     ViewFactory fnNewView)
    : CDocTemplate(nIDResource, std::move(fnNewDocument), std::move(fnNewView)), m_fnNewFrame(std::move(fnNewFrame)) {}

CDocument* CMultiDocTemplate::OpenDocumentFile(std::u16string_view path, BOOL bMakeVisible) {
    CDocument* pDoc = CreateNewDocument();
    if (!pDoc) {
        AfxMessageBox(u"Unable to create a new document.", MB_OK | MB_ICONERROR);
        return nullptr;
    }
    CFrameWnd* pFrame = CreateNewFrame(pDoc, nullptr);
    if (!pFrame) {
        AfxMessageBox(u"Unable to create a window for the document.", MB_OK | MB_ICONERROR);
        pDoc->OnCloseDocument();
        return nullptr;
    }
    if (path.empty()) {
        SetDefaultTitle(pDoc);
        if (!pDoc->OnNewDocument()) {
            pDoc->OnCloseDocument();
            return nullptr;
        }
        ++m_nUntitledCount;
    } else {
        if (!pDoc->OnOpenDocument(path)) {
            pDoc->OnCloseDocument();
            return nullptr;
        }
        pDoc->SetPathName(path);
    }
    // Comes last, so that the view's first update finds the document's content already in place.
    InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
    return pDoc;
}

CFrameWnd* CMultiDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* /*pOther*/) {
    CWinApp* pApp = AfxGetApp();
    auto* pMainFrame = pApp ? dynamic_cast<CMDIFrameWnd*>(pApp->m_pMainWnd) : nullptr;
    // Child frames live inside the main window, so no document can be opened before that window
    // has been created.
    if (!pMainFrame || !pMainFrame->IsWindow() || !m_fnNewFrame) return nullptr;
    CMDIChildWnd* pFrame = pMainFrame->AddMDIChild(m_fnNewFrame());
    if (!pFrame) return nullptr;
    CCreateContext context;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewDocTemplate = this;
    context.m_newViewFactory = m_fnNewView;
    if (!pFrame->LoadFrame(GetResourceID(), WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, pMainFrame, &context)) {
        // The child was already handed to the main frame, so a failed load has to remove it there.
        pMainFrame->DestroyMDIChild(pFrame);
        return nullptr;
    }
    return pFrame;
}
