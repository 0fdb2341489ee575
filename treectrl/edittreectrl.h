// CEditTreeCtrl: a tree control whose items the user renames, creates, deletes, sorts and moves or
// copies by drag and drop, without the control knowing what the items stand for. Keys and menu
// commands reach seven handlers through two tables; every editing step first asks a virtual hook
// (the Can... operations, all answering true here) so that a subclass that knows the items' meaning
// can refuse it. The state of one drag lives in a CDragData (treectrl/dragdata.h).
#pragma once

#include "platform/core/cursors.h"
#include "platform/core/menu.h"
#include "platform/treeview/treectrl.h"
#include "treectrl/drophint.h"
#include "treectrl/treeedithistory.h"

#include <map>
#include <memory>
#include <string>

class CDragData;

class CEditTreeCtrl : public CTreeCtrl {
public:
    // Where a dragged subtree would land (treectrl/drophint.h); the hints are named here too.
    using EDropHint = ::EDropHint;
    using enum ::EDropHint;

    // A key or command handler: one of the virtual Do... operations, called with the current item.
    using Handler = bool (CEditTreeCtrl::*)(HTREEITEM);

    // Command ids of the context menu and of the drop menu.
    static constexpr UINT ID_RENAME = 1;
    static constexpr UINT ID_DELETE = 2;
    static constexpr UINT ID_NEW_SIBLING = 3;
    static constexpr UINT ID_NEW_CHILD = 4;
    static constexpr UINT ID_NEW_ROOT = 5;
    static constexpr UINT ID_SORT_LEVEL = 6;
    static constexpr UINT ID_SORT_LEVEL_AND_BELOW = 7;
    static constexpr UINT ID_DROP_COPY = 15;
    static constexpr UINT ID_DROP_MOVE = 16;
    static constexpr UINT ID_DROP_CANCEL = 17;

    CEditTreeCtrl();
    ~CEditTreeCtrl() override;

    // Takes WM_KEYDOWN out of the normal path when HandleKeyDown consumes it.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The hooks: may this step happen? All answer true in this class.
    virtual bool CanEditLabel(HTREEITEM hItem);
    // May the edited label be stored; the hook may change the record, and what it leaves is stored.
    virtual bool CanSetLabel(TVITEM* pItem);
    virtual bool CanDeleteItem(HTREEITEM hItem);
    // hParent null or TVI_ROOT: the top level.
    virtual bool CanInsertItem(HTREEITEM hParent);
    // May the sibling list that holds hItem be sorted (null: the top level).
    virtual bool CanSortLevel(HTREEITEM hItem);
    virtual bool CanDragItem(TVITEM* pItem);
    // hTarget null: the blank area below the last item.
    virtual bool CanDropItem(HTREEITEM hDragged, HTREEITEM hTarget, EDropHint hint);

    // Would command nID (ID_RENAME to ID_NEW_ROOT) of the context menu do its work on hItem (null:
    // none)? The menu still offers an entry that this refuses, greyed. True in this class.
    virtual bool CanDoCommand(UINT nID, HTREEITEM hItem);

    // Key-map dispatch, with Enter and Escape handed to a label edit or ending a drag. True when the
    // key was consumed.
    virtual bool HandleKeyDown(UINT nVirtKey, LPARAM lKeyData);
    // Inserts the item the record describes, makes it current and starts its label edit. False when
    // refused or when the control inserted nothing.
    virtual bool InsertNewItem(TVINSERTSTRUCT* pInsert);
    // Called once a new item exists and is current, before its label edit starts.
    virtual void OnItemInserted(HTREEITEM hNew);
    // Fills the process-wide drop-cursor table (treectrl/dropcursors.cpp).
    virtual void CreateDropCursors();
    // Sorts the sibling list that holds hItem (null: the current item's list); a changed order is
    // one step.
    virtual void SortLevel(HTREEITEM hItem);
    // Sorts that list and every list of children below it.
    virtual void SortLevelAndBelow(HTREEITEM hItem);
    // Builds and shows the context menu at a screen point; (-1, -1) is a keyboard request.
    virtual void ShowContextMenu(POINT ptScreen);
    // Lets a subclass append entries to the finished context menu; nothing here.
    virtual void ExtendContextMenu(CMenu* pMenu);

    // Drag and drop.
    virtual void BeginDragging();
    virtual void DragMove();
    virtual void DragRelease();
    virtual void EndDragging();
    virtual void SetDropCursor(HTREEITEM hTarget, EDropHint hint);
    virtual void DropItem(HTREEITEM hDragged, HTREEITEM hTarget, EDropHint hint, bool bCopy);
    virtual void ShowDropMenu(POINT ptScreen);
    virtual std::unique_ptr<CDragData> CreateDragData(HTREEITEM hDragged, bool bRightDrag);

    // The handlers of the key map and the command map; true when they did their work.
    virtual bool DoRename(HTREEITEM hItem);
    virtual bool DoNewSibling(HTREEITEM hItem);
    virtual bool DoNewChild(HTREEITEM hItem);
    virtual bool DoNewRoot(HTREEITEM hItem);
    virtual bool DoDelete(HTREEITEM hItem);
    virtual bool DoSortLevel(HTREEITEM hItem);
    virtual bool DoSortLevelAndBelow(HTREEITEM hItem);

