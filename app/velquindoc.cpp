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
        AfxMessageBox(u"Sorry, unable to open file" + FailureDetail(*m_pParser, path), MB_OK);
        return FALSE;
    }
    return TRUE;
}

std::u16string CTVelquinDoc::OpenedNote() const {
    const XMLCh* skipped = m_pParser ? m_pParser->GetSkippedResources() : nullptr;
    return skipped && *skipped ? u"Opened without " + std::u16string(skipped) : std::u16string();
}

BOOL CTVelquinDoc::OnSaveDocument(std::u16string_view path) {
    if (!m_pParser) {
        return FALSE;
    }
    if (m_pParser->SaveFile(std::u16string(path).c_str()) != XML_OK) {
        AfxMessageBox(u"Sorry, unable to save file" + FailureDetail(*m_pParser, path), MB_OK);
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
