/*
 * Puts a tree control on top of CTreeItemStore: callers hold handles, the public methods turn them
 * into store slots, and kNil means that there is no such item. Changes that can move rows finish
 * with StructureChanged, those to the look of one item with InvalidateSlot. Caret moves,
 * expansions and deletions are announced through Notify, to the control's own handlers first and
 * then, if passed on, to the parent. Handlers may change the tree, so a slot is checked against
 * its handle again after they have run.
 */
#include "platform/treeview/treectrl.h"

#include "platform/core/longwork.h"
#include "platform/treeview/labelcompare.h"
#include "platform/treeview/subtreeexpansion.h"

#include <algorithm>
#include <string>
#include <unordered_map>

CTreeCtrl::CTreeCtrl() = default;

// Items are freed without notifications here: the handlers of a subclass are already gone.
// DestroyWindow before destruction reports TVN_DELETEITEM for every item.
CTreeCtrl::~CTreeCtrl() = default;

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CreateEx(dwStyle, rect, pParentWnd, nID);
}

// The order matters: the label edit is given up while its item still exists, and the items are
// deleted before the base class finishes, so that the TVN_DELETEITEM handlers run while this is
// still a window that can notify its parent.
void CTreeCtrl::OnDestroy() {
    EndEditLabelNow(TRUE);
    DeleteAllItems();
    CWnd::OnDestroy();
}

HTREEITEM CTreeCtrl::GetRootItem() const { return m_store.ToHandle(m_store.FirstChild(kRoot)); }

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM hItem) const {
    const Slot s = ItemSlot(hItem);
    return s == kNil ? nullptr : m_store.ToHandle(m_store.Parent(s));
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM hItem) const {
    const Slot parent = ParentSlot(hItem);
    return parent == kNil ? nullptr : m_store.ToHandle(m_store.FirstChild(parent));
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM hItem) const {
    const Slot s = ItemSlot(hItem);
    return s == kNil ? nullptr : m_store.ToHandle(m_store.Next(s));
}

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM hItem) const {
    const Slot s = ItemSlot(hItem);
    return s == kNil ? nullptr : m_store.ToHandle(m_store.Prev(s));
}

HTREEITEM CTreeCtrl::GetNextVisibleItem(HTREEITEM hItem) const {
    const Slot s = ItemSlot(hItem);
    // An item that is not visible has no place among the rows, so there is no next one to answer;
    // GetItemRow gives -1 for the same reason.
    if (s == kNil || !m_store.IsVisible(s)) return nullptr;
    return m_store.ToHandle(m_store.NextVisible(s));
}

std::int64_t CTreeCtrl::GetItemRow(HTREEITEM hItem) const {
    const Slot s = ItemSlot(hItem);
    return s == kNil || !m_store.IsVisible(s) ? -1 : m_store.RowOf(s);
}

HTREEITEM CTreeCtrl::GetPrevVisibleItem(HTREEITEM hItem) const {
    const Slot s = ItemSlot(hItem);
    if (s == kNil || !m_store.IsVisible(s)) return nullptr;
    return m_store.ToHandle(m_store.PrevVisible(s));
}

HTREEITEM CTreeCtrl::GetFirstVisibleItem() const {
    // m_nTop can be out of date, for instance kNil after DeleteAllItems, so it is resolved before
    // it is read.
    ResolveTop();
    return m_store.ToHandle(m_nTop);
}

HTREEITEM CTreeCtrl::GetLastVisibleItem() const { return m_store.ToHandle(m_store.LastVisible()); }

HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM hItem, UINT nCode) const {
    switch (nCode) {
        case TVGN_ROOT:
            return GetRootItem();
        case TVGN_NEXT:
            return GetNextSiblingItem(hItem);
        case TVGN_PREVIOUS:
            return GetPrevSiblingItem(hItem);
        case TVGN_PARENT:
            return GetParentItem(hItem);
        case TVGN_CHILD:
            return GetChildItem(hItem);
        case TVGN_FIRSTVISIBLE:
            return GetFirstVisibleItem();
        case TVGN_NEXTVISIBLE:
            return GetNextVisibleItem(hItem);
        case TVGN_PREVIOUSVISIBLE:
            return GetPrevVisibleItem(hItem);
        case TVGN_DROPHILITE:
            return GetDropHilightItem();
        case TVGN_CARET:
            return GetSelectedItem();
        case TVGN_LASTVISIBLE:
            return GetLastVisibleItem();
        default:
            return nullptr;
    }
}

