// CTVelquinView: a window on a TVelquin document. It shows the document as a CXMLTreeCtrl that
// covers its whole client area, filled once from the model when the view is first updated; from
// then on the tree is this window's working copy of the document. Before every save the view
// writes the tree back into the model, unless the model holds that tree already (the Save and
// Save As commands, and the save that the framework's save-before-close question starts, all pass
// through its OnCmdMsg); the model's save then writes only what changed (model/layout/patchwriter.h).
//
// Each window knows whether its tree holds edits that no save has written. A save writes only the
// saving window's tree: when another window of the document holds unsaved edits, the view says so
// first ("Only this window's tree is saved: ..."; OK saves, Cancel saves nothing), and those edits
// stay unsaved in their window, which keeps the document modified. After a save, a window without
// unsaved edits of its own is filled again from the saved document (keeping its expansion and
// caret where the items still exist); one with edits keeps them, and its own save first names the
// saves it would take back ("Saving this window undoes the changes saved from w.xml:1 since this
// window was opened."; OK / Cancel).
//
// Including this header gives the tree control and the label constants as well.
#pragma once

#include "platform/core/findbar.h"
#include "platform/core/problemspane.h"
#include "platform/docview/view.h"
#include "view/elementbindings.h"
#include "view/grammarguide.h"
#include "view/problemlist.h"
#include "view/treeshape.h"
#include "view/treetouches.h"
#include "view/xmllabels.h"
#include "view/xmltreectrl.h"
#include "view/xpathresults.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CXMLDocument;
struct TGrammarJob;
class TClipboardCopy;
class TTreeFillWalk;
class TTreePrintout;
class TTreeWriteBack;
struct TValidationJob;
class TXMLParser;
struct TXPathSearchJob;
struct TXPathQuery;
struct TXPathOutcome;
class TXPathSourceTree;

class CTVelquinView : public CView, public IXMLTreeOwner, private IFindBarClient, private IProblemsPaneClient {
public:
    // Control id and style of the tree: buttons, lines, lines at the root, label editing, no
    // left-button drags, full-row selection.
    static constexpr UINT kTreeCtrlID = 1234;
    static constexpr DWORD kTreeStyle =
        TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS | TVS_DISABLEDRAGDROP | TVS_FULLROWSELECT;
    static_assert(kTreeStyle == 0x101F, "the tree's style");

    CTVelquinView();
    ~CTVelquinView() override;

    CXMLDocument* GetDocument() const;
    CXMLTreeCtrl& GetTreeCtrl() { return m_wndTree; }
    // The elements that the tree's element items stand for (the tree keeps them).
    TElementBindings& GetBindings() { return m_bindings; }
    TTreeTouches& GetTreeTouches() { return m_touches; }

    // Writes the tree back into the model before ID_FILE_SAVE and ID_FILE_SAVE_AS are carried out.
    // When the document element cannot be written the save is abandoned with "Sorry, unable to
    // save file": the model, the file and the modified flag stay as they were.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    // The view's window is 500 by 400 pixels at creation.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Sets the tree's colours and row height and fills it from the document model, once.
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;
    // Fills the tree, then shows in the frame's status bar what the open skipped, if anything.
    void OnInitialUpdate() override;
    // Puts what the open skipped in the frame's status bar ("Opened without ..."), once the
    // document holds its model; "Ready" when it skipped nothing or is still opening. Only the
    // active window speaks there: a document that finishes opening behind another leaves the
    // other's note standing.
    void ShowOpenedNote();
    // A window brought to the front shows its document's note again.
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    // The tree child paints the whole client area; the view itself draws nothing.
    void OnDraw(CDC* pDC) override;

    // Printing and the web page (view/velquinviewprint.cpp). Print (ID_FILE_PRINT,
    // ID_FILE_PRINT_DIRECT) and Print Preview (ID_FILE_PRINT_PREVIEW) go to the framework's
    // handlers. The pages show the tree's rows as they stand when the print starts (the expanded
    // ones), with a header naming the document and the page (view/treeprintout.h); the print
    // dialog offers their range.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    // ID_OPEN_WEB_PAGE: opens the product's web page, as the main frame does.
    void OnOpenWebPage();

