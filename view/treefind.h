// Finding an item of the XML tree by its label: element items ("name" or "name=value") and
// attribute items ("name=value"), not the group items. The text is found anywhere in a label, or
// as the whole label; without regard to case (full Unicode case folding) unless case is to
// match; a regular expression (view/labelpattern.h) likewise. Or the items a test accepts. The search walks the tree in
// display order over every item, collapsed branches included, without expanding anything, from the item after the start
// (before it, going backwards) to the end, and then, wrapping, from the other end back to the start item itself. Costs:
// one pass over the items' labels in the tree's store; a label is folded only when it is not plain ASCII.
#pragma once

#include "platform/core/findbar.h"
#include "platform/treeview/treetypes.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class CTreeCtrl;
class TLabelPattern;

class TTreeFind {
public:
    struct TResult {
        HTREEITEM hItem = nullptr;  // null: no item matches
        bool bWrapped = false;      // found only after passing the end (the top, going backwards)
    };

    // A Text or RegularExpression request.
    TTreeFind(const CTreeCtrl& tree, const TFindRequest& request);
    // The items test accepts.
    TTreeFind(const CTreeCtrl& tree, std::function<bool(HTREEITEM)> test);
    ~TTreeFind();

    // The next match after hStart (null: from the first item, which is then tried first).
    TResult Next(HTREEITEM hStart) const { return Find(hStart, true); }
    // The match before hStart (null: from the last item, which is then tried first).
    TResult Previous(HTREEITEM hStart) const { return Find(hStart, false); }

    bool Matches(HTREEITEM hItem) const;

private:
    TResult Find(HTREEITEM hStart, bool bForward) const;
    // The item after / before hItem in display order over the whole tree; null past the end.
    HTREEITEM After(HTREEITEM hItem) const;
    HTREEITEM Before(HTREEITEM hItem) const;
    HTREEITEM LastItem() const;
    bool LabelMatches(std::u16string_view label) const;

    const CTreeCtrl& m_tree;
    TFindRequest m_request;
    std::u16string m_needle;                    // the text, folded unless case is to match
    mutable std::u16string m_folded;            // the label being compared, folded
    std::unique_ptr<TLabelPattern> m_pPattern;  // a regular expression's
    std::function<bool(HTREEITEM)> m_test;
};
