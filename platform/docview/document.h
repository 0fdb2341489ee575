// CDocument: the data of one open file or new document, shown by one or more views (each in its
// own frame). It knows its title, its path, whether it has unsaved changes, and carries out the
// New, Open, Save, Save As and Close steps that the framework and its commands ask for.
//
// Saving. Every save ends in OnSaveDocument(path). The Save and Save As commands (ID_FILE_SAVE,
// ID_FILE_SAVE_AS) reach this document through the command routing of the active view, so a view
// can prepare the document before every save in its OnCmdMsg (for instance write its working copy
// into the document when it sees CN_COMMAND for those two ids with null pExtra and pHandlerInfo).
// The save offered by SaveModified (closing a modified document's last window, Exit) takes the same
// road: SaveFromPrompt sends ID_FILE_SAVE through the command routing of one of the document's
// views (the active one when it shows this document), so the same view code runs there too. A
// document without views saves with DoFileSave directly. Override SaveFromPrompt to change that.
#pragma once

#include "platform/core/cmdtarget.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CArchive;
class CDocTemplate;
class CFrameWnd;
class CView;

class CDocument : public CCmdTarget {
public:
    CDocument();
    ~CDocument() override;

    const std::u16string& GetTitle() const { return m_strTitle; }
    // Sets the title and the captions of the document's frames.
    virtual void SetTitle(std::u16string_view title);
    const std::u16string& GetPathName() const { return m_strPathName; }
    // Keeps the full form of the path, makes its file name the title and, with bAddToMRU, puts the
    // path at the head of the application's recent-file list.
    virtual void SetPathName(std::u16string_view path, BOOL bAddToMRU = TRUE);

    BOOL IsModified() const { return m_bModified; }
    // A change of the flag updates the captions of the document's windows (" *" while modified).
    virtual void SetModifiedFlag(BOOL bModified = TRUE);

    // Views, in the order they were added. AddView and RemoveView keep the frames' numbering
    // ("name:1", "name:2") up to date.
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    const std::vector<CView*>& GetViews() const { return m_vecViews; }
    // The frames holding the document's views, each once.
    std::vector<CFrameWnd*> GetFrames() const;
    // Calls OnUpdate of every view except pSender.
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);
    // Numbers the frames when there is more than one and refreshes their titles.
    void UpdateFrameCounts();

    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    // Empties the document's data; called before New, Open and Close. The base has no data.
    virtual void DeleteContents() {}
    // Clears the contents, the path and the modified flag; TRUE.
    virtual BOOL OnNewDocument();
    // Opens the file for reading; when that fails, shows a message naming it and answers FALSE.
    // Otherwise runs Serialize on a loading archive, closes the file, clears the modified flag and
    // answers TRUE.
    virtual BOOL OnOpenDocument(std::u16string_view path);
    // Opens the file for writing and runs Serialize on a storing archive; clears the modified flag
    // and answers TRUE when everything was written, else shows a message naming the file and
    // answers FALSE.
    virtual BOOL OnSaveDocument(std::u16string_view path);
    // Destroys every frame showing the document, empties it and hands it to its template, which
    // ends it (deferred, see deferreddelete.h). Nothing of the document may be used afterwards.
    virtual void OnCloseDocument();
    // Reads or writes the document's data. The base reads and writes nothing.
    virtual void Serialize(CArchive& ar);

    // Asks "Save changes to <title>?" when the document is modified: Yes saves (SaveFromPrompt),
    // No goes on without saving, Cancel answers FALSE. TRUE when the document may close.
    virtual BOOL SaveModified();
    // The save of a Yes to SaveModified; see the header comment. Answers whether it saved.
    virtual BOOL SaveFromPrompt();
    // TRUE when pFrame may close: always if another frame shows the document, else SaveModified.
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    // Saves under path; an empty path asks for one with the save dialog (the document's path as
    // the initial name, so that it starts in the document's folder; the title for a document
    // without a file). With bReplace the document takes the new path. FALSE on Cancel or a failed
    // save.
    virtual BOOL DoSave(std::u16string_view path, BOOL bReplace = TRUE);
    // Saves under the document's path, asking for one when it has none. When its file may not be
    // written, says so first ("fonts.conf is read-only: save it under another name.") and then
    // asks.
    virtual BOOL DoFileSave();

    // Command handlers (ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_CLOSE).
    void OnFileSave();
    void OnFileSaveAs();
    void OnFileClose();

    // Offers the command to the document's own map, then to its template.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

protected:
    // Asks "Save changes to <title>?" with Yes, No and Cancel; answers IDYES, IDNO or IDCANCEL.
    int AskToSaveChanges() const;

private:
    friend class CDocTemplate;

    std::u16string m_strTitle;
    std::u16string m_strPathName;
    BOOL m_bModified = FALSE;
    std::vector<CView*> m_vecViews;
    CDocTemplate* m_pDocTemplate = nullptr;
    bool m_bClosing = false;
    std::optional<BOOL> m_lastCommandSave;  // what the last Save command answered
};