    // The write-back (view/velquinviewwriteback.cpp).
    // Brings the model's document in line with the tree. False when the model refused an item
    // (each refusal was reported); the model then holds what it held before. The tree is read in
    // slices between events and the model changed off the interface thread (view/treewriteback.h);
    // meanwhile the interface repaints and takes no input, and this view and the document's other
    // views are busy ("Writing the tree of <title>").
    bool WriteTreeToDocument();
    // WriteTreeToDocument for a copy of the items in kept: only their subtrees need to come in
    // line, and names refused elsewhere in the tree do not stop it (view/treewriteback.h).
    // bQuiet leaves the refusals unreported.
    bool WriteTreeToDocument(const std::vector<HTREEITEM>& kept, bool bQuiet = false);
    // True when the next WriteTreeToDocument reads only the element items that the edits since
    // the model last held this tree reached (view/treetouches.h), false when it reads them all.
    bool WritesBackOnlyEdited() const;
    // WriteTreeToDocument, unless the model is in line with the tree already: the tree has not
    // changed since it was filled from the model or last written back, and no other window has
    // written its tree since.
    bool BringModelInLine(bool bQuiet = false);
    // The same for a copy of the items in kept.
    bool BringModelInLineFor(const std::vector<HTREEITEM>& kept);
    // Sets or clears the document's modified flag; setting it also notes that this window's tree
    // holds edits that no save has written.
    void SetModified(BOOL bModified) override;
    // True while the tree holds edits that no save has written.
    bool HasUnsavedEdits() const { return !IsTreeClean(); }
    // Saves the document with this window's tree, as the Save command does; true when the tree's
    // edits are in the file afterwards.
    bool SaveThisWindow();
    // True while the tree shows comments, processing instructions, CDATA sections and text as
    // items (View > All Nodes, a setting that every window follows).
    bool ShowsAllNodes() const override { return m_bAllNodes; }
    // Brings the tree in line with the setting: the tree is written back into the model (when the
    // model does not hold it) and filled anew in the other form, keeping its expansion and caret;
    // its unsaved edits stay unsaved (their undo steps go); a tree still filling fills again. False
    // when the write-back was refused, or while a save has the model (the window then follows when
    // it comes to the front): the tree stays as it was.
    // bQuiet leaves the write-back's refusals unreported.
    bool ApplyAllNodesSetting(bool bQuiet = false);
    // Fills the tree anew from the document's model, dropping its edits and their history; the
    // items expanded, the caret and the first item in view come back where they still exist.
    void RefillFromDocument();

    // Edit history (view/velquinviewhistory.cpp). Undo (ID_EDIT_UNDO) and Redo (ID_EDIT_REDO)
    // replay the steps of this view's tree; their menu entries name the step ("&Undo Rename") and
    // are enabled only when there is one.
    void OnEditUndo();
    void OnEditRedo();
    void OnUpdateEditUndo(CCmdUI* pCmdUI);
    void OnUpdateEditRedo(CCmdUI* pCmdUI);
    // Clipboard (view/velquinviewclipboard.cpp). Copy (ID_EDIT_COPY) puts the selected element
    // items' XML text, or the attribute items' name="value" pairs, on the clipboard; Cut
    // (ID_EDIT_CUT) copies, then removes them without asking; Paste (ID_EDIT_PASTE) puts the
    // clipboard's XML text in at the caret (view/clipboardpaste.h), or says why it cannot
    // ("Cannot paste here: ..."). Each is enabled only where it can work (view/clipboardcopy.h),
    // Paste when the clipboard holds text; none while a label edit or a drag runs.
    bool CopySelection();
    bool CutSelection();
    void OnEditPaste();
    // Pastes text as Paste does with hTarget current (also for text dropped onto an item); false
    // when nothing changed.
    bool PasteText(std::u16string_view text, HTREEITEM hTarget) override;

