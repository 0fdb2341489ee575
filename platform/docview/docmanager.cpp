/*
 * Keeps the application's document templates and carries out the File commands through them. New
 * and Open end in the first template's OpenDocumentFile, but a path that is already open only
 * brings up its existing frame. The documents themselves belong to their templates; GetDocuments
 * gathers them into a fresh list that searching, saving and closing walk.
 */
#include "platform/docview/docmanager.h"

#include "platform/core/filedialog.h"
#include "platform/core/messagebox.h"
#include "platform/core/pathname.h"
#include "platform/docview/doctemplate.h"
#include "platform/docview/document.h"
#include "platform/docview/frame.h"
#include "platform/docview/view.h"
#include "platform/docview/winapp.h"

CDocManager::CDocManager() = default;

// Defined here, where CDocTemplate is a complete type, as destroying the unique_ptr elements
// requires.
CDocManager::~CDocManager() = default;

void CDocManager::AddDocTemplate(std::unique_ptr<CDocTemplate> pTemplate) {
    if (pTemplate) m_vecTemplates.push_back(std::move(pTemplate));
}

std::vector<CDocTemplate*> CDocManager::GetTemplates() const {
    std::vector<CDocTemplate*> vecTemplates;
    for (const auto& pTemplate : m_vecTemplates) vecTemplates.push_back(pTemplate.get());
    return vecTemplates;
}

void CDocManager::OnFileNew() {
    if (!m_vecTemplates.empty()) m_vecTemplates.front()->OpenDocumentFile({});
}

void CDocManager::OnFileOpen() {
    std::u16string path;
    if (DoPromptFileName(path, TRUE)) OpenDocumentFile(path);
}

CDocument* CDocManager::FindOpenDocument(std::u16string_view path) const {
    const std::u16string full = FullPath(path);
    for (CDocument* pDoc : GetDocuments()) {
        // Documents without a path are skipped, so an untitled one can never be taken for the file
        // asked for.
        if (!pDoc->GetPathName().empty() && pDoc->GetPathName() == full) return pDoc;
    }
    return nullptr;
}

CDocument* CDocManager::OpenDocumentFile(std::u16string_view path) {
    if (path.empty() || m_vecTemplates.empty()) return nullptr;
    if (CDocument* pOpen = FindOpenDocument(path)) {
        const std::vector<CFrameWnd*> vecFrames = pOpen->GetFrames();
        if (!vecFrames.empty()) vecFrames.front()->ActivateFrame();
        return pOpen;
    }
    return m_vecTemplates.front()->OpenDocumentFile(path);
}

BOOL CDocManager::SaveAllModified() {
    for (CDocument* pDoc : GetDocuments()) {
        // Documents before the one that refuses have already been through SaveModified, and that
        // is not undone.
        if (!pDoc->SaveModified()) return FALSE;
    }
    return TRUE;
}

void CDocManager::CloseAllDocuments() {
    // The list is a copy, so a document that leaves its template while closing does not disturb
    // the loop.
    for (CDocument* pDoc : GetDocuments()) pDoc->OnCloseDocument();
}

std::vector<CDocument*> CDocManager::GetDocuments() const {
    std::vector<CDocument*> vecDocuments;
    for (const auto& pTemplate : m_vecTemplates) {
        const std::vector<CDocument*> vecOfTemplate = pTemplate->GetDocuments();
        vecDocuments.insert(vecDocuments.end(), vecOfTemplate.begin(), vecOfTemplate.end());
    }
    return vecDocuments;
}

void CDocManager::SetFileTypes(std::u16string_view filter, std::u16string_view defaultExtension) {
    m_strFilter = filter;
    m_strDefaultExtension = defaultExtension;
}

BOOL CDocManager::DoPromptFileName(std::u16string& fileName, BOOL bOpenFileDialog) {
    const DWORD dwFlags = bOpenFileDialog ? OFN_HIDEREADONLY | OFN_FILEMUSTEXIST
                                          : OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
    CWinApp* pApp = AfxGetApp();
    const std::u16string filter = pApp ? pApp->GetDocManager().GetFilter() : u"All Files (*)|*||";
    CFileDialog dialog(bOpenFileDialog, {}, fileName, dwFlags, filter);
    // fileName is assigned only after OK, so a cancelled dialog leaves the caller's name in place.
    if (dialog.DoModal() != IDOK) return FALSE;
    fileName = dialog.GetPathName();
    return TRUE;
}
