/*
 * Walks a subtree with a single cursor, m_nCurrent, which becomes kNil when the walk is over. The
 * constructor places it, Step moves it on, children first for an expansion and parents first for a
 * collapse, and StepFor repeats Step until a deadline.
 */
#include "platform/treeview/subtreeexpansion.h"

namespace {

// Items handled between two looks at the clock.
constexpr std::size_t kItemsPerCheck = 1024;

}  // namespace

CSubtreeExpansion::CSubtreeExpansion(CTreeItemStore& store, Slot top, bool bExpand)
    : m_store(store), m_nTop(top), m_bExpand(bExpand), m_nContentVersion(store.GetContentVersion()) {
    if (bExpand) {
        m_nCurrent = Deepest(top);
    } else {
        m_store.SetExpanded(top, false);
        m_nCurrent = m_store.NextInSubtree(top, top);
    }
}

CSubtreeExpansion::Slot CSubtreeExpansion::Deepest(Slot s) const {
    while (m_store.FirstChild(s) != CTreeItemStore::kNil) s = m_store.FirstChild(s);
    return s;
}

void CSubtreeExpansion::Expand(Slot s) {
    if (m_store.FirstChild(s) == CTreeItemStore::kNil) return;
    m_store.SetExpanded(s, true);
    m_store.SetState(s, TVIS_EXPANDEDONCE, TVIS_EXPANDEDONCE);
}

bool CSubtreeExpansion::Step(std::size_t nItems) {
    // The cursor may name an item that is gone once the content has changed, so it is dropped
    // before it is used.
    if (m_store.GetContentVersion() != m_nContentVersion) m_nCurrent = CTreeItemStore::kNil;
    for (std::size_t i = 0; i < nItems && !IsDone(); ++i) {
        const Slot s = m_nCurrent;
        if (!m_bExpand) {
            // Its parent is closed already, so the collapse changes no count above it.
            if (m_store.FirstChild(s) != CTreeItemStore::kNil) m_store.SetExpanded(s, false);
            m_nCurrent = m_store.NextInSubtree(s, m_nTop);
            continue;
        }
        Expand(s);
        // Tested before the siblings, since those of top lie outside the subtree. For A with
        // children B and C, and D under B, the order is D, B, C, A.
        if (s == m_nTop) {
            m_nCurrent = CTreeItemStore::kNil;
        } else if (m_store.Next(s) != CTreeItemStore::kNil) {
            m_nCurrent = Deepest(m_store.Next(s));
        } else {
            m_nCurrent = m_store.Parent(s);
        }
    }
    return !IsDone();
}

bool CSubtreeExpansion::StepFor(std::chrono::steady_clock::duration budget) {
    const auto end = std::chrono::steady_clock::now() + budget;
    // The clock is read only after a batch, so even a budget of zero makes progress.
    while (Step(kItemsPerCheck)) {
        if (std::chrono::steady_clock::now() >= end) return true;
    }
    return false;
}