    // Find (view/velquinviewfind.cpp): ID_EDIT_FIND opens the find bar; ID_EDIT_REPEAT and
    // ID_EDIT_FIND_PREVIOUS find again with its fields (they open it while it has no text).
    void OnEditFind();
    void FindAgain(bool bForward);
    // Finds the next or previous match of request from the caret, wrapping at the ends; makes it
    // current, expanded into view, and says in the status bar when it wrapped or found nothing.
    // Answers the match, or null.
    HTREEITEM FindItem(const TFindRequest& request, bool bForward);
    bool IsFindBarOpen() const { return m_bFindBarOpen; }

    // XPath (view/velquinviewxpath.cpp). A search in the find bar's XPath mode brings the model in
    // line with the tree, then evaluates off the interface thread (model/xpathsearch.h) while the
    // bar shows it busy; its end fills the results list below the tree (view/xpathresults.h) and
    // says in the status bar how many items match, the value of an expression that selects no
    // nodes, or why the expression does not parse ("XPath: unexpected ')' at 14"). Next,
    // Previous, F3 and Shift+F3 with the same expression walk the list. Cancel and Escape stop the
    // search. Copy XPath (ID_EDIT_COPY_XPATH) puts the current item's path (view/itemxpath.h)
    // on the clipboard. While the bar is in XPath mode the window holds the XPath library's copy
    // of the document for its searches (about a third of the document's memory again), made off
    // the interface thread when the mode is chosen, so that a search only evaluates.
    void StartXPathSearch(const TFindRequest& request);
    bool IsXPathSearchRunning() const;
    // True while the window holds, or is making, its copy of the document for searches.
    bool HoldsXPathCopy() const { return m_pXPathCopy != nullptr; }
    // Stops the search under way, waiting for its thread to let go of the model.
    void StopXPathSearch();
    TXPathResults& GetXPathResults() { return m_xpathResults; }
    bool CopyItemXPath();

    // Replace (view/velquinviewreplace.cpp): ID_EDIT_REPLACE opens the find bar with its replace
    // row (view/labelreplace.h says what is replaced). Replace changes the current item when it
    // matches, then finds the next match; Replace All changes every match in one step of the edit
    // history. The status bar gives the counts, and the first refusal.
    void OnEditReplace();
    bool ReplaceCurrent(const TFindRequest& request);
    unsigned ReplaceAll(const TFindRequest& request);
    // The last text the view put in the status bar.
    const std::u16string& GetStatusText() const { return m_strStatus; }

    // Validation (view/velquinviewvalidate.cpp). Validate (ID_XML_VALIDATE, F5) checks the
    // document as the tree stands against its DTD or schemas, or the schema or DTD chosen for the
    // file (Choose Schema..., kept in the settings by the file's path): a tree that stands as the
    // file is checked in the file itself, else the model is brought in line with the tree (as
    // Copy does) and the bytes a save would write are checked. The check runs off the interface
    // thread with progress and Cancel; the problems go to the problems pane, the result to the
    // status bar ("Valid", "12 problems"). From then on each edit checks the tree again, unseen,
    // a newer check taking the place of one still running (not while a cut is kept for a paste,
    // and not for documents of more than 100,000 elements, where the status bar says so).
    // Opening a document that names a local DTD or schema checks it once (unless the setting is
    // off). Next Problem (F8) and Previous Problem (Shift+F8), and a row chosen in the pane,
    // select the problem's item.
    void OnValidate();
    // Starts a check of the tree: bShown with progress and Cancel (else unseen, after an edit);
    // bQuiet says nothing when the document names no local grammar (the open's check).
    void StartValidation(bool bShown, bool bQuiet = false);
    void OnChooseSchema();
    void OnUseOwnGrammar();
    // What the document is checked against.
    TGrammarChoice GetGrammarChoice() const;
    // After a save: a file saved under a new name keeps the schema or DTD chosen before.
    void KeepGrammarChoice(const TGrammarChoice& choice);
    // Makes problem nRow current and selects its item, expanded into view; false without it.
    bool GoToProblem(int nRow);
    const TProblemList& GetProblems() const { return m_problems; }
    // True while a check runs.
    bool IsValidating() const { return m_pValidation != nullptr; }

