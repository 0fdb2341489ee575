/*
 * Searches the tree's items in document order, forwards or backwards, for a label text, a pattern
 * or a caller's own test. Find steps with After or Before and asks Matches about each item,
 * wrapping once past the end when it was given a start.
 */
#include "view/treefind.h"

#include "platform/treeview/labelcompare.h"
#include "platform/treeview/treectrl.h"
#include "view/labelpattern.h"
#include "view/xmlitemrole.h"
#include "view/xmllabels.h"

namespace {

// Folds an ASCII label in place of the full folding, which gives the same for ASCII; false when
// the label is not ASCII.
bool FoldAscii(std::u16string_view label, std::u16string& folded) {
    folded.resize(label.size());
    for (std::size_t i = 0; i < label.size(); ++i) {
        const char16_t c = label[i];
        // When this fails, folded holds only part of the label, and the caller must overwrite it.
        if (c >= 0x80) {
            return false;
        }
        folded[i] = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
    }
    return true;
}

}  // namespace

// The needle is folded once here, in the same way as the labels later, so that LabelMatches can
// compare the two directly.
TTreeFind::TTreeFind(const CTreeCtrl& tree, const TFindRequest& request)
    : m_tree(tree), m_request(request), m_needle(request.bMatchCase ? request.text : FoldLabel(request.text)) {
    if (request.mode == EFindMode::RegularExpression) {
        m_pPattern = std::make_unique<TLabelPattern>(request);
    }
}

TTreeFind::TTreeFind(const CTreeCtrl& tree, std::function<bool(HTREEITEM)> test)
    : m_tree(tree), m_test(std::move(test)) {}

TTreeFind::~TTreeFind() = default;

// A caller's test sees group items too; a text or pattern search passes over them.
bool TTreeFind::Matches(HTREEITEM hItem) const {
    if (m_test) {
        return m_test(hItem);
    }
    const std::u16string_view label = m_tree.GetItemTextView(hItem);
    return !IsGroupLabel(label) && LabelMatches(label);
}

bool TTreeFind::LabelMatches(std::u16string_view label) const {
    if (m_pPattern) {
        return m_pPattern->Matches(label);
    }
    std::u16string_view compared = label;
    if (!m_request.bMatchCase) {
        // m_folded is a buffer kept between calls, which spares an allocation per label. Because
        // this const method writes to it, one object must not search on two threads at once.
        if (!FoldAscii(label, m_folded)) {
            m_folded = FoldLabel(label);
        }
        compared = m_folded;
    }
    return m_request.bWholeLabel ? compared == m_needle : compared.find(m_needle) != std::u16string_view::npos;
}

// With the items A, B, C, D and start C, a forward search looks at D, then at A, B and C with the
// wrapped flag set.
TTreeFind::TResult TTreeFind::Find(HTREEITEM hStart, bool bForward) const {
    if ((!m_test && m_needle.empty()) || !m_tree.GetRootItem()) {
        return {};
    }
    const HTREEITEM hFirst = bForward ? m_tree.GetRootItem() : LastItem();
    // Without a start the walk begins at the first item (last, backwards) and needs no wrap.
    HTREEITEM hItem = hStart ? (bForward ? After(hStart) : Before(hStart)) : hFirst;
    for (; hItem; hItem = bForward ? After(hItem) : Before(hItem)) {
        if (Matches(hItem)) {
            return {hItem, false};
        }
    }
    if (!hStart) {
        return {};
    }
    for (hItem = hFirst; hItem; hItem = bForward ? After(hItem) : Before(hItem)) {
        if (Matches(hItem)) {
            return {hItem, true};
        }
        // The test follows the match, so the start item itself is looked at last and a sole match
        // there is found again.
        if (hItem == hStart) {
            break;
        }
    }
    return {};
}

HTREEITEM TTreeFind::After(HTREEITEM hItem) const {
    if (const HTREEITEM hChild = m_tree.GetChildItem(hItem)) {
        return hChild;
    }
    for (HTREEITEM h = hItem; h; h = m_tree.GetParentItem(h)) {
        if (const HTREEITEM hNext = m_tree.GetNextSiblingItem(h)) {
            return hNext;
        }
    }
    return nullptr;
}

// The exact reverse of After: the parent comes right before its first child, and the first
// top-level item has nothing before it.
HTREEITEM TTreeFind::Before(HTREEITEM hItem) const {
    HTREEITEM hPrev = m_tree.GetPrevSiblingItem(hItem);
    if (!hPrev) {
        return m_tree.GetParentItem(hItem);
    }
    // The last item of the previous sibling's subtree.
    for (HTREEITEM hChild = m_tree.GetChildItem(hPrev); hChild; hChild = m_tree.GetChildItem(hPrev)) {
        hPrev = hChild;
        // hPrev is now a first child; its last sibling is where the descent goes on, until an item
        // has no children.
        while (const HTREEITEM hNext = m_tree.GetNextSiblingItem(hPrev)) {
            hPrev = hNext;
        }
    }
    return hPrev;
}

// The tree must have an item, which Find checks first. The top level may hold several items, so
// the search for the last one starts among them.
HTREEITEM TTreeFind::LastItem() const {
    HTREEITEM hLast = m_tree.GetRootItem();
    while (const HTREEITEM hNext = m_tree.GetNextSiblingItem(hLast)) {
        hLast = hNext;
    }
    for (HTREEITEM hChild = m_tree.GetChildItem(hLast); hChild; hChild = m_tree.GetChildItem(hLast)) {
        hLast = hChild;
        while (const HTREEITEM hNext = m_tree.GetNextSiblingItem(hLast)) {
            hLast = hNext;
        }
    }
    return hLast;
}
