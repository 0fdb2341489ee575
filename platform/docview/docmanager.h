// CDocManager: the application's document templates and the File commands that are not tied to
// one document: New, Open, opening a path (an already open document is activated instead), and
// saving or closing every document.
#pragma once

#include "platform/core/wintypes.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CDocTemplate;
class CDocument;

class CDocManager {
public:
    CDocManager();
    ~CDocManager();
    CDocManager(const CDocManager&) = delete;
    CDocManager& operator=(const CDocManager&) = delete;

    void AddDocTemplate(std::unique_ptr<CDocTemplate> pTemplate);
    std::vector<CDocTemplate*> GetTemplates() const;

    // A new untitled document of the first template (no type is asked for).
    void OnFileNew();
    // Asks for a file with the open dialog and opens it.
    void OnFileOpen();
    // The open document with this path (compared in full form) is activated and answered;
    // otherwise the first template opens the file. Null when it could not be opened.
    CDocument* OpenDocumentFile(std::u16string_view path);
    // The open document whose path is this one, or null.
    CDocument* FindOpenDocument(std::u16string_view path) const;

    // SaveModified of every document; FALSE as soon as one is cancelled.
    BOOL SaveAllModified();
    // Closes every document (OnCloseDocument).
    void CloseAllDocuments();
    // All open documents of all templates.
    std::vector<CDocument*> GetDocuments() const;

    // The file dialog for Open (bOpenFileDialog) or Save: the application's filter (all files
    // unless it set one), fileName the initial name; on OK, fileName is the path chosen. FALSE on
    // Cancel.
    static BOOL DoPromptFileName(std::u16string& fileName, BOOL bOpenFileDialog);

    // The filter of the Open and Save dialogs ("Description|*.a;*.b|...||") and the extension,
    // without its dot, that the name proposed for saving an untitled document ends with.
    void SetFileTypes(std::u16string_view filter, std::u16string_view defaultExtension);
    const std::u16string& GetFilter() const { return m_strFilter; }
    const std::u16string& GetDefaultExtension() const { return m_strDefaultExtension; }

private:
    std::vector<std::unique_ptr<CDocTemplate>> m_vecTemplates;
    std::u16string m_strFilter = u"All Files (*)|*||";
    std::u16string m_strDefaultExtension;
};