    // Guidance from the document's grammar (view/velquinviewgrammar.cpp): the grammar is read
    // off the interface thread once per document (bAgain: again, after another schema was
    // chosen); null until then, and the model of no grammar when the document names none.
    void ReadGrammar(bool bAgain = false);
    const TGrammarModel* GetGrammar() const;
    // What the grammar allows to be added under hItem's element (model/grammarguide.h).
    std::vector<TGuideEntry> GrammarInsertEntries(HTREEITEM hItem) const;
    // Puts the entries allowed under the current element into the context menu's "Add" popup
    // (made when the menu has none), with ids from kFirstGrammarMenuEntry on.
    void AddGrammarEntries(CMenu& menu) override;
    // The entry of the last grammar menu at index was chosen: it is inserted.
    void OnGrammarMenuEntry(std::size_t index) override;
    // What the grammar offers while hItem's label is edited to label (view/completionlist.h):
    // element names at its place, or its text's values after "="; the attribute names its
    // element may still take, or the attribute's values after "=".
    std::vector<TGuideEntry> CompletionsFor(HTREEITEM hItem, std::u16string_view label) const override;
    // Edit > Insert...: the same list in a popup under the current item.
    void OnEditInsertFromGrammar();
    // Inserts what entry names under hItem's element (the document element of an empty tree):
    // an element item with its groups, the xmlns its namespace needs and the attributes the
    // grammar requires (their default or fixed value, else empty), or an attribute item; one
    // step of the history, selected. Null when it cannot stand there or the view is busy.
    HTREEITEM InsertGuideEntry(const TGuideEntry& entry, HTREEITEM hItem);

    // True when the tree stands where the document's file was read or last saved.
    bool IsTreeClean() const;
    // Sets the document's modified flag from the histories of all its views.
    void SyncModifiedWithHistory() override;
    // A copied item's source counts as touched by the edits since the model last held the tree.
    void OnTreeItemCopied(HTREEITEM hSource) override;
    // True when the document holds XML 1.1.
    bool IsXML11Document() const override;
    // After a save from this view: its tree is the file now. When the tree held edits, the other
    // views without edits of their own are filled again from it, and those with edits remember
    // that their save takes this one back.
    void MarkSavedInHistories(bool bTreeHadEdits);

    // Opening and filling (view/velquinviewfill.cpp). The view is busy while its document
    // opens or saves and while its tree fills, in slices between events; meanwhile the commands
    // that would touch the document are disabled. Cancelling closes the document while it opens or its first
    // window fills, and only this window when it is a further window of an open document; a window
    // filled anew (after a reload or another window's save) cannot be cancelled.
    ViewBusyState GetBusyState() const override;
    void CancelBusyWork() override;
    bool IsBusy() const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Creates the tree with the view's style plus kTreeStyle and switches multiple selection off.
    int OnCreate(LPCREATESTRUCT lpcs) override;
    // The tree covers the whole client area.
    void OnSize(UINT nType, int cx, int cy) override;
    // Nothing to erase: the tree covers the client area.
    virtual BOOL OnEraseBkgnd(CDC* pDC);
    // A window that goes takes its edits with it: the document's modified mark follows the
    // windows left.
    void OnDestroy() override;

    CXMLTreeCtrl m_wndTree;
    TElementBindings& m_bindings = m_wndTree.GetBindings();
    // What the edits changed since the model last held the tree, told by the tree's history.
    TTreeTouches m_touches{m_wndTree};

private:
    TXMLParser* GetParser() const;
    // The save of ID_FILE_SAVE and ID_FILE_SAVE_AS: the question about other windows' edits, the
    // write-back, the document's save, and the unsaved-edit marks afterwards.
    BOOL SaveTreeAndDocument(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);
    // The other windows of the document whose trees hold unsaved edits.
    std::vector<CTVelquinView*> OtherWindowsWithUnsavedEdits() const;
    // Tells that only this window's tree is saved; true when the user goes on (OK).
    bool ConfirmSaveWithoutOtherWindows() const;
    // Names the saves of other windows that this window's save takes back; true when the user
    // goes on (OK), or when there are none.
    bool ConfirmUndoingOtherSaves() const;
    // "w.xml:1", as the window's caption names it.
    std::u16string WindowName() const;

