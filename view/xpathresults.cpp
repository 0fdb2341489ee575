/*
 * Turns XPath matches into a capped list of rows and moves through them. Fill resolves each match
 * to a tree item through the element bindings and stores the item's handle with its path and
 * label. Step only picks a row number; GoToRow makes it current and passes the item to the
 * callback, provided it is still in the tree. Both share m_current, which is npos from Clear until
 * the first move.
 */
#include "view/xpathresults.h"

#include "base/numbertext.h"

#include "platform/treeview/treectrl.h"
#include "view/elementbindings.h"
#include "view/itemxpath.h"
#include "view/xmlitemrole.h"
#include "view/xmllabels.h"

#include <string>
#include <utility>

TXPathResults::TXPathResults(const CTreeCtrl& tree, std::function<void(HTREEITEM)> goTo)
    : m_tree(tree), m_goTo(std::move(goTo)) {}

// Clears first, so an empty match list also removes the previous results.
void TXPathResults::Fill(const std::vector<TXPathMatch>& matches, const TElementBindings& bindings,
                         std::u16string_view defaultPrefix) {
    Clear();
    if (matches.empty()) {
        return;
    }
    const auto items = bindings.ItemsByElement();
    for (const TXPathMatch& match : matches) {
        const auto it = items.find(match.pElement);
        HTREEITEM hItem = it == items.end() ? nullptr : it->second;
        if (hItem && !match.attribute.empty()) {
            hItem = AttributeItem(hItem, match.attribute);
        }
        if (!hItem) {
            continue;
        }
        // Counted before the cap is tested, so GetSummary can tell that rows were left out.
        ++m_nMatches;
        if (m_rows.size() < kMaxRows) {
            m_rows.push_back({hItem, ItemXPath(m_tree, hItem, defaultPrefix), m_tree.GetItemText(hItem)});
        }
    }
}

void TXPathResults::Clear() {
    m_rows.clear();
    m_nMatches = 0;
    m_current = npos;
}

std::u16string TXPathResults::GetSummary() const {
    if (m_nMatches == 0) {
        return u"No matches";
    }
    std::u16string summary = DecimalText(m_nMatches) + (m_nMatches == 1 ? u" match" : u" matches");
    if (m_nMatches > m_rows.size()) {
        summary += u"; the first " + DecimalText(m_rows.size()) + u" are listed";
    }
    return summary;
}

HTREEITEM TXPathResults::Step(bool bForward) {
    if (m_rows.empty()) {
        return nullptr;
    }
    const std::size_t count = m_rows.size();
    std::size_t row = 0;
    if (m_current == npos) {
        row = bForward ? 0 : count - 1;
    } else {
        // Adding count - 1 steps back without taking an unsigned value below zero: with 3 rows and
        // row 0 current, (0 + 2) % 3 gives row 2.
        row = bForward ? (m_current + 1) % count : (m_current + count - 1) % count;
    }
    GoToRow(row);
    return IsInTree(m_rows[row].hItem) ? m_rows[row].hItem : nullptr;
}

void TXPathResults::GoToRow(std::size_t row) {
    if (row >= m_rows.size()) {
        return;
    }
    // Set before the callback runs, so a callback that asks for the current row gets the new one,
    // and set even when the item has left the tree, so stepping moves past it.
    m_current = row;
    if (IsInTree(m_rows[row].hItem) && m_goTo) {
        m_goTo(m_rows[row].hItem);
    }
}

HTREEITEM TXPathResults::AttributeItem(HTREEITEM hElement, std::u16string_view name) const {
    const HTREEITEM hGroup = AttributeGroupOf(m_tree, hElement);
    if (!hGroup) {
        return nullptr;
    }
    for (HTREEITEM h = m_tree.GetChildItem(hGroup); h; h = m_tree.GetNextSiblingItem(h)) {
        if (SplitLabel(m_tree.GetItemTextView(h)).name == name) {
            return h;
        }
    }
    return nullptr;
}

// Climbs to the topmost ancestor and looks for it among the root items. The top of a detached
// subtree is not among them, so everything below it counts as gone.
bool TXPathResults::IsInTree(HTREEITEM hItem) const {
    HTREEITEM hTop = hItem;
    while (const HTREEITEM hParent = m_tree.GetParentItem(hTop)) {
        hTop = hParent;
    }
    for (HTREEITEM h = m_tree.GetRootItem(); h; h = m_tree.GetNextSiblingItem(h)) {
        if (h == hTop) {
            return hItem != nullptr;
        }
    }
    return false;
}
