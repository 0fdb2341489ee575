// CTVelquinDoc: one open XML file, or one new document. It owns the document model (a parser
// from the application's CreateParser) and maps New, Open and Save onto it, telling the user in a
// message box when one of them fails. It reads and writes nothing through the framework's archive:
// the model loads and saves the file itself. The views reach the model through GetParser.
#pragma once

#include "platform/docview/document.h"

#include <cstdint>
#include <functional>
#include <memory>

class TGrammarModel;
class TSaveProgress;
class TXMLParser;

class CTVelquinDoc : public CDocument {
public:
    // Takes a parser from the application; without a CTVelquinApp, or when none can be made, the
    // document has none and every New and Open fails.
    CTVelquinDoc();
    // Lets the model go, then gives the memory it held back to the system off the interface thread.
    ~CTVelquinDoc() override;

    // The document's model, or null.
    TXMLParser* GetParser() const { return m_pParser.get(); }

    // A new document without a root element; "Sorry, unable to create file" when it cannot be made.
    BOOL OnNewDocument() override;
    // Loads the file into the model; "Sorry, unable to open file" when it cannot be loaded, with
    // the file's name and the model's reason under it (a parse error's line and column first).
    // The load runs off the interface thread (see GetLongWorkService): until it ends the document
    // is opening, holds no model (GetParser answers null) and its views wait. A load that ends
    // after this call has answered reports its failure then and closes the document and its
    // windows; one that succeeds gives the views the model to fill.
    BOOL OnOpenDocument(std::u16string_view path) override;
    // After a successful open: "Opened without fonts.dtd (not a local file)" when the model
    // skipped DTDs or external entities; empty otherwise.
    std::u16string OpenedNote() const;
    // True while the file is being loaded.
    bool IsOpening() const { return m_pOpening != nullptr; }
    // While opening: the bytes of the file read so far, in per cent.
    int GetOpenPercent() const;
    // The elements the last load met (0 for a new document).
    std::uint64_t GetElementCount() const { return m_nElementCount; }
    // Stops the load at once and closes the document with its windows; the load's thread ends on
    // its own and what it made is let go.
    void CancelOpen();
    // Writes the model to the file; "Sorry, unable to save file" with the file's name and the
    // model's reason under it when that fails (the document stays modified), else clears the
    // modified flag. The writing runs off the interface thread, which waits, repainting, and
    // takes no input meanwhile; the model belongs to the writing until it has ended (GetParser
    // answers null). Memory the save borrowed goes back to the system afterwards.
    BOOL OnSaveDocument(std::u16string_view path) override;
    // True while the file is being written.
    bool IsSaving() const { return m_pSaveProgress != nullptr; }
    // Runs work on the model off the interface thread and waits for it, as a save does: the
    // interface repaints and takes no input meanwhile, and the model belongs to work until it has
    // returned (GetParser answers null, IsModelAway true). Answers work's result, or
    // XML_NO_DOCUMENT when the document has no model.
    int RunOnModelAndWait(const std::function<int(TXMLParser&)>& work);
    bool IsModelAway() const { return m_bModelAway; }
    // While saving: the bytes written so far, in per cent of what the save is expected to write.
    int GetSavePercent() const;
    // The model does all reading and writing: nothing passes through the archive.
    void Serialize(CArchive& ar) override;
    // The document's last window: the framework's save question when the document is modified.
    // Another window: when the closing window's tree holds edits that no save has written, asks
    // "Save changes to <title>?": Yes saves that window's tree, No drops its edits, Cancel keeps
    // the window open.
    BOOL CanCloseFrame(CFrameWnd* pFrame) override;
    // The save of a Yes to the framework's save question: when exactly one window's tree holds
    // unsaved edits, that window's tree is saved; otherwise the framework's choice of window.
    BOOL SaveFromPrompt() override;

    // Tells the user that the document could not be saved.
    void ReportSaveFailure() const;

    // What the document's grammar allows where, once read (null before, or while none is known);
    // the windows of the document share it.
    const std::shared_ptr<const TGrammarModel>& GetGrammar() const { return m_pGrammar; }
    void SetGrammar(std::shared_ptr<const TGrammarModel> pGrammar) { m_pGrammar = std::move(pGrammar); }

private:
    std::shared_ptr<const TGrammarModel> m_pGrammar;

    struct TParserRelease {
        void operator()(TXMLParser* pParser) const;
    };

    // The load in progress, shared with the thread that runs it (velquindoc.cpp).
    struct TOpening;
    // The save of OnSaveDocument on another thread; answers the model's result.
    int SaveOffThread(const std::u16string& path);
    // The load has ended: the model comes back to the document, or the failure is reported.
    void OnLoadEnded(TOpening& opening);

    std::unique_ptr<TXMLParser, TParserRelease> m_pParser;
    std::shared_ptr<TOpening> m_pOpening;
    std::unique_ptr<TSaveProgress> m_pSaveProgress;
    // The bytes a save is expected to write: the UTF-16 text of the file as it was loaded.
    std::uint64_t m_nExpectedSaveBytes = 0;
    std::uint64_t m_nElementCount = 0;
    // Inside OnOpenDocument: a failed load makes it answer FALSE instead of closing the document.
    bool m_bInOpenDocument = false;
    bool m_bOpenFailed = false;
    bool m_bModelAway = false;
};