    // Maps the print commands and ID_OPEN_WEB_PAGE (view/velquinviewprint.cpp).
    void MapPrintAndWebPageCommands();
    // Lays the tree out on pages of the printer's area and gives info their count.
    void LayOutPrintout(CPrintInfo& info);
    // The pages of the print run under way.
    std::unique_ptr<TTreePrintout> m_pPrintout;
    // Maps Undo and Redo (view/velquinviewhistory.cpp).
    void MapEditHistoryCommands();

    // Starts filling the tree from the model, in slices (view/velquinviewfill.cpp).
    void StartFill(TXMLParser& parser);
    // One slice of the fill; false once the tree is full.
    bool FillSlice();
    // While busy: disables, or refuses, a command that would touch the document. FALSE for the
    // others, which go their usual way.
    BOOL OnCmdMsgWhileBusy(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);

    std::shared_ptr<TTreeFillWalk> m_pFill;
    // What the tree shows: every kind of node, or elements and attributes only.
    bool m_bAllNodes = false;
    // The write-back under way, while WriteTreeToDocument waits for it.
    TTreeWriteBack* m_pWriteBack = nullptr;
    // True while another window of the document fills its tree.
    bool IsAnotherWindowFilling() const;
    // The model holds the tree as it stands now: the next write-back needs only what changes.
    void NoteModelInLine();
    // The view of the document whose write-back is under way, or null.
    static const CTVelquinView* WritingViewOf(const CXMLDocument* pDoc);

    // Maps Cut, Copy and Paste (view/velquinviewclipboard.cpp).
    void MapClipboardCommands();
    bool CanUseClipboard() const;
    // Puts the text of copy's items on the clipboard, or says why it cannot; answers the text.
    std::optional<std::u16string> PutSelectionOnClipboard(const TClipboardCopy& copy);
    // Maps Find and its two repeats (view/velquinviewfind.cpp).
    void MapFindCommands();
    // Maps Expand All and Collapse All (view/velquinviewexpand.cpp).
    void MapExpandCommands();
    // The item whose subtree they change: the current item, else the document element.
    HTREEITEM SubtreeToExpand() const;
    void ExpandCurrentSubtree(UINT nCode);
    void ShowStatus(const std::u16string& text);
    void ShowSelectionAlways(bool bAlways);
    void OnFindBarSearch(const TFindRequest& request, bool bForward) override;
    void OnFindBarClosed() override;
    void OnFindBarReplace(const TFindRequest& request, bool bAll) override;
    void OnFindBarCancel() override;
    void OnFindBarModeChosen(EFindMode mode) override;
    // Expands hItem's ancestors, makes it current and scrolls it into view.
    void ShowFoundItem(HTREEITEM hItem);

    // Maps Copy XPath (view/velquinviewxpath.cpp) and Replace (view/velquinviewreplace.cpp).
    void MapXPathCommands();
    void MapReplaceCommands();

    // Every kind of node as items (view/velquinviewallnodes.cpp). View > All Nodes
    // (ID_VIEW_ALL_NODES) turns the setting on and off for every window; Edit > Insert Comment,
    // Processing Instruction, CDATA and Text (ID_EDIT_INSERT_COMMENT ...) add a node item after
    // the current item (or into the current element's child group), its label being edited.
    void MapAllNodesCommands();
    void InsertNodeItem(EShownNodeKind kind);
    void OnXPathSearchEnded(TXPathSearchJob& job);
    // Fills the results list, or says in the status bar what the search found instead.
    void ShowXPathOutcome(const TXPathOutcome& outcome);
    // Stops the searches of every window of the document, before the model changes or is read here.
    void StopXPathSearchesOfDocument();
    // Stops the search without a word to the bar or the status bar (the window is closing).
    void AbandonXPathSearch();
    // Stops the searches of every window of the document and lets go of their copies of it:
    // the model is about to change.
    void ForgetXPathCopiesOfDocument();
    // Lets go of the window's copy of the document, freeing it off the interface thread.
    void LetGoOfXPathCopy();
    // Starts making the copy for searches off the interface thread, when the model holds the tree
    // and no window of the document reads it on another thread.
    void PrepareXPathCopy();
    // As PrepareXPathCopy, when the bar is open in XPath mode and the window holds no copy: after
    // work that let the copy go and no longer reads the model (a search without one, a save).
    void RemakeXPathCopyWhenWanted();
    // Gives query to the job making the copy when the search reads one and the model still holds
    // the tree; false when the search must start anew (a copy the job has made is kept).
    bool JoinXPathCopying(const TXPathQuery& query, bool bReadsCopy);
    void RunXPathJob(const std::shared_ptr<TXPathSearchJob>& pJob, TXMLParser& parser);
    // The results list empties and the bar shows the search busy.
    void ShowXPathSearchStarted(const TFindRequest& request);
    TXPathQuery XPathQueryOf(const TFindRequest& request) const;
    // Gives hItem the whole label label as one action of the open step, cut as a long value is.
    void TakeReplacedLabel(HTREEITEM hItem, const std::u16string& label);

