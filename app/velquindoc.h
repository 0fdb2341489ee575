// CTVelquinDoc: one open XML file, or one new document. It owns the document model (a parser
// from the application's CreateParser) and maps New, Open and Save onto it, telling the user in a
// message box when one of them fails. It reads and writes nothing through the framework's archive:
// the model loads and saves the file itself. The views reach the model through GetParser.
#pragma once

#include "platform/core/filestamp.h"
#include "view/xmldocument.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TSaveProgress;
class TXMLParser;

class CTVelquinDoc : public CXMLDocument {
public:
    // Takes a parser from the application; without a CTVelquinApp, or when none can be made, the
    // document has none and every New and Open fails.
    CTVelquinDoc();
    // Lets the model go, then gives the memory it held back to the system off the interface thread.
    ~CTVelquinDoc() override;

    // The document's model, or null.
    TXMLParser* GetParser() const override { return m_pParser.get(); }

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
    std::u16string OpenedNote() const override;
    // True while the file is being loaded.
    bool IsOpening() const override { return m_pOpening != nullptr; }
    // While opening: the bytes of the file read so far, in per cent.
    int GetOpenPercent() const override;
    // The elements the last load met (0 for a new document).
    std::uint64_t GetElementCount() const override { return m_nElementCount; }
    // Stops the load at once and closes the document with its windows; the load's thread ends on
    // its own and what it made is let go.
    void CancelOpen() override;
    // Writes the model to the file; "Sorry, unable to save file" with the file's name and the
    // model's reason under it when that fails (the document stays modified), else clears the
    // modified flag. The writing runs off the interface thread, which waits, repainting, and
    // takes no input meanwhile; the model belongs to the writing until it has ended (GetParser
    // answers null). Memory the save borrowed goes back to the system afterwards.
    BOOL OnSaveDocument(std::u16string_view path) override;
    // True while the file is being written.
    bool IsSaving() const override { return m_pSaveProgress != nullptr; }
    // Runs work on the model off the interface thread and waits for it, as a save does: the
    // interface repaints and takes no input meanwhile, and the model belongs to work until it has
    // returned (GetParser answers null, IsModelAway true). Answers work's result, or
    // XML_NO_DOCUMENT when the document has no model.
    int RunOnModelAndWait(const std::function<int(TXMLParser&)>& work) override;
    bool IsModelAway() const override { return m_bModelAway; }
    // While saving: the bytes written so far, in per cent of what the save is expected to write.
    int GetSavePercent() const override;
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
    void ReportSaveFailure() const override;
    // Counts the saves that wrote the file: a caller compares it before and after a save.
    std::uint64_t GetSaveCount() const override { return m_nSaves; }

    // The document's path; while the file is still loading the recent-file list waits for the
    // load to succeed, so that only files that opened join it. A new path is watched on disk.
    void SetPathName(std::u16string_view path, BOOL bAddToMRU = TRUE) override;
    // The document is modified while the file lacks an edit that one of its windows holds, or the
    // file is gone from the disk.
    void UpdateModifiedFlag() override;

    // Changes on disk (app/velquindocdisk.cpp). The document knows its file as it read or last
    // wrote it, and watches it. When the file differs from that (another program wrote, replaced,
    // truncated or removed it), a document without unsaved edits asks once "<name> was changed by
    // another program. Reload it?" (Yes reloads it in place, No keeps the tree and leaves the next
    // save to ask); one with unsaved edits says so at once and asks at the save. A removed file
    // leaves the document open and modified. Checked when the watch reports, when a window of the
    // document comes to the front, and before every save.
    void CheckFileOnDisk();
    // CheckFileOnDisk, once the event under way has been handled (several reports in a row are
    // checked once).
    void CheckFileOnDiskSoon() override;
    // Before writing path: when path is the document's file and another program changed it since
    // it was read or written, asks "<name> was changed by another program since it was opened.
    // Overwrite it with this window's tree?"; false for No.
    bool ConfirmOverwriteOfChangedFile(std::u16string_view path);
    // File > Reload (ID_FILE_RELOAD): reads the file again and fills every window from it,
    // asking first when a window holds unsaved edits.
    void OnFileReload();
    // Reads the file again into a new model, off the interface thread as an open does, and fills
    // every window from it once it has loaded, keeping their expansion and caret where the items
    // still exist. A load that fails is reported and leaves the document and its windows as they
    // were. False when it could not start (no file, or the document is busy).
    bool Reload();
    // True while a reload reads the file.
    bool IsReloading() const;

    // A save is under way from the start of a window's write-back to the end of the document's
    // save (the reports of its failure included): see TSaveScope.
    bool IsSaveUnderWay() const { return m_nSavesUnderWay > 0; }
    // A close of pFrame (a window of this document, or the main frame) that came while a save is
    // under way waits: once the save has ended, the frame is sent its close again (posted), and
    // asks then whatever is still unsaved. A frame that has gone by then is left alone.
    void CloseWhenSaved(CFrameWnd* pFrame);
    // For a frame asked to close: true when a save it must wait for is under way (its document's,
    // or any document's for the main frame); the close then waits for that save (CloseWhenSaved).
    static bool DeferCloseWhileSaving(CFrameWnd& frame);

    // The product's web page, as the main frame opens it.
    void OpenWebPage() const override;

protected:
    void BeginSave() override { ++m_nSavesUnderWay; }
    // The last save scope to end posts the closes that waited for it.
    void EndSave() override;

private:
    struct TParserRelease {
        void operator()(TXMLParser* pParser) const;
    };

    // A parser from the application, or null.
    static TXMLParser* CreateDocumentParser();
    // True while a window of the document holds edits that no save has written.
    bool AnyWindowHoldsUnsavedEdits() const;
    // The load in progress, shared with the thread that runs it (velquindoc.cpp).
    struct TOpening;
    // Stands for the document in work that runs after an event: gone once the document is.
    struct TAlive {
        CTVelquinDoc* pDoc;
    };
    // Starts reading path into pParser off the interface thread; OnLoadEnded follows.
    void StartLoad(std::unique_ptr<TXMLParser, TParserRelease> pParser, std::u16string_view path, bool bReload);
    // A reload has read the file: the new model replaces the old one and the windows refill.
    void OnReloadEnded(TOpening& opening);
    // The file as it is now has been read or written: it is what the document knows.
    void NoteFileOnDisk(const TFileStamp& stamp);
    void WatchFile();
    void TellChangedFile(const TFileStamp& stamp);
    std::u16string FileName() const;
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
    std::uint64_t m_nSaves = 0;
    // The recent-file list takes the path once the load has succeeded.
    bool m_bAddToRecentWhenOpened = false;

    // The file as the document read or last wrote it, and the last change on disk already told
    // about.
    TFileStamp m_fileStamp;
    bool m_bKnowsFile = false;  // the document has read or written its file
    std::optional<TFileStamp> m_toldStamp;
    bool m_bChangedOnDisk = false;
    bool m_bFileMissing = false;
    bool m_bChecking = false;
    bool m_bCheckPending = false;
    int m_nWatchId = 0;
    std::shared_ptr<TAlive> m_pAlive = std::make_shared<TAlive>(TAlive{this});
    int m_nSavesUnderWay = 0;
    // The frames whose close waits for the save, in the order their closes came.
    std::vector<CFrameWnd*> m_vecFramesToClose;
    // Posts the waiting closes to the frames that are still there.
    void CloseWaitingFrames();
};
