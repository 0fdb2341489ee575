// The results list of an XPath search: one row per selected item, in document order, with the
// item's path (view/itemxpath.h) and label as they were when the search ended. An element match
// is its element item, an attribute match the attribute item under it; a match whose item is
// not in the tree (none stands for its element) is left out. The list goes to a row's item on
// request (Enter in the list) and steps through the rows (F3, Shift+F3), wrapping at the ends.
// Costs: filling reads every binding once and makes each listed row's path; at most kMaxRows rows
// are listed, while the summary counts every match.
#pragma once

#include "model/xpathsearch.h"
#include "platform/core/findbar.h"
#include "platform/treeview/treetypes.h"

#include <functional>
#include <string>
#include <vector>

class CTreeCtrl;
class TElementBindings;

class TXPathResults : public IFindResults {
public:
    static constexpr std::size_t kMaxRows = 10000;

    // goTo makes an item current (the view's part: expanding, selecting, scrolling).
    TXPathResults(const CTreeCtrl& tree, std::function<void(HTREEITEM)> goTo);

    void Fill(const std::vector<TXPathMatch>& matches, const TElementBindings& bindings,
              std::u16string_view defaultPrefix);
    void Clear();
    // "37 matches", "1 match", "No matches", "25000 matches; the first 10000 are listed".
    std::u16string GetSummary() const;
    bool IsEmpty() const { return m_rows.empty(); }
    // Goes to the row after (before) the current one, wrapping; null when there are no rows or
    // the row's item has left the tree since the search (the row stays, and is passed next time).
    HTREEITEM Step(bool bForward);
    HTREEITEM GetItem(std::size_t row) const { return row < m_rows.size() ? m_rows[row].hItem : nullptr; }

    std::size_t GetCount() const override { return m_rows.size(); }
    std::u16string GetPath(std::size_t row) const override {
        return row < m_rows.size() ? m_rows[row].path : std::u16string();
    }
    std::u16string GetLabel(std::size_t row) const override {
        return row < m_rows.size() ? m_rows[row].label : std::u16string();
    }
    std::size_t GetCurrentRow() const override { return m_current; }
    void GoToRow(std::size_t row) override;

private:
    struct TRow {
        HTREEITEM hItem;
        std::u16string path;
        std::u16string label;
    };

    HTREEITEM AttributeItem(HTREEITEM hElement, std::u16string_view name) const;
    // True while hItem stands in the tree (not deleted, not taken out by an edit that undo keeps).
    bool IsInTree(HTREEITEM hItem) const;

    const CTreeCtrl& m_tree;
    std::function<void(HTREEITEM)> m_goTo;
    std::vector<TRow> m_rows;
    std::size_t m_nMatches = 0;
    std::size_t m_current = npos;
};
