// CTVelquinDoc: one open XML file, or one new document. It owns the document model (a parser
// from the application's CreateParser) and maps New, Open and Save onto it, telling the user in a
// message box when one of them fails. It reads and writes nothing through the framework's archive:
// the model loads and saves the file itself. The views reach the model through GetParser.
#pragma once

#include "platform/docview/document.h"

#include <memory>

class TXMLParser;

class CTVelquinDoc : public CDocument {
public:
    // Takes a parser from the application; without a CTVelquinApp, or when none can be made, the
    // document has none and every New and Open fails.
    CTVelquinDoc();
    ~CTVelquinDoc() override;

    // The document's model, or null.
    TXMLParser* GetParser() const { return m_pParser.get(); }

    // A new document without a root element; "Sorry, unable to create file" when it cannot be made.
    BOOL OnNewDocument() override;
    // Loads the file into the model; "Sorry, unable to open file" when it cannot be loaded, with
    // the file's name and the model's reason under it (a parse error's line and column first).
    BOOL OnOpenDocument(std::u16string_view path) override;
    // After a successful open: "Opened without fonts.dtd (not a local file)" when the model
    // skipped DTDs or external entities; empty otherwise.
    std::u16string OpenedNote() const;
    // Writes the model to the file; "Sorry, unable to save file" with the file's name and the
    // model's reason under it when that fails (the document stays modified), else clears the
    // modified flag.
    BOOL OnSaveDocument(std::u16string_view path) override;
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

private:
    struct TParserRelease {
        void operator()(TXMLParser* pParser) const;
    };

    std::unique_ptr<TXMLParser, TParserRelease> m_pParser;
};
