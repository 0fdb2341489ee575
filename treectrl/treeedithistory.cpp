/*
 * Moves steps between an undo and a redo stack. A step is built in m_pOpen while m_nDepth counts
 * the nested begins, and it reaches the undo stack when the outermost one ends. Undo and Redo take
 * a step off one stack, replay its actions and push it on the other. The observer is told before
 * and after each of these, and the change handler runs once the stacks are settled.
 */
#include "treectrl/treeedithistory.h"

#include "platform/treeview/treectrl.h"

#include <string_view>
#include <utility>

CTreeEditHistory::~CTreeEditHistory() = default;

// Only the outermost call opens a step; a nested one just raises the depth, and its name is
// dropped.
void CTreeEditHistory::BeginStep(const char16_t* pszName) {
    if (m_nDepth++ > 0) return;
    TellBegin();
    m_pOpen = std::make_unique<Step>();
    m_pOpen->pszName = pszName;
    m_pOpen->hCaretBefore = m_tree.GetSelectedItem();
}

void CTreeEditHistory::EndStep() {
    if (m_nDepth == 0 || --m_nDepth > 0) return;
    std::unique_ptr<Step> pStep = std::move(m_pOpen);
    // A step without actions leaves the redo stack as it was, so an edit that changed nothing
    // costs no redo.
    if (!pStep || pStep->vecActions.empty()) {
        if (pStep && pStep->bRetellLast && !m_vecUndo.empty()) TellActions(*m_vecUndo.back());
        TellEnd();
        return;
    }
    TellActions(*pStep);
    pStep->hCaretAfter = m_tree.GetSelectedItem();
    // The undone steps can no longer be redone; the clean point goes with them if it lay there.
    if (m_nCleanDepth > m_vecUndo.size()) m_bCleanReachable = false;
    Steps vecRedo = std::move(m_vecRedo);
    m_vecRedo.clear();
    m_vecUndo.push_back(std::move(pStep));
    // What the discarded steps held is out of the tree: its deletion belongs to this step.
    DiscardSteps(vecRedo, true);
    TellEnd();
    Changed();
}

// Names are compared by their text, not by pointer. The step leaves the undo stack while it is
// open: with the clean point at depth 5 and 5 steps done, EndStep finds 5 > 4 and gives the clean
// point up.
bool CTreeEditHistory::ReopenStep(const char16_t* pszName) {
    if (!pszName || IsBusy() || m_vecUndo.empty() || !m_vecRedo.empty()) return false;
    const char16_t* pszLast = m_vecUndo.back()->pszName;
    if (!pszLast || std::u16string_view(pszLast) != pszName) return false;
    TellBegin();
    m_pOpen = std::move(m_vecUndo.back());
    m_vecUndo.pop_back();
    m_nDepth = 1;
    return true;
}

void CTreeEditHistory::Record(std::unique_ptr<CTreeEditAction> pAction) {
    if (!m_pOpen || m_bReplaying || !pAction) return;
    m_pOpen->vecActions.push_back(std::move(pAction));
}

bool CTreeEditHistory::Undo(HTREEITEM* phCaret) {
    if (!CanUndo()) return false;
    std::unique_ptr<Step> pStep = std::move(m_vecUndo.back());
    m_vecUndo.pop_back();
    TellBegin();
    m_bReplaying = true;
    // Backwards, because a later action may rest on an earlier one, such as a label change on an
    // item that the same step inserted.
    for (auto it = pStep->vecActions.rbegin(); it != pStep->vecActions.rend(); ++it) (*it)->Undo(m_tree);
    m_bReplaying = false;
    TellActions(*pStep);
    TellEnd();
    if (phCaret) *phCaret = pStep->hCaretBefore;
    m_vecRedo.push_back(std::move(pStep));
    Changed();
    return true;
}

bool CTreeEditHistory::Redo(HTREEITEM* phCaret) {
    if (!CanRedo()) return false;
    std::unique_ptr<Step> pStep = std::move(m_vecRedo.back());
    m_vecRedo.pop_back();
    TellBegin();
    m_bReplaying = true;
    for (const auto& pAction : pStep->vecActions) pAction->Redo(m_tree);
    m_bReplaying = false;
    TellActions(*pStep);
    TellEnd();
    if (phCaret) *phCaret = pStep->hCaretAfter;
    m_vecUndo.push_back(std::move(pStep));
    Changed();
    return true;
}

bool CTreeEditHistory::Withdraw(HTREEITEM* phCaret) {
    if (!Undo(phCaret)) return false;
    Steps withdrawn;
    // Undo has just pushed the step, so it is at the back of the redo stack.
    withdrawn.push_back(std::move(m_vecRedo.back()));
    m_vecRedo.pop_back();
    DiscardSteps(withdrawn, true);
    Changed();
    return true;
}

void CTreeEditHistory::ForgetClean() {
    m_bCleanReachable = false;
    Changed();
}

// Saved at depth 5 and undone to 3, the tree is clean again after two redos. A new step recorded
// at 3 makes the clean point unreachable, even when the depth later returns to 5.
void CTreeEditHistory::MarkClean() {
    m_nCleanDepth = m_vecUndo.size();
    m_bCleanReachable = true;
    Changed();
}

void CTreeEditHistory::Clear() {
    // Read before the stacks are emptied, as IsClean compares their depth.
    const bool bWasClean = IsClean();
    Steps vecUndo = std::move(m_vecUndo);
    Steps vecRedo = std::move(m_vecRedo);
    m_vecUndo.clear();
    m_vecRedo.clear();
    m_nCleanDepth = 0;
    m_bCleanReachable = bWasClean;
    DiscardSteps(vecRedo, true);
    DiscardSteps(vecUndo, false);
}

// Each action knows whether its subtree is out of the tree, so every detached item is deleted
// once, by the one action that holds it; the actions go in the order they were done.
void CTreeEditHistory::DiscardSteps(Steps& steps, bool bUndone) {
    // Taken from the back, the redo stack gives its steps in the order they were done: undoing C
    // and then B leaves C, B, and B goes first.
    for (auto itStep = steps.rbegin(); itStep != steps.rend(); ++itStep) {
        for (const auto& pAction : (*itStep)->vecActions) pAction->Discard(m_tree, bUndone);
    }
    steps.clear();
}

std::size_t CTreeEditHistory::GetMemoryBytes() const {
    std::size_t nBytes = sizeof(*this);
    for (const Steps* pSteps : {&m_vecUndo, &m_vecRedo}) {
        nBytes += pSteps->capacity() * sizeof(Steps::value_type);
        for (const auto& pStep : *pSteps) {
            nBytes += sizeof(Step) + pStep->vecActions.capacity() * sizeof(pStep->vecActions[0]);
            for (const auto& pAction : pStep->vecActions) nBytes += pAction->GetMemoryBytes();
        }
    }
    return nBytes;
}

void CTreeEditHistory::Changed() {
    if (m_fnChanged) m_fnChanged();
}

void CTreeEditHistory::TellBegin() const {
    if (m_pObserver) m_pObserver->EditBegins();
}

void CTreeEditHistory::TellActions(const Step& step) const {
    if (!m_pObserver) return;
    for (const auto& pAction : step.vecActions) pAction->ReportTouches(*m_pObserver);
}

void CTreeEditHistory::TellEnd() const {
    if (m_pObserver) m_pObserver->EditEnds();
}