    // True when hItem is hRoot or lies below it; false for a null hItem.
    bool IsInSubtree(HTREEITEM hRoot, HTREEITEM hItem) const;
    // Where a drop at the cursor would land, from one hit test there.
    EDropHint ComputeDropHint(HTREEITEM hItem, UINT nHitFlags) const;
    // Follows the cursor during a drag: highlight, auto-expand, scrolling, validation. Answers the
    // item under the cursor (or null) and the validated hint through the argument.
    HTREEITEM UpdateDropTarget(EDropHint& hint);
    // Copies hSource with its subtree under hParent after hInsertAfter; answers the copy, or null
    // (nothing is left behind) when the copy could not be made or would land inside hSource.
    HTREEITEM CopySubtree(HTREEITEM hSource, HTREEITEM hParent, HTREEITEM hInsertAfter);
    // The drag in progress, or null.
    CDragData* GetDragData() const { return m_pDragData.get(); }

    // The edit history (treectrl/edittreehistory.cpp). Every change the control makes to its tree
    // is one step, named after the user's action (the kStep... names). An operation that changes
    // the tree outside the ones below (a paste, a cut) records through the same means: it opens a
    // CTreeEditStepScope on GetEditHistory() with its name, puts new subtrees in with InsertItem
    // and RecordInsertedSubtree, and takes subtrees out with RemoveSubtree.
    static constexpr char16_t kStepRename[] = u"Rename";
    static constexpr char16_t kStepNewItem[] = u"New Item";
    static constexpr char16_t kStepDelete[] = u"Delete";
    static constexpr char16_t kStepSort[] = u"Sort";
    static constexpr char16_t kStepMove[] = u"Move";
    static constexpr char16_t kStepCopy[] = u"Copy";
    CTreeEditHistory& GetEditHistory() { return m_history; }
    const CTreeEditHistory& GetEditHistory() const { return m_history; }
    // Undo and redo are possible when the history has a step and no label edit or drag runs.
    bool CanUndo() const;
    bool CanRedo() const;
    // Replays a step and puts the caret on the item it touched, scrolled into view.
    bool Undo();
    bool Redo();
    // Takes hItem with its subtree out of the tree as part of the open step; the subtree stays
    // detached until the step is discarded. Without an open step it is deleted. False when hItem
    // is not in the tree.
    bool RemoveSubtree(HTREEITEM hItem);
    // Records that hItem with its subtree was just inserted by the open step.
    void RecordInsertedSubtree(HTREEITEM hItem);
    // Makes a new item current; an expansion of its parent that this brings is part of the step.
    void SelectNewItem(HTREEITEM hNew);
    // A new item's first label edit was given up; the item keeps its first label unless an
    // override takes it back with WithdrawNewItem.
    virtual void OnNewItemGivenUp();
    // Takes back the new-item step, new item and all, leaving nothing to redo of it.
    void WithdrawNewItem();

protected:
    // The record of a new item: label "Edit", at the end of hParent's children.
    static void InitNewItemInsert(TVINSERTSTRUCT& insert, HTREEITEM hParent);
    // The context-menu text of command nID (1 to 7), with its key after a tab when the key map
    // binds that key to the command's handler.
    std::u16string CommandMenuText(UINT nID) const;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;
    void OnTreeCommand(UINT nID);
    void OnDropCommand(UINT nID);

    void OnContextMenu(CWnd* pWnd, CPoint pos) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    void OnRButtonUp(UINT nFlags, CPoint point) override;

    void OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult) override;
    void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult) override;
    void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult) override;
    void OnBeginRDrag(NMHDR* pNMHDR, LRESULT* pResult) override;
    void OnSelChanging(NMHDR* pNMHDR, LRESULT* pResult) override;
    void OnRClick(NMHDR* pNMHDR, LRESULT* pResult) override;

    // The drop cursors of every control of the process: hint, then Ctrl down, to the cursor. Empty
    // until the first drag move; the cursors live until the process ends.
    static std::map<EDropHint, std::map<bool, HCURSOR>> s_mapDropCursors;

    // Called for every item that CopySubtree copies, with its copy; nothing here.
    virtual void OnItemCopied(HTREEITEM hSource, HTREEITEM hCopy);

    // Called after every change of the edit history (a new step, an undo, a redo, a new clean
    // point); nothing here.
    virtual void OnEditHistoryChanged();

    std::map<int, std::map<bool, std::map<bool, Handler>>> m_mapKeys;
    std::map<unsigned, Handler> m_mapCommands;
    std::unique_ptr<CDragData> m_pDragData;
    CTreeEditHistory m_history{*this};
    // The item that InsertNewItem has put into label editing: its label is part of its new-item
    // step, not a rename.
    HTREEITEM m_hNewItemEdit = nullptr;

private:
    // Makes hItem current and shows it after a replayed step; null clears the caret.
    void ShowTouchedItem(HTREEITEM hItem);
    void StartDrag(const NMHDR* pNMHDR, bool bRightDrag);
    Handler FindKeyHandler(UINT nVirtKey, bool bCtrl, bool bShift) const;
    bool SendKeyToEdit(UINT nVirtKey, LPARAM lKeyData);
    void BuildAddMenu(CMenu& menu, HTREEITEM hItem, bool bOnItem);
    // Appends command nID, greyed when CanDoCommand refuses it for hItem.
    void AppendCommand(CMenu& menu, UINT nID, HTREEITEM hItem);
    HTREEITEM ItemAtScreenPoint(POINT ptScreen, UINT* pFlags) const;
    HTREEITEM CopyItem(HTREEITEM hSource, HTREEITEM hParent, HTREEITEM hInsertAfter);
    HTREEITEM LastTopLevelItem() const;
};