HTREEITEM CTreeCtrl::GetFirstShownSelectedItem() const { return m_store.ToHandle(m_store.FirstShownSelected()); }

HTREEITEM CTreeCtrl::GetNextShownSelectedItem(HTREEITEM hItem) const {
    const Slot s = ItemSlot(hItem);
    if (s == kNil || !m_store.IsVisible(s)) return nullptr;
    return m_store.ToHandle(m_store.NextShownSelected(s));
}

HTREEITEM CTreeCtrl::GetPrevShownSelectedItem(HTREEITEM hItem) const {
    const Slot s = ItemSlot(hItem);
    if (s == kNil || !m_store.IsVisible(s)) return nullptr;
    return m_store.ToHandle(m_store.PrevShownSelected(s));
}

BOOL CTreeCtrl::HasSelectedInSubtree(HTREEITEM hItem) const {
    const Slot s = ItemSlot(hItem);
    return s != kNil && m_store.HasSelectedInSubtree(s);
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const {
    const Slot s = ItemSlot(hItem);
    return s != kNil && m_store.FirstChild(s) != kNil;
}

// Null and TVI_ROOT both name the hidden root above the top-level items. A handle that no longer
// resolves gives kNil instead, so callers can refuse a bad parent and not take it for the top
// level.
CTreeCtrl::Slot CTreeCtrl::ParentSlot(HTREEITEM hParent) const {
    if (hParent == nullptr || hParent == TVI_ROOT) return kRoot;
    return ItemSlot(hParent);
}

// Climbs to the end of the parent chain. A subtree that has been cut off ends at kNil and not at
// kRoot, although its slots still resolve. The cost grows with the depth of the item.
bool CTreeCtrl::IsAttached(Slot s) const {
    Slot x = s;
    while (x != kRoot && x != kNil) x = m_store.Parent(x);
    return x == kRoot;
}

BOOL CTreeCtrl::GetItem(TVITEM* pItem) const {
    if (!pItem) return FALSE;
    const Slot s = ItemSlot(pItem->hItem);
    if (s == kNil) return FALSE;
    const UINT mask = pItem->mask;
    if (mask & TVIF_TEXT && pItem->pszText && pItem->cchTextMax > 0) {
        const std::u16string_view text = m_store.Text(s);
        // cchTextMax counts the terminating null, so one unit is kept back for it. A buffer of 5
        // receives "fold" and the null from the label "folder"; a buffer of 1 receives the null
        // alone.
        const std::size_t n = std::min(text.size(), static_cast<std::size_t>(pItem->cchTextMax - 1));
        std::copy_n(text.begin(), n, pItem->pszText);
        pItem->pszText[n] = 0;
    }
    if (mask & TVIF_IMAGE) pItem->iImage = m_store.Image(s);
    if (mask & TVIF_SELECTEDIMAGE) pItem->iSelectedImage = m_store.SelectedImage(s);
    if (mask & TVIF_PARAM) pItem->lParam = m_store.Param(s);
    // Only the bits asked for in stateMask are answered; the others come back as zero, whatever
    // the caller had in state.
    if (mask & TVIF_STATE) pItem->state = m_store.State(s) & pItem->stateMask;
    if (mask & TVIF_CHILDREN) pItem->cChildren = m_store.FirstChild(s) != kNil ? 1 : 0;
    if (mask & TVIF_INTEGRAL) pItem->iIntegral = m_store.Integral(s);
    return TRUE;
}

BOOL CTreeCtrl::SetItem(const TVITEM* pItem) {
    if (!pItem) return FALSE;
    const Slot s = ItemSlot(pItem->hItem);
    if (s == kNil) return FALSE;
    if (ApplyItem(s, *pItem))
        StructureChanged();
    else
        InvalidateSlot(s);
    return TRUE;
}

// Answers whether the change moved rows (expansion or row height), not just one row's look.
bool CTreeCtrl::ApplyItem(Slot s, const TVITEM& item) {
    const UINT mask = item.mask;
    // TVIF_TEXT with a null pointer empties the label; to keep the label, leave the flag out of
    // the mask.
    if (mask & TVIF_TEXT) m_store.SetText(s, item.pszText ? std::u16string_view(item.pszText) : std::u16string_view());
    if (mask & (TVIF_IMAGE | TVIF_SELECTEDIMAGE)) {
        // The store takes both images at once, so the one that the mask does not name is read back
        // and written unchanged.
        m_store.SetImages(s, mask & TVIF_IMAGE ? item.iImage : m_store.Image(s),
                          mask & TVIF_SELECTEDIMAGE ? item.iSelectedImage : m_store.SelectedImage(s));
    }
    if (mask & TVIF_PARAM) m_store.SetParam(s, item.lParam);
    // Judged by what the request names and not by comparing values: setting TVIS_EXPANDED to the
    // value it already has still counts as moving rows. That costs a full repaint at worst, while
    // a missed change would leave the rows on screen wrong.
    const bool bRowsChange = (mask & TVIF_INTEGRAL) || ((mask & TVIF_STATE) && (item.stateMask & TVIS_EXPANDED));
    if (mask & TVIF_STATE) m_store.SetState(s, item.state, item.stateMask);
    if (mask & TVIF_INTEGRAL) m_store.SetIntegral(s, item.iIntegral);
    return bRowsChange;
}

void CTreeCtrl::FillItem(TVITEM& item, Slot s) const {
    item = TVITEM{};
    // No item gives a blank structure, which is how a handler sees that there was no caret before,
    // or that there is none after.
    if (s == kNil) return;
    item.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.hItem = m_store.ToHandle(s);
    item.state = m_store.State(s);
    item.stateMask = CTreeItemStore::kUserStateMask;
    item.lParam = m_store.Param(s);
    item.iImage = m_store.Image(s);
    item.iSelectedImage = m_store.SelectedImage(s);
}

std::u16string CTreeCtrl::GetItemText(HTREEITEM hItem) const { return std::u16string(GetItemTextView(hItem)); }

// The view does not own the text, so it must not be kept across a change of the label or the
// deletion of the item. GetItemText gives a copy for that.
std::u16string_view CTreeCtrl::GetItemTextView(HTREEITEM hItem) const {
    const Slot s = ItemSlot(hItem);
    return s == kNil ? std::u16string_view() : m_store.Text(s);
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, std::u16string_view text) {
    const Slot s = ItemSlot(hItem);
    if (s == kNil) return FALSE;
    m_store.SetText(s, text);
    InvalidateSlot(s);
    return TRUE;
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, const char16_t* pszText) {
    return SetItemText(hItem, pszText ? std::u16string_view(pszText) : std::u16string_view());
}

UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const {
    const Slot s = ItemSlot(hItem);
    return s == kNil ? 0 : m_store.State(s) & nStateMask;
}

// Goes through SetItem, so a change of TVIS_EXPANDED refreshes the rows. It sends no notifications
// and does not move m_nCaret, even when TVIS_SELECTED is set; SelectItem and Expand do the full
// work.
BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask) {
    TVITEM item;
    item.mask = TVIF_STATE;
    item.hItem = hItem;
    item.state = nState;
    item.stateMask = nStateMask;
    return SetItem(&item);
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const {
    const Slot s = ItemSlot(hItem);
    if (s == kNil) return FALSE;
    nImage = m_store.Image(s);
    nSelectedImage = m_store.SelectedImage(s);
    return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage) {
    TVITEM item;
    item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.hItem = hItem;
    item.iImage = nImage;
    item.iSelectedImage = nSelectedImage;
    return SetItem(&item);
}

LPARAM CTreeCtrl::GetItemData(HTREEITEM hItem) const {
    const Slot s = ItemSlot(hItem);
    return s == kNil ? 0 : m_store.Param(s);
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, LPARAM lParam) {
    const Slot s = ItemSlot(hItem);
    if (s == kNil) return FALSE;
    m_store.SetParam(s, lParam);
    return TRUE;
}

HTREEITEM CTreeCtrl::InsertItem(const TVINSERTSTRUCT* pInsert) {
    if (!pInsert) return nullptr;
    return m_store.ToHandle(InsertSlot(*pInsert));
}

HTREEITEM CTreeCtrl::InsertItem(const char16_t* pszItem, HTREEITEM hParent, HTREEITEM hInsertAfter) {
    return InsertItem(TVIF_TEXT, pszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(std::u16string_view item, HTREEITEM hParent, HTREEITEM hInsertAfter) {
    const std::u16string text(item);  // TVITEM carries a null-terminated label
    return InsertItem(text.c_str(), hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(const char16_t* pszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter) {
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, pszItem, nImage, nSelectedImage, 0, 0, 0, hParent,
                      hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(UINT nMask, const char16_t* pszItem, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter) {
    TVINSERTSTRUCT insert;
    insert.hParent = hParent;
    insert.hInsertAfter = hInsertAfter;
    insert.item.mask = nMask;
    insert.item.pszText = const_cast<char16_t*>(pszItem);  // only read
    insert.item.iImage = nImage;
    insert.item.iSelectedImage = nSelectedImage;
    insert.item.state = nState;
    insert.item.stateMask = nStateMask;
    insert.item.lParam = lParam;
    return InsertItem(&insert);
}

// The parent and the position are settled before a slot is allocated, so a refused request leaves
// nothing behind in the store. Kept in this order, the early returns need no clean-up.
CTreeCtrl::Slot CTreeCtrl::InsertSlot(const TVINSERTSTRUCT& insert) {
    const Slot parent = ParentSlot(insert.hParent);
    if (parent == kNil) return kNil;
    // While deletion notifications run, a subtree being deleted must not gain items.
    if (m_nDeleting > 0 && !IsAttached(parent)) return kNil;
    const bool bHasText = (insert.item.mask & TVIF_TEXT) && insert.item.pszText;
    const std::u16string_view text = bHasText ? std::u16string_view(insert.item.pszText) : std::u16string_view();
    const Slot prev = ResolveInsertAfter(parent, insert.hInsertAfter, text);
    if (prev == kRoot) return kNil;  // insert-after names an item outside this sibling list
    const Slot s = m_store.Allocate(text);
    if (s == kNil) return kNil;
    // The label was given to Allocate, so it is taken out of the mask. The other attributes are
    // set while the item is still unlinked, and Link then brings it into the tree complete.
    TVITEM attributes = insert.item;
    attributes.mask &= ~TVIF_TEXT;
    ApplyItem(s, attributes);
    m_store.Link(s, parent, prev);
    StructureChanged();
    return s;
}

// Answers the sibling to insert after (kNil: first), or kRoot when the request is not valid.
CTreeCtrl::Slot CTreeCtrl::ResolveInsertAfter(Slot parent, HTREEITEM hInsertAfter, std::u16string_view text) const {
    if (hInsertAfter == nullptr || hInsertAfter == TVI_LAST) return m_store.LastChild(parent);
    if (hInsertAfter == TVI_FIRST) return kNil;
    if (hInsertAfter == TVI_SORT) {
        // Walks the siblings up to the first that sorts after the new label, so the result is in
        // order only if they already were. Between "apple" and "Cherry", "banana" stops at
        // "Cherry" and goes behind "apple"; equal labels go behind those already there. Siblings
        // are folded anew at each insertion, so for many items it is cheaper to append and then
        // call SortChildren.
        const std::u16string key = FoldLabel(text);
        Slot prev = kNil;
        for (Slot c = m_store.FirstChild(parent); c != kNil; c = m_store.Next(c)) {
            if (CompareFoldedLabels(FoldLabel(m_store.Text(c)), key) > 0) break;
            prev = c;
        }
        return prev;
    }
    const Slot after = ItemSlot(hInsertAfter);
    if (after == kNil || m_store.Parent(after) != parent) return kRoot;
    return after;
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem) {
    if (hItem == TVI_ROOT) return DeleteAllItems();
    const Slot s = ItemSlot(hItem);
    // IsAttached turns away an item whose subtree is already cut off, so that a handler running
    // during a deletion cannot delete it a second time. DiscardSlot follows only when DetachSlot
    // has succeeded.
    if (s == kNil || !IsAttached(s) || !DetachSlot(s)) return FALSE;
    DiscardSlot(s);
    return TRUE;
}

BOOL CTreeCtrl::DeleteAllItems() {
    // Refused while deletion notifications run: clearing the store from a handler would take away
    // the slots that the outer deletion is still going through.
    if (m_nDeleting > 0) return FALSE;
    EndEditLabelNow(TRUE);
    // Dropped before the handlers run, so that none of these still points to an item about to be
    // freed.
    m_nCaret = m_nDropTarget = m_nTop = m_nPendingEdit = kNil;
    m_press = Press{};
    std::vector<Slot> slots;
    // The slots are listed before the first notification, parents before their children, so the
    // walk does not depend on links while handlers run. The store is cleared only after the last
    // one, and a handler can therefore still read the item it is told about.
    for (Slot s = m_store.FirstChild(kRoot); s != kNil; s = m_store.NextInSubtree(s, kRoot)) slots.push_back(s);
    ++m_nDeleting;
    NotifyDeleted(slots);
    --m_nDeleting;
    m_store.Clear();
    StructureChanged();
    return TRUE;
}

void CTreeCtrl::NotifyDeleted(const std::vector<Slot>& slots) {
    for (Slot x : slots) {
        NMTREEVIEW nm;
        // The label and images are left out; the handle and lParam are what a handler needs to
        // find and free its own data for the item.
        nm.itemOld.mask = TVIF_HANDLE | TVIF_PARAM;
        nm.itemOld.hItem = m_store.ToHandle(x);
        nm.itemOld.lParam = m_store.Param(x);
        Notify(nm.hdr, TVN_DELETEITEM);
    }
}

// Drops every reference the control keeps to items of the subtree of s, except the caret.
void CTreeCtrl::ForgetSubtree(Slot s) {
    // Ended first, while the item being edited is still in the store.
    if (m_nEditItem != kNil && m_store.IsInSubtree(s, m_nEditItem)) EndEditLabelNow(TRUE);
    if (m_nPendingEdit != kNil && m_store.IsInSubtree(s, m_nPendingEdit)) m_nPendingEdit = kNil;
    // The press is remembered as a handle and not as a slot, so it has to be resolved before it
    // can be compared; if its item has gone already, there is nothing to drop.
    const Slot nPressed = ItemSlot(m_press.hItem);
    if (nPressed != kNil && m_store.IsInSubtree(s, nPressed)) m_press = Press{};
    if (m_nDropTarget != kNil && m_store.IsInSubtree(s, m_nDropTarget)) m_nDropTarget = kNil;
}

// The next sibling, else the previous sibling, else the parent (none at the top level).
CTreeCtrl::Slot CTreeCtrl::CaretAfterDeleting(Slot s) const {
    if (m_store.Next(s) != kNil) return m_store.Next(s);
    if (m_store.Prev(s) != kNil) return m_store.Prev(s);
    const Slot parent = m_store.Parent(s);
    return parent == kRoot ? kNil : parent;
}

BOOL CTreeCtrl::SortChildren(HTREEITEM hItem) {
    const Slot parent = ParentSlot(hItem);
    if (parent == kNil) return FALSE;
    // Each label is folded once; the sort is stable, so labels equal but for case keep their order.
    std::unordered_map<Slot, std::u16string> keys;
    for (Slot c = m_store.FirstChild(parent); c != kNil; c = m_store.Next(c))
        keys.emplace(c, FoldLabel(m_store.Text(c)));
    m_store.SortChildren(parent, [&keys](Slot a, Slot b) { return CompareFoldedLabels(keys.at(a), keys.at(b)) < 0; });
    StructureChanged();
    return TRUE;
}

// Everything is checked before a link is touched, so FALSE means that the order is unchanged. For
// children a, b and c, the list a, b, b has the right length and the right parent but is refused
// for its repeat.
BOOL CTreeCtrl::SetChildOrder(HTREEITEM hParent, const std::vector<HTREEITEM>& vecOrder) {
    const Slot parent = ParentSlot(hParent);
    if (parent == kNil) return FALSE;
    std::vector<Slot> order;
    order.reserve(vecOrder.size());
    for (HTREEITEM h : vecOrder) {
        const Slot s = ItemSlot(h);
        if (s == kNil || m_store.Parent(s) != parent) return FALSE;
        order.push_back(s);
    }
    std::size_t nChildren = 0;
    for (Slot c = m_store.FirstChild(parent); c != kNil; c = m_store.Next(c)) ++nChildren;
    // Sorting brings repeats next to each other. It is done on a copy because order must keep the
    // caller's sequence for RelinkChildren.
    std::vector<Slot> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    // Every slot belongs to parent, so the same count without repeats names each child once.
    if (sorted.size() != nChildren || std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return FALSE;
    m_store.RelinkChildren(parent, order);
    StructureChanged();
    return TRUE;
}

BOOL CTreeCtrl::SelectItem(HTREEITEM hItem) {
    const Slot s = ItemSlot(hItem);
    // Null clears the selection, but a handle that does not resolve is an error and must not clear
    // it by accident.
    if (hItem && s == kNil) return FALSE;
    if (!ChangeCaret(s, TVC_UNKNOWN)) return FALSE;
    // The caret is compared again because a TVN_SELCHANGED handler may have moved it. Selecting
    // the item that is already the caret also comes here, and so scrolls it into view.
    if (s != kNil && m_nCaret == s) EnsureVisible(hItem);  // expands collapsed ancestors too
    return TRUE;
}

// Moves the caret in three parts: TVN_SELCHANGING, which may refuse, then the states and m_nCaret,
// then TVN_SELCHANGED. bForce overrides a refusal but not the deletion of the target. Selecting
// the present caret succeeds without notifications.
bool CTreeCtrl::ChangeCaret(Slot s, UINT nAction, bool bForce) {
    if (s == m_nCaret) return true;
    NMTREEVIEW nm;
    nm.action = nAction;
    FillItem(nm.itemOld, m_nCaret);
    FillItem(nm.itemNew, s);
    if (Notify(nm.hdr, TVN_SELCHANGING) != 0 && !bForce) return false;
    if (s != kNil && ItemSlot(nm.itemNew.hItem) != s) return false;  // deleted by a handler
    // Read after the notification, since a handler may itself have moved the caret; the slot from
    // before could leave a second item marked as selected.
    const Slot old = m_nCaret;
    if (old != kNil) {
        m_store.SetState(old, 0, TVIS_SELECTED);
        InvalidateSlot(old);
    }
    if (s != kNil) {
        m_store.SetState(s, TVIS_SELECTED, TVIS_SELECTED);
        InvalidateSlot(s);
    }
    m_nCaret = s;
    // m_nCaret is already the new item when the handlers run, while the states in nm are those
    // from before the change.
    Notify(nm.hdr, TVN_SELCHANGED);
    return true;
}

BOOL CTreeCtrl::SelectDropTarget(HTREEITEM hItem) {
    const Slot s = ItemSlot(hItem);
    if (hItem && s == kNil) return FALSE;
    // The old mark is removed before the new one is set, so choosing the same item again leaves it
    // marked.
    if (m_nDropTarget != kNil) {
        m_store.SetState(m_nDropTarget, 0, TVIS_DROPHILITED);
        InvalidateSlot(m_nDropTarget);
    }
    m_nDropTarget = s;
    if (s != kNil) {
        m_store.SetState(s, TVIS_DROPHILITED, TVIS_DROPHILITED);
        InvalidateSlot(s);
    }
    Invalidate(FALSE);  // the highlight of the selection depends on whether a drop target exists
    return TRUE;
}

BOOL CTreeCtrl::SelectSetFirstVisible(HTREEITEM hItem) {
    const Slot s = ItemSlot(hItem);
    // An item under a collapsed parent is refused and not revealed; EnsureVisible is the call that
    // opens the parents.
    if (s == kNil || !m_store.IsVisible(s)) return FALSE;
    SetTopRow(m_store.RowOf(s));
    return TRUE;
}

BOOL CTreeCtrl::Select(HTREEITEM hItem, UINT nCode) {
    switch (nCode) {
        case TVGN_CARET:
            return SelectItem(hItem);
        case TVGN_DROPHILITE:
            return SelectDropTarget(hItem);
        case TVGN_FIRSTVISIBLE:
            return SelectSetFirstVisible(hItem);
        default:
            return FALSE;
    }
}

BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode) {
    const Slot s = ItemSlot(hItem);
    if (s == kNil) return FALSE;
    return ExpandSlot(s, nCode);
}

// Expands or collapses s with TVN_ITEMEXPANDING (nonzero refuses) and TVN_ITEMEXPANDED. An item
// without children cannot change; one already in the wanted state succeeds without notifications.
bool CTreeCtrl::ExpandSlot(Slot s, UINT nCode) {
    // TVE_TOGGLE is TVE_COLLAPSE and TVE_EXPAND together, so as a mask it keeps the action and
    // removes modifier flags. If neither bit is left, there is nothing to do.
    const UINT nCodeAction = nCode & TVE_TOGGLE;
    if (nCodeAction == 0 || m_store.FirstChild(s) == kNil) return false;
    const bool bExpanded = m_store.IsExpanded(s);
    const bool bExpand = nCodeAction == TVE_TOGGLE ? !bExpanded : nCodeAction == TVE_EXPAND;
    if (bExpand == bExpanded) return true;
    return ChangeExpansion(s, bExpand, false);
}

// Toggling is not accepted here. An item already in the wanted state is still processed, unlike in
// ExpandSlot, because items below it may differ. Only hItem itself is announced; those below
// change without notifications of their own.
BOOL CTreeCtrl::ExpandSubtree(HTREEITEM hItem, UINT nCode) {
    const Slot s = ItemSlot(hItem);
    const UINT nCodeAction = nCode & TVE_TOGGLE;
    if (s == kNil || m_store.FirstChild(s) == kNil || (nCodeAction != TVE_EXPAND && nCodeAction != TVE_COLLAPSE))
        return FALSE;
    return ChangeExpansion(s, nCodeAction == TVE_EXPAND, true);
}

bool CTreeCtrl::ChangeExpansion(Slot s, bool bExpand, bool bSubtree) {
    NMTREEVIEW nm;
    nm.action = bExpand ? TVE_EXPAND : TVE_COLLAPSE;
    FillItem(nm.itemNew, s);
    if (Notify(nm.hdr, TVN_ITEMEXPANDING) != 0) return false;
    // The handler may have deleted the item, and its slot must not be used unless the handle still
    // leads to it.
    if (ItemSlot(nm.itemNew.hItem) != s) return false;
    if (bSubtree) {
        if (!ChangeSubtreeExpansion(s, bExpand)) return false;  // the item went meanwhile
    } else {
        m_store.SetExpanded(s, bExpand);
        // This bit is not removed by a collapse, so it tells whether the item has ever been
        // opened.
        if (bExpand) m_store.SetState(s, TVIS_EXPANDEDONCE, TVIS_EXPANDEDONCE);
        AfterExpansion(s, bExpand);
    }
    // Filled again so that TVN_ITEMEXPANDED carries the state after the change and not the one
    // sent with TVN_ITEMEXPANDING.
    FillItem(nm.itemNew, s);
    Notify(nm.hdr, TVN_ITEMEXPANDED);
    return true;
}

bool CTreeCtrl::ChangeSubtreeExpansion(Slot s, bool bExpand) {
    // Taken now because the item may be deleted between slices; at the end the handle shows
    // whether s still means the same item.
    const HTREEITEM hItem = m_store.ToHandle(s);
    // A collapse closes s at once, so the first row and the caret leave what it hides before the
    // tree is painted again.
    CSubtreeExpansion expansion(m_store, s, bExpand);
    AfterExpansion(s, bExpand);
    // A large subtree goes on in slices, the tree painted between them and the person's input held
    // until the last one.
    const auto slice = [this, &expansion] {
        const bool bMore = expansion.StepFor(kExpansionSlice);
        StructureChanged();
        return bMore;
    };
    // The first slice runs right here, so a subtree that fits into it never involves the service.
    // The lambda refers to the local expansion, which is why this must wait until the last slice
    // is over.
    if (slice()) GetLongWorkService().RunInSlicesAndWait(slice);
    return ItemSlot(hItem) == s;
}

void CTreeCtrl::AfterExpansion(Slot s, bool bExpand) {
    // A first row inside the collapsed subtree would be a hidden item, so the collapsed one takes
    // its place. This comes before StructureChanged, and the caret last, so that handlers called
    // by ChangeCaret find the rows already settled.
    if (!bExpand && m_nTop != kNil && m_nTop != s && m_store.IsInSubtree(s, m_nTop)) m_nTop = s;
    StructureChanged();
    // A caret hidden by the collapse moves to the collapsed item.
    if (!bExpand && m_nCaret != kNil && m_nCaret != s && m_store.IsInSubtree(s, m_nCaret))
        ChangeCaret(s, TVC_UNKNOWN, true);
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM hItem) {
    const Slot s = ItemSlot(hItem);
    if (s == kNil) return FALSE;
    std::vector<Slot> ancestors;
    for (Slot p = m_store.Parent(s); p != kRoot && p != kNil; p = m_store.Parent(p)) ancestors.push_back(p);
    // The list runs from the parent upwards and is opened in reverse, outermost first: for C in B
    // in A it holds B, A, and A opens before B. If a handler refuses one, the search ends there
    // and those already opened stay open.
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
        if (!m_store.IsExpanded(*it) && !ExpandSlot(*it, TVE_EXPAND)) return FALSE;
    }
    // Opening the ancestors ran handlers, which may have deleted the item.
    if (ItemSlot(hItem) != s) return FALSE;
    return ScrollIntoView(s);
}

LRESULT CTreeCtrl::Notify(NMHDR& hdr, int nCode) {
    hdr.hwndFrom = this;
    hdr.idFrom = GetDlgCtrlID();
    hdr.code = nCode;
    bool bUnhandled = false;
    // A handler can cause another notification before it returns, so the outer call's flag is put
    // aside and restored afterwards; otherwise the inner one would decide whether the outer one
    // reaches the parent.
    bool* pPrevious = m_pNotifyUnhandled;
    m_pNotifyUnhandled = &bUnhandled;
    LRESULT result = 0;
    DispatchReflected(&hdr, &result);
    m_pNotifyUnhandled = pPrevious;
    // When the notification is passed on, the parent's answer replaces the handler's. This is how
    // a parent can refuse a TVN_SELCHANGING or TVN_ITEMEXPANDING.
    if (bUnhandled && GetParent())
        result = GetParent()->SendMessage(WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
    return result;
}

void CTreeCtrl::DispatchReflected(NMHDR* pHdr, LRESULT* pResult) {
    switch (pHdr->code) {
        case TVN_SELCHANGING:
            OnSelChanging(pHdr, pResult);
            break;
        case TVN_SELCHANGED:
            OnSelChanged(pHdr, pResult);
            break;
        case TVN_ITEMEXPANDING:
            OnItemExpanding(pHdr, pResult);
            break;
        case TVN_ITEMEXPANDED:
            OnItemExpanded(pHdr, pResult);
            break;
        case TVN_BEGINDRAG:
            OnBeginDrag(pHdr, pResult);
            break;
        case TVN_BEGINRDRAG:
            OnBeginRDrag(pHdr, pResult);
            break;
        case TVN_DELETEITEM:
            OnDeleteItem(pHdr, pResult);
            break;
        case TVN_BEGINLABELEDIT:
            OnBeginLabelEdit(pHdr, pResult);
            break;
        case TVN_ENDLABELEDIT:
            OnEndLabelEdit(pHdr, pResult);
            break;
        case NM_CLICK:
            OnClick(pHdr, pResult);
            break;
        case NM_DBLCLK:
            OnDblClk(pHdr, pResult);
            break;
        case NM_RCLICK:
            OnRClick(pHdr, pResult);
            break;
        case NM_RETURN:
            OnReturn(pHdr, pResult);
            break;
        case NM_CUSTOMDRAW:
            OnCustomDraw(pHdr, pResult);
            break;
        case NM_SETFOCUS:
            OnNotifySetFocus(pHdr, pResult);
            break;
        case NM_KILLFOCUS:
            OnNotifyKillFocus(pHdr, pResult);
            break;
        default:
            PassNotificationOn();
            break;
    }
}

void CTreeCtrl::PassNotificationOn() {
    // The pointer is null outside Notify, so a handler called directly does no harm here.
    if (m_pNotifyUnhandled) *m_pNotifyUnhandled = true;
}

// These base versions only mark the notification as unhandled. An override that does not call its
// base version keeps the notification from the parent, and its own *pResult is then the answer.
void CTreeCtrl::OnSelChanging(NMHDR*, LRESULT*) { PassNotificationOn(); }
void CTreeCtrl::OnSelChanged(NMHDR*, LRESULT*) { PassNotificationOn(); }
void CTreeCtrl::OnItemExpanding(NMHDR*, LRESULT*) { PassNotificationOn(); }
void CTreeCtrl::OnItemExpanded(NMHDR*, LRESULT*) { PassNotificationOn(); }
void CTreeCtrl::OnBeginDrag(NMHDR*, LRESULT*) { PassNotificationOn(); }
void CTreeCtrl::OnBeginRDrag(NMHDR*, LRESULT*) { PassNotificationOn(); }
void CTreeCtrl::OnDeleteItem(NMHDR*, LRESULT*) { PassNotificationOn(); }
void CTreeCtrl::OnBeginLabelEdit(NMHDR*, LRESULT*) { PassNotificationOn(); }
void CTreeCtrl::OnEndLabelEdit(NMHDR*, LRESULT*) { PassNotificationOn(); }
void CTreeCtrl::OnClick(NMHDR*, LRESULT*) { PassNotificationOn(); }
void CTreeCtrl::OnDblClk(NMHDR*, LRESULT*) { PassNotificationOn(); }
void CTreeCtrl::OnRClick(NMHDR*, LRESULT*) { PassNotificationOn(); }
void CTreeCtrl::OnReturn(NMHDR*, LRESULT*) { PassNotificationOn(); }
void CTreeCtrl::OnCustomDraw(NMHDR*, LRESULT*) { PassNotificationOn(); }
void CTreeCtrl::OnNotifySetFocus(NMHDR*, LRESULT*) { PassNotificationOn(); }
void CTreeCtrl::OnNotifyKillFocus(NMHDR*, LRESULT*) { PassNotificationOn(); }

void CTreeCtrl::StructureChanged() {
    // Goes up on each call, also when no row has moved, so an equal number means that nothing has
    // passed through here in between.
    ++m_nStructureVersion;
    Invalidate();
}
