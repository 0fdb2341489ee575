/*
 * Gathers the items that edits touch in three lists and turns them, on request, into the sets of
 * element items a write-back has to read. StartAt opens a period at one content version;
 * EditBegins and EditEnds bracket each step and compare versions, so that a change made between
 * steps is noticed. Once the touches are incomplete, nothing but StartAt makes them usable again.
 * The lists hold bare handles, which Narrowing classifies by the tree as it stands when asked, not
 * as it stood at the edit.
 */
#include "view/treetouches.h"

#include "platform/treeview/treectrl.h"
#include "view/xmlitemrole.h"

void TTreeTouches::StartAt(std::uint64_t version) {
    m_startVersion = version;
    m_accountedVersion = version;
    m_bComplete = true;
    m_nTouches = 0;
    m_vecLabels.clear();
    m_vecParents.clear();
    m_vecWhole.clear();
}

void TTreeTouches::EditBegins() {
    // A change since the last step's end went around the history.
    if (m_tree.GetContentVersion() != m_accountedVersion) {
        m_bComplete = false;
    }
}

void TTreeTouches::EditEnds() { m_accountedVersion = m_tree.GetContentVersion(); }

void TTreeTouches::SubtreeMoved(HTREEITEM hItem, HTREEITEM hParent) {
    // The document element itself came or went.
    if (!hParent) {
        m_bComplete = false;
        return;
    }
    Note(m_vecParents, hParent);
    Note(m_vecWhole, hItem);
}

void TTreeTouches::OrderChanged(HTREEITEM hParent) {
    if (!hParent) {
        m_bComplete = false;
        return;
    }
    Note(m_vecParents, hParent);
}

void TTreeTouches::Note(std::vector<HTREEITEM>& items, HTREEITEM hItem) {
    if (!m_bComplete || !hItem) {
        return;
    }
    // The three lists share one count, and an item touched twice counts twice: duplicates fall
    // away only in the sets that Narrowing fills.
    if (++m_nTouches > kMaxTouches) {
        m_bComplete = false;
        return;
    }
    items.push_back(hItem);
}

std::optional<TTreeNarrowing> TTreeTouches::Narrowing(std::uint64_t modelVersion) const {
    // Before the first StartAt the empty start version equals no modelVersion. The last test finds
    // a change since the last step's end: if that step ended at version 8 and a label set directly
    // made it 9, the answer is nullopt.
    if (!m_bComplete || m_startVersion != modelVersion || m_tree.GetContentVersion() != m_accountedVersion) {
        return std::nullopt;
    }
    // Items out of the tree now need nothing: where they left is among the parents touched.
    TTreeNarrowing narrowing;
    for (const HTREEITEM hItem : m_vecLabels) {
        if (!m_tree.IsItemInTree(hItem)) continue;
        switch (ClassifyItem(m_tree, hItem)) {
            case EItemRole::Element:
                // A label that turns an element into text or back changes its parent's content too.
                AddRead(hItem, narrowing);
                AddRead(ElementOf(m_tree.GetParentItem(hItem)), narrowing);
                break;
            case EItemRole::Text:
            case EItemRole::CData:
            case EItemRole::Comment:
            case EItemRole::Instruction:
            case EItemRole::Attribute:
                AddRead(ElementOf(hItem), narrowing);
                break;
            default:
                // A group item renamed changes what its element's children stand for.
                AddWhole(ElementOf(hItem), narrowing);
                break;
        }
    }
    for (const HTREEITEM hParent : m_vecParents) {
        if (!m_tree.IsItemInTree(hParent)) continue;
        const EItemRole role = ClassifyItem(m_tree, hParent);
        if (role == EItemRole::AttributeGroup || role == EItemRole::ChildGroup) {
            AddRead(ElementOf(hParent), narrowing);
        } else {
            AddWhole(ElementOf(hParent), narrowing);
        }
    }
    for (const HTREEITEM hItem : m_vecWhole) {
        if (!m_tree.IsItemInTree(hItem)) continue;
        const EItemRole role = ClassifyItem(m_tree, hItem);
        if (IsNodeRole(role) || role == EItemRole::Attribute) {
            AddRead(ElementOf(hItem), narrowing);
        } else {
            AddWhole(ElementOf(hItem), narrowing);
        }
    }
    return narrowing;
}

HTREEITEM TTreeTouches::ElementOf(HTREEITEM hItem) const {
    for (HTREEITEM h = hItem; h; h = m_tree.GetParentItem(h)) {
        if (ClassifyItem(m_tree, h) == EItemRole::Element) {
            return h;
        }
    }
    return nullptr;
}

void TTreeTouches::AddRead(HTREEITEM hElement, TTreeNarrowing& narrowing) const {
    // An element already read has its ancestors read too.
    for (HTREEITEM h = hElement; h && narrowing.read.insert(h).second;) {
        // ElementOf answers an element item itself, so the climb must go on from the parent; from
        // h it would find h again and stop.
        h = ElementOf(m_tree.GetParentItem(h));
    }
}

void TTreeTouches::AddWhole(HTREEITEM hElement, TTreeNarrowing& narrowing) const {
    if (hElement) {
        narrowing.whole.insert(hElement);
        // The ancestors are needed too: the write-back reads nothing below an item it passes as
        // unchanged, so it would not get down to this one.
        AddRead(hElement, narrowing);
    }
}
