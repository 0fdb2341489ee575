// CEditTreeCtrlEx: a CEditTreeCtrl in which the user selects several items at once. The selection
// is kept in the items' own TVIS_SELECTED bit; the control's current item (the caret) is the anchor
// of range selection and is not always selected itself. Ctrl+click, Shift+click and Shift+arrows
// extend the selection, Ctrl+A and the context menu select all or none, a press right of a label or
// below the last item pulls a rubber band (CEditTreeTracker), and a drag carries every selected item
// (CDragDataEx). Delete and drop act on every selected item that has no selected ancestor; renaming
// and new items are refused while two or more items are selected. Multiple selection can be
// switched off: every caret change then leaves the new caret as the only selected item.
//
// "Display order" below is the order of GetRootItem and GetNextVisibleItem: every item whose
// ancestors are all expanded, scrolled into view or not.
#pragma once

#include "treectrl/dragdataex.h"
#include "treectrl/edittreectrl.h"
#include "treectrl/edittreetracker.h"

#include <memory>
#include <vector>

class CImageList;

class CEditTreeCtrlEx : public CEditTreeCtrl {
public:
    // Commands of the context-menu entries "Select All" and "Select None".
    static constexpr UINT ID_SELECT_ALL = 34555;
    static constexpr UINT ID_SELECT_NONE = 34556;

    // Multiple selection starts switched on; Ctrl+A selects all.
    CEditTreeCtrlEx();
    ~CEditTreeCtrlEx() override = default;

    bool IsMultiSelect() const { return m_bMultiSelect; }
    // Sets the switch; the current selection stays as it is.
    void EnableMultiSelect(bool bEnable) { m_bMultiSelect = bEnable; }

    // Selected items in display order: the count in O(1), each step of a walk in O(depth).
    int GetSelectedCount() const;
    HTREEITEM GetFirstSelectedItem() const;  // null when none
    // The first selected item after / the last before hItem; null for a null hItem or when none.
    HTREEITEM GetNextSelectedItem(HTREEITEM hItem) const;
    HTREEITEM GetPrevSelectedItem(HTREEITEM hItem) const;
    bool IsSelected(HTREEITEM hItem) const { return GetItemState(hItem, TVIS_SELECTED) != 0; }

    // Clears TVIS_SELECTED on hFrom (null: the first top-level item), every sibling after it and
    // all their descendants, collapsed branches included; hExcept keeps its state.
    void DeselectAll(HTREEITEM hExcept, HTREEITEM hFrom = nullptr);
    // Selects every item in display order; the caret stays.
    void SelectAllVisible();
    // Selects the items in display order from whichever of the two comes first to the other, both
    // included; nothing is cleared. A null end makes the range the other end alone; an end not in
    // display order selects nothing.
    void SelectRange(HTREEITEM hFrom, HTREEITEM hTo);
    // Clears TVIS_SELECTED on hFirst, its following siblings and all their descendants.
    void DeselectSubtree(HTREEITEM hFirst);
    void DeselectItem(HTREEITEM hItem);
    // Appends every selected item without a selected ancestor, in display order.
    void CollectTopSelectedItems(std::vector<HTREEITEM>& vecItems) const;
    // Repaints the label of every selected item in view.
    void InvalidateSelectedItems();
    // The drag image of the current selection, owned by the caller: none for no selection, the
    // control's own picture of a single item, else one row of icon and label per selected item on a
    // white background that is also the transparent colour. Null when it cannot be made.
    std::unique_ptr<CImageList> CreateMultiDragImage();

    // Renaming and new items only while at most one item is selected.
    bool CanEditLabel(HTREEITEM hItem) override;
    bool CanInsertItem(HTREEITEM hParent) override;
    // Refuses a target that is selected or lies below a selected item.
    bool CanDropItem(HTREEITEM hDragged, HTREEITEM hTarget, EDropHint hint) override;
    // With multiple selection on, appends "Select All" and "Select None".
    void ExtendContextMenu(CMenu* pMenu) override;
    void BeginDragging() override;
    void EndDragging() override;
    // Drops every selected item without a selected ancestor at the target; hDragged is not used.
    void DropItem(HTREEITEM hDragged, HTREEITEM hTarget, EDropHint hint, bool bCopy) override;
    std::unique_ptr<CDragData> CreateDragData(HTREEITEM hDragged, bool bRightDrag) override;
    // Deletes every selected item without a selected ancestor; hItem is not used. False at the
    // first item that cannot be deleted, the earlier deletions standing.
    bool DoDelete(HTREEITEM hItem) override;
    // Ctrl+A and "Select All": SelectAllVisible, then true; hItem is not used.
    virtual bool DoSelectAll(HTREEITEM hItem);

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSelectAllNone(UINT nID);

    void OnLButtonDown(UINT nFlags, CPoint point) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;

    void OnSelChanging(NMHDR* pNMHDR, LRESULT* pResult) override;
    void OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult) override;
    void OnClick(NMHDR* pNMHDR, LRESULT* pResult) override;
    void OnItemExpanded(NMHDR* pNMHDR, LRESULT* pResult) override;
    void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult) override;
    // NM_SETFOCUS and NM_KILLFOCUS.
    void OnNotifySetFocus(NMHDR* pNMHDR, LRESULT* pResult) override;
    void OnNotifyKillFocus(NMHDR* pNMHDR, LRESULT* pResult) override;

    // Set when a caret change begins: whether the old caret was selected; read when it has happened.
    bool m_bOldItemSelected = false;
    CEditTreeTracker m_tracker;
    bool m_bMultiSelect = true;

private:
    void SelectItemState(HTREEITEM hItem) { SetItemState(hItem, TVIS_SELECTED, TVIS_SELECTED); }
    // The caret-change rules with multiple selection on.
    void SelChangingMulti(const NMTREEVIEW& nm, LRESULT* pResult);
    void SelChangedMulti(const NMTREEVIEW& nm);
    // With multiple selection off: clears the bit on every item except the new caret.
    void DeselectAllButCaret(const NMTREEVIEW& nm);
    void RepaintSelectionForFocus();
    // False for a handle whose item was deleted or is out of the tree.
    bool ItemExists(HTREEITEM hItem) const;
};
