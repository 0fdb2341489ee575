// CXMLDocument: what a tree view needs of the document it shows. The document owns the model and
// the file; its tree views read the model, ask the document to lend it to work off the interface
// thread, and reach the document's other tree views through it. The application's document class
// implements it; the view knows nothing else of the application.
#pragma once

#include "platform/docview/document.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CTVelquinView;
class TGrammarModel;
class TXMLParser;

class CXMLDocument : public CDocument {
public:
    // The document's model, or null: before it has one, while it opens, and while the model is
    // lent to a save or to other work off the interface thread.
    virtual TXMLParser* GetParser() const = 0;
    // True when the model holds an XML 1.1 document (names and text may take what 1.1 allows);
    // false for XML 1.0 and without a model.
    bool IsXML11() const;

    // After a successful open: what the model skipped ("Opened without fonts.dtd ..."); empty
    // otherwise.
    virtual std::u16string OpenedNote() const = 0;
    // True while the file is being loaded; meanwhile the document holds no model.
    virtual bool IsOpening() const = 0;
    // While opening: the bytes of the file read so far, in per cent.
    virtual int GetOpenPercent() const = 0;
    // Stops the load at once and closes the document with its windows.
    virtual void CancelOpen() = 0;
    // The elements the last load met (0 for a new document).
    virtual std::uint64_t GetElementCount() const = 0;

    // True while the file is being written.
    virtual bool IsSaving() const = 0;
    // While saving: the bytes written so far, in per cent of what the save is expected to write.
    virtual int GetSavePercent() const = 0;
    // Counts the saves that wrote the file: a caller compares it before and after a save.
    virtual std::uint64_t GetSaveCount() const = 0;
    // Tells the user that the document could not be saved.
    virtual void ReportSaveFailure() const = 0;
    // Runs work on the model off the interface thread and waits for it; the model belongs to work
    // until it has returned (GetParser answers null, IsModelAway true). Answers work's result, or
    // the model's "no document" code when the document has no model.
    virtual int RunOnModelAndWait(const std::function<int(TXMLParser&)>& work) = 0;
    virtual bool IsModelAway() const = 0;

    // Sets the modified flag from the document's windows and its file.
    virtual void UpdateModifiedFlag() = 0;
    // Checks the file on disk for changes by another program, once the event under way has been
    // handled.
    virtual void CheckFileOnDiskSoon() = 0;
    // Opens the product's web page.
    virtual void OpenWebPage() const = 0;

    // A save is under way from the start of a window's write-back to the end of the document's
    // save; the model, a window's tree or the document may not go away meanwhile. A scope marks
    // it for its lifetime; scopes nest.
    class TSaveScope {
    public:
        explicit TSaveScope(CXMLDocument& doc) : m_doc(doc) { m_doc.BeginSave(); }
        ~TSaveScope() { m_doc.EndSave(); }
        TSaveScope(const TSaveScope&) = delete;
        TSaveScope& operator=(const TSaveScope&) = delete;

    private:
        CXMLDocument& m_doc;
    };

    // The document's tree views, in the order they were created. A tree view joins when its
    // window is created and leaves when the window or the view goes.
    const std::vector<CTVelquinView*>& GetTreeViews() const { return m_vecTreeViews; }
    void AddTreeView(CTVelquinView& view);
    void RemoveTreeView(const CTVelquinView& view);
    // The tree view shown in pFrame, or null.
    CTVelquinView* TreeViewIn(const CFrameWnd* pFrame) const;

    // What the document's grammar allows where, once read (null before, or while none is known);
    // the windows of the document share it.
    const std::shared_ptr<const TGrammarModel>& GetGrammar() const { return m_pGrammar; }
    void SetGrammar(std::shared_ptr<const TGrammarModel> pGrammar) { m_pGrammar = std::move(pGrammar); }

protected:
    // A save scope begins and ends (TSaveScope).
    virtual void BeginSave() = 0;
    virtual void EndSave() = 0;

private:
    std::vector<CTVelquinView*> m_vecTreeViews;
    std::shared_ptr<const TGrammarModel> m_pGrammar;
};