    // Maps the validation commands (view/velquinviewvalidate.cpp).
    void MapValidationCommands();
    // The check has ended: its problems go to the pane and its result to the status bar.
    void OnValidationEnded(TValidationJob& job);
    // Stops waiting for the check under way, if any, and cancels it.
    void AbandonValidation();
    // Puts this view's problems in the pane (none hides it).
    void ShowProblemsInPane();
    // The tree changed: once checked, it is checked again soon after.
    void OnTreeEdited();
    // True while the elements of a cut are kept for a paste and still stand in the model's document.
    bool HoldsCut() const;
    // After the first fill of the document's first window, when the setting says so.
    void ValidateOnOpen();
    void OnProblemChosen(int nRow) override;
    void StepProblem(bool bForward);
    // The input of a check of the tree as it stands; false when the model could not be brought in
    // line or written (bQuiet: without telling).
    bool PrepareValidationInput(TValidationJob& job, bool bQuiet);

    // Maps Edit > Insert... (view/velquinviewgrammar.cpp).
    void MapGrammarCommands();
    void OnGrammarRead(TGrammarJob& job);
    // Stops waiting for the grammar's read under way, if any.
    void AbandonGrammarRead();
    void AppendGrammarEntries(CMenu& menu, UINT nFirstID) const;
    HTREEITEM InsertGuidedElement(const TGuideEntry& entry, HTREEITEM hParent);

    // The grammar's read under way, and the entries of the last grammar menu built.
    std::shared_ptr<TGrammarJob> m_pGrammarRead;
    std::vector<TGuideEntry> m_vecMenuEntries;

    // The tree's content version at which the model was last known to be in line with it.
    std::optional<std::uint64_t> m_modelInLineAt;
    // The windows whose saves came after this tree was filled, while it held edits of its own.
    std::vector<std::u16string> m_vecUndoneSaves;
    // What the person saw of the tree before a refill, laid again once the fill has ended; set
    // while a refill runs.
    std::optional<TTreeShape> m_shapeToRestore;

    // The check under way, the problems of the last one, whether edits are checked, and the
    // grammar chosen for a document that has no file yet.
    std::shared_ptr<TValidationJob> m_pValidation;
    TProblemList m_problems;
    bool m_bFollowEdits = false;
    bool m_bRecheckPending = false;
    // Set once the status bar said that a large tree changed since its check.
    bool m_bToldNotFollowing = false;
    std::uint64_t m_nValidatedVersion = 0;
    TGrammarChoice m_unsavedChoice;
    // Lives as long as the view, for work that may outlast it.
    std::shared_ptr<bool> m_pAlive = std::make_shared<bool>(true);

    TFindRequest m_findRequest;
    bool m_bFindBarOpen = false;
    // The XPath search under way, or the making of the copy, shared with its thread.
    std::shared_ptr<TXPathSearchJob> m_pXPathJob;
    // The XPath library's copy of the model's document as it is, or null.
    std::shared_ptr<TXPathSourceTree> m_pXPathCopy;
    // The request whose matches the results list holds.
    TFindRequest m_xpathRequest;
    TXPathResults m_xpathResults{m_wndTree, [this](HTREEITEM hItem) { ShowFoundItem(hItem); }};
    std::u16string m_strStatus;
};
