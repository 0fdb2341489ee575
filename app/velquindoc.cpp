#include "app/velquindoc.h"

#include "app/velquin.h"
#include "model/xmlparser.h"
#include "platform/core/messagebox.h"

#include <string>

namespace {

TXMLParser* CreateDocumentParser() {
    CTVelquinApp* pApp = GetVelquinApp();
    return pApp ? pApp->CreateParser() : nullptr;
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

void CTVelquinDoc::ReportSaveFailure() const { AfxMessageBox(u"Sorry, unable to save file", MB_OK); }
