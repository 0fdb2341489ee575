#include "app/velquindoc.h"

#include "app/velquin.h"
#include "model/xmlparser.h"
#include "platform/core/messagebox.h"
#include "platform/docview/frame.h"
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

}  // namespace

void CTVelquinDoc::TParserRelease::operator()(TXMLParser* pParser) const { pParser->Release(); }

CTVelquinDoc::CTVelquinDoc() : m_pParser(CreateDocumentParser()) {}

CTVelquinDoc::~CTVelquinDoc() = default;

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
    if (!CDocument::OnOpenDocument(path) || !m_pParser) {
        return FALSE;
    }
    if (m_pParser->LoadFile(std::u16string(path).c_str()) != XML_OK) {
        AfxMessageBox(u"Sorry, unable to open file", MB_OK);
        return FALSE;
    }
    return TRUE;
}

BOOL CTVelquinDoc::OnSaveDocument(std::u16string_view path) {
    if (!m_pParser) {
        return FALSE;
    }
    if (m_pParser->SaveFile(std::u16string(path).c_str()) != XML_OK) {
        ReportSaveFailure();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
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
