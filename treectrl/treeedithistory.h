// CTreeEditHistory: the undo and redo steps of one tree control. A step is one user action (a
// rename, a new item, a delete of a selection, a sort of a subtree, a drop of several items): the
// actions recorded between the outermost BeginStep and its EndStep (CTreeEditStepScope), with the
// caret before and after. Undo runs a step's actions backwards and Redo forwards; a new step
// clears the steps that were undone. Steps hold what their actions hold (treeeditactions.h),
// never a copy of the tree; a removed subtree stays detached in the control until its step is
// discarded, and is then deleted with the control's deletion notifications.
//
// The clean point is the step at which the tree matched the document on disk (after the open or
// the last save): IsClean tells whether the history stands there.
//
// Costs: recording, Undo and Redo cost what their actions cost (a label, a detach or an attach,
// one sibling list); discarding the redo steps costs the deletion of what they hold.
#pragma once

#include "treectrl/treeeditactions.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class CTreeCtrl;

// Watches every change that goes through the history: a step recorded, undone or redone is told
// between EditBegins and EditEnds, with what each of its actions touched.
class ITreeEditObserver : public ITreeEditTouches {
public:
    // Before the outermost step opens, or before a step is replayed.
    virtual void EditBegins() = 0;
    // After the step's actions were told (none for a step that recorded nothing).
    virtual void EditEnds() = 0;
};

class CTreeEditHistory {
public:
    explicit CTreeEditHistory(CTreeCtrl& tree) : m_tree(tree) {}
    // Lets the steps go without touching the control: its items are freed with it.
    ~CTreeEditHistory();
    CTreeEditHistory(const CTreeEditHistory&) = delete;
    CTreeEditHistory& operator=(const CTreeEditHistory&) = delete;

    // Called after every change of what Undo and Redo would do or of IsClean.
    void SetChangeHandler(std::function<void()> fnChanged) { m_fnChanged = std::move(fnChanged); }
    // pObserver (not owned; null: none) is told of every step from now on.
    void SetObserver(ITreeEditObserver* pObserver) { m_pObserver = pObserver; }

    // Steps nest; the outermost one names the step (pszName must outlive the history: a literal).
    void BeginStep(const char16_t* pszName);
    // Closes the outermost step: kept when it recorded something, which clears the redo steps.
    void EndStep();
    // Opens the last done step again when it is named pszName and nothing is open, undone or
    // replaying, so what is recorded until the matching EndStep joins it (the label typed into a
    // new item, and what follows from it, belong to the step that made the item). False, with
    // nothing opened, otherwise (pszName null included).
    bool ReopenStep(const char16_t* pszName);
    bool IsRecording() const { return m_nDepth > 0; }
    // Adds an action, already done, to the open step; ignored when no step is open or while a
    // step is replayed.
    void Record(std::unique_ptr<CTreeEditAction> pAction);
    // Within an open step that records nothing: the last step kept changed after it was kept (a
    // new item's label, set by its first edit, belongs to the new item's step). The observer is
    // told of that step's actions again as the open step closes.
    void RetellLastStep() {
        if (m_pOpen) m_pOpen->bRetellLast = true;
    }

    bool CanUndo() const { return !m_vecUndo.empty() && !IsBusy(); }
    bool CanRedo() const { return !m_vecRedo.empty() && !IsBusy(); }
    // The name of the step Undo / Redo would replay, or null.
    const char16_t* GetUndoName() const { return m_vecUndo.empty() ? nullptr : m_vecUndo.back()->pszName; }
    const char16_t* GetRedoName() const { return m_vecRedo.empty() ? nullptr : m_vecRedo.back()->pszName; }
    // Replays a step; answers false when there is none. *phCaret receives the caret the tree had
    // before (Undo) or after (Redo) the step: null for none.
    bool Undo(HTREEITEM* phCaret);
    bool Redo(HTREEITEM* phCaret);
    // Undoes the last step and forgets it, leaving nothing to redo of it (a new item whose first
    // label edit was given up); false when there is none.
    bool Withdraw(HTREEITEM* phCaret);

    void MarkClean();
    // The history no longer reaches where the document was saved: the tree holds edits that no
    // step records (after a refill of a tree whose edits the model took).
    void ForgetClean();
    bool IsClean() const { return m_bCleanReachable && m_nCleanDepth == m_vecUndo.size(); }

    // Discards every step, deleting what they hold outside the tree (with notifications). Whether
    // the tree matches the document stays as it was; the change handler is not called, as the
    // history ends with its window.
    void Clear();
    std::size_t GetStepCount() const { return m_vecUndo.size() + m_vecRedo.size(); }
    // Bytes the steps hold, the tree's items not counted.
    std::size_t GetMemoryBytes() const;

private:
    struct Step {
        const char16_t* pszName = nullptr;
        std::vector<std::unique_ptr<CTreeEditAction>> vecActions;
        HTREEITEM hCaretBefore = nullptr;
        HTREEITEM hCaretAfter = nullptr;
        bool bRetellLast = false;
    };
    using Steps = std::vector<std::unique_ptr<Step>>;

    bool IsBusy() const { return IsRecording() || m_bReplaying; }
    void DiscardSteps(Steps& steps, bool bUndone);
    void Changed();
    void TellBegin() const;
    void TellActions(const Step& step) const;
    void TellEnd() const;

    CTreeCtrl& m_tree;
    Steps m_vecUndo;
    Steps m_vecRedo;
    std::unique_ptr<Step> m_pOpen;
    int m_nDepth = 0;
    bool m_bReplaying = false;
    std::size_t m_nCleanDepth = 0;
    bool m_bCleanReachable = true;
    std::function<void()> m_fnChanged;
    ITreeEditObserver* m_pObserver = nullptr;
};

// Opens a step for the lifetime of the object.
class CTreeEditStepScope {
public:
    CTreeEditStepScope(CTreeEditHistory& history, const char16_t* pszName) : m_history(history) {
        history.BeginStep(pszName);
    }
    ~CTreeEditStepScope() { m_history.EndStep(); }
    CTreeEditStepScope(const CTreeEditStepScope&) = delete;
    CTreeEditStepScope& operator=(const CTreeEditStepScope&) = delete;

private:
    CTreeEditHistory& m_history;
};

// Joins the last step named pszJoin for the lifetime of the object where ReopenStep can open it
// again; otherwise opens a new step named pszName.
class CTreeEditJoinScope {
public:
    CTreeEditJoinScope(CTreeEditHistory& history, const char16_t* pszJoin, const char16_t* pszName)
        : m_history(history) {
        if (!history.ReopenStep(pszJoin)) history.BeginStep(pszName);
    }
    ~CTreeEditJoinScope() { m_history.EndStep(); }
    CTreeEditJoinScope(const CTreeEditJoinScope&) = delete;
    CTreeEditJoinScope& operator=(const CTreeEditJoinScope&) = delete;

private:
    CTreeEditHistory& m_history;
};
