// What the edits of one tree changed since the model last held it: every step the edit history
// records, undoes or redoes tells which items its actions touched (a label, a subtree that came or
// went under a parent, the order of a parent's children), and copies tell their sources. The
// write-back then reads only the element items these touches reach, each through its ancestors,
// and leaves every other subtree as the model holds it.
//
// The touches are known to be complete only while every change of the tree went through the
// history: the tree's content version, taken at each step's end, must be the one the next step
// and the write-back find. A change made any other way (a refill, a label set directly), an
// action that cannot say what it touched, a new or removed top-level item, or more touches than
// it keeps, make the touches incomplete until they start afresh: the write-back then reads the
// whole tree.
//
// Costs: one handle per touch (at most kMaxTouches); Narrowing costs O(touches x depth).
#pragma once

#include "treectrl/treeedithistory.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

class CTreeCtrl;

// The element items a write-back must read: Read ones with their labels, attribute and text
// items and their list of child element items (the ancestors of every touched item among them),
// Whole ones with everything below them.
struct TTreeNarrowing {
    std::unordered_set<HTREEITEM> read;
    std::unordered_set<HTREEITEM> whole;
};

class TTreeTouches final : public ITreeEditObserver {
public:
    static constexpr std::size_t kMaxTouches = std::size_t{1} << 20;

    explicit TTreeTouches(const CTreeCtrl& tree) : m_tree(tree) {}

    // The model holds the tree as it stands at content version: the touches start afresh there.
    void StartAt(std::uint64_t version);
    // What a write-back must read to bring a model that held the tree at content version
    // modelVersion in line with it now; nullopt when the touches since then are not complete.
    std::optional<TTreeNarrowing> Narrowing(std::uint64_t modelVersion) const;

    // The model may no longer hold the tree as it stood at the start.
    void Abandon() { m_bComplete = false; }
    // hSource was copied: its subtree is read whole, so that every item sharing an element with a
    // copy is met in the tree's order.
    void SourceCopied(HTREEITEM hSource) { Note(m_vecWhole, hSource); }

    void EditBegins() override;
    void EditEnds() override;
    void LabelChanged(HTREEITEM hItem) override { Note(m_vecLabels, hItem); }
    void SubtreeMoved(HTREEITEM hItem, HTREEITEM hParent) override;
    void OrderChanged(HTREEITEM hParent) override;
    void Unknown() override { m_bComplete = false; }

private:
    void Note(std::vector<HTREEITEM>& items, HTREEITEM hItem);
    // The element item that owns hItem: hItem itself, or the element of its group; null for an
    // item the write-back does not read.
    HTREEITEM ElementOf(HTREEITEM hItem) const;
    // Marks hElement to be read, with its ancestors.
    void AddRead(HTREEITEM hElement, TTreeNarrowing& narrowing) const;
    void AddWhole(HTREEITEM hElement, TTreeNarrowing& narrowing) const;

    const CTreeCtrl& m_tree;
    std::optional<std::uint64_t> m_startVersion;
    std::uint64_t m_accountedVersion = 0;
    bool m_bComplete = false;
    std::size_t m_nTouches = 0;
    std::vector<HTREEITEM> m_vecLabels;   // items whose label changed
    std::vector<HTREEITEM> m_vecParents;  // parents whose children changed
    std::vector<HTREEITEM> m_vecWhole;    // items whose subtree is read whole
};
