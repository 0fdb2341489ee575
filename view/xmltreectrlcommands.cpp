// CXMLTreeCtrl: where new items go, the new-item keys, and the context menu's greyed entries and
// keyboard placement.
#include "view/xmltreectrl.h"

#include "view/xmllabels.h"

// Unwritten is the refusal value: callers offer a new item only for another role. A null parent is
// refused, so New Sibling is off for a top-level item, whose GetParentItem is null; the top level
// itself is asked about with TVI_ROOT, where only an element passes.
EItemRole CXMLTreeCtrl::NewItemRoleUnder(HTREEITEM hParent) const {
    if (!hParent) {
        return EItemRole::Unwritten;
    }
    const EItemRole childRole = RoleOfChildrenOf(*this, hParent);
    if (hParent == TVI_ROOT) {
        return childRole == EItemRole::Element ? EItemRole::Element : EItemRole::Unwritten;
    }
    return childRole == EItemRole::Element || childRole == EItemRole::Attribute ? childRole : EItemRole::Unwritten;
}

// Gives hItem back unchanged when it is no element or has no child group, so a caller can detect a
// missing group by comparing the result with what it passed.
HTREEITEM CXMLTreeCtrl::NewChildParentOf(HTREEITEM hItem) const {
    if (ClassifyItem(*this, hItem) != EItemRole::Element) {
        return hItem;
    }
    for (HTREEITEM hGroup = GetChildItem(hItem); hGroup; hGroup = GetNextSiblingItem(hGroup)) {
        if (ClassifyItem(*this, hGroup) == EItemRole::ChildGroup) {
            return hGroup;
        }
    }
    return hItem;
}

void CXMLTreeCtrl::PlaceAfterCurrentItem(TVINSERTSTRUCT& insert) const {
    const HTREEITEM hCurrent = GetSelectedItem();
    // Only the default position, TVI_LAST, is overridden. With children A, B, C and B current, a
    // new item under the same parent lands between B and C; with the current item elsewhere it
    // still goes last.
    if (insert.hInsertAfter == TVI_LAST && hCurrent && insert.hParent != TVI_ROOT &&
        GetParentItem(hCurrent) == insert.hParent) {
        insert.hInsertAfter = hCurrent;
    }
}

bool CXMLTreeCtrl::DoNewChild(HTREEITEM hItem) { return CEditTreeCtrlEx::DoNewChild(NewChildParentOf(hItem)); }

bool CXMLTreeCtrl::HandleKeyDown(UINT nVirtKey, LPARAM lKeyData) {
    if (HandleCompletionKey(nVirtKey)) {
        return true;
    }
    // Read before the base class handles the key, since that call may open or close the label
    // edit.
    const bool bEditingLabel = GetEditControl() != nullptr;
    if (CEditTreeCtrlEx::HandleKeyDown(nVirtKey, lKeyData)) {
        return true;
    }
    // Outside a label edit, Insert counts as handled even when the base class declined it.
    return !bEditingLabel && nVirtKey == VK_INSERT;
}

bool CXMLTreeCtrl::CanDoCommand(UINT nID, HTREEITEM hItem) {
    switch (nID) {
        case ID_RENAME:
            return hItem && !IsReservedLabel(GetItemText(hItem));
        case ID_DELETE:
            return hItem && hItem != DocumentElementItem(*this) && !IsReservedLabel(GetItemText(hItem));
        case ID_NEW_SIBLING:
            return hItem && NewItemRoleUnder(GetParentItem(hItem)) != EItemRole::Unwritten;
        case ID_NEW_CHILD:
            // Asks about the same parent that DoNewChild will use, so the menu entry and the
            // command agree.
            return hItem && NewItemRoleUnder(NewChildParentOf(hItem)) != EItemRole::Unwritten;
        case ID_NEW_ROOT:
            return NewItemRoleUnder(TVI_ROOT) != EItemRole::Unwritten;
        default:
            return CEditTreeCtrlEx::CanDoCommand(nID, hItem);
    }
}

void CXMLTreeCtrl::OnContextMenu(CWnd* pWnd, CPoint pos) {
    const HTREEITEM hCurrent = GetSelectedItem();
    CRect rcLabel;
    // Windows sends the position (-1, -1) when the context menu is opened from the keyboard.
    const bool bKeyboard = pos.x == -1 && pos.y == -1;
    if (!bKeyboard || !hCurrent || !EnsureVisible(hCurrent) || !GetItemRect(hCurrent, &rcLabel, TRUE)) {
        CEditTreeCtrlEx::OnContextMenu(pWnd, pos);
        return;
    }
    // The menu opens below the start of the label, a point that hits the item itself.
    CPoint pt(rcLabel.left + 1, rcLabel.bottom - 1);
    ClientToScreen(&pt);
    ShowContextMenu(pt);
}
