// Document templates: a template binds a document class, a frame class and a view class under one
// resource id. Its document string (the string with that id) names the document type; its menu
// with that id is the menu shown while one of its documents is active. CMultiDocTemplate opens any
// number of documents, each in its own child frame of the multiple-document main frame.
#pragma once

#include "platform/core/cmdtarget.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CDocument;
class CFrameWnd;
class CMDIChildWnd;
class CView;

class CDocTemplate : public CCmdTarget {
public:
    // The fields of the document string, separated by "\n".
    enum DocStringIndex {
        windowTitle,      // the caption of a frame without a document (often empty)
        docName,          // the base of untitled documents' names ("Name" -> "Name1", "Name2", ...)
        fileNewName,      // the type's name in a list of types to create
        filterName,       // the open and save dialogs' filter description
        filterExt,        // the type's extension, e.g. ".xml"
        regFileTypeId,    // the type's identifier for the desktop
        regFileTypeName,  // the type's name for the desktop
    };

    using DocumentFactory = std::function<std::unique_ptr<CDocument>()>;
    using ViewFactory = std::function<std::unique_ptr<CView>()>;

    CDocTemplate(UINT nIDResource, DocumentFactory fnNewDocument, ViewFactory fnNewView);
    ~CDocTemplate() override;

    UINT GetResourceID() const { return m_nIDResource; }
    // Copies a field of the document string; FALSE (and an empty string) when the field is empty
    // or missing.
    BOOL GetDocString(std::u16string& rString, DocStringIndex index) const;

    // Opens a document: a new untitled one for an empty path, else the file. FALSE answers from
    // the document's OnNewDocument or OnOpenDocument (or a frame that cannot be made) leave no
    // document and no window; the answer is then null.
    virtual CDocument* OpenDocumentFile(std::u16string_view path, BOOL bMakeVisible = TRUE) = 0;
    // Makes a frame with a view on pDoc (pOther: a frame of the same document it is modelled on).
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) = 0;
    // Runs the view's OnInitialUpdate and activates the frame (the view takes the focus).
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);

    // The open documents, oldest first.
    std::vector<CDocument*> GetDocuments() const;
    // Makes a document of the template's class, owned by the template; null when that fails.
    CDocument* CreateNewDocument();
    // Ends a document of this template (deferred, see deferreddelete.h).
    void RemoveDocument(CDocument* pDoc);
    // Names an untitled document: the document name and the next number.
    virtual void SetDefaultTitle(CDocument* pDoc);

protected:
    ViewFactory m_fnNewView;
    int m_nUntitledCount = 0;  // untitled documents made so far

private:
    UINT m_nIDResource;
    DocumentFactory m_fnNewDocument;
    std::vector<std::unique_ptr<CDocument>> m_vecDocuments;
};

class CMultiDocTemplate : public CDocTemplate {
public:
    using FrameFactory = std::function<std::unique_ptr<CMDIChildWnd>()>;

    CMultiDocTemplate(UINT nIDResource, DocumentFactory fnNewDocument, FrameFactory fnNewFrame, ViewFactory fnNewView);

    CDocument* OpenDocumentFile(std::u16string_view path, BOOL bMakeVisible = TRUE) override;
    // The child frame is made in the application's main frame, which must be a CMDIFrameWnd.
    CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) override;

private:
    FrameFactory m_fnNewFrame;
};

// A template for the classes TDoc, TFrame and TView, each made with its default constructor.
template <typename TDoc, typename TFrame, typename TView>
std::unique_ptr<CMultiDocTemplate> MakeMultiDocTemplate(UINT nIDResource) {
    return std::make_unique<CMultiDocTemplate>(
        nIDResource, [] { return std::make_unique<TDoc>(); }, [] { return std::make_unique<TFrame>(); },
        [] { return std::make_unique<TView>(); });
}
