// CTreeCtrl: the tree-view control engine. It keeps the items (links, labels, images, data values,
// state bits, row heights), the caret, the drop target and the scroll position; it lays the rows
// out in pixels, hit-tests points, handles mouse and keyboard input as a desktop tree view does,
// runs in-place label edits, and answers the paint data a renderer draws.
//
// Input arrives as messages to virtual handlers (OnLButtonDown, OnKeyDown, ...) whose base
// implementation is Default(): the control's own behaviour lives in DefWindowProc, so a subclass
// overrides a handler and calls Default() (or the base handler) to keep that behaviour.
//
// Notifications are reflected to the control itself: each goes to a virtual handler (OnSelChanging,
// OnBeginLabelEdit, ...) that sets *pResult. A handler the subclass does not override reaches the
// default, which passes the notification on to the parent window as WM_NOTIFY and takes the
// parent's answer as the result; an overriding handler has handled it and the parent never sees it.
//
// A click is a button press and release: the caret moves, or a button toggles, at the release,
// after NM_CLICK; a move of more than four pixels with the button down (MK_LBUTTON / MK_RBUTTON in
// the move's flags) starts a drag instead. A second click on the caret's label starts a label edit
// through a posted message, which a double click cancels before the messages are pumped.
#pragma once

#include "platform/core/wnd.h"
#include "platform/treeview/edit.h"
#include "platform/treeview/treeitemstore.h"
#include "platform/treeview/treetypes.h"

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CImageList;

// A straight piece of a connecting line, in client coordinates.
struct TreeLineSegment {
    POINT ptFrom{};
    POINT ptTo{};
};

// One row in view, as the renderer draws it. Empty rectangles are parts the row does not have.
struct TreePaintRow {
    HTREEITEM hItem = nullptr;
    int nDepth = 0;  // 0 for a top-level item
    int nLevel = 0;  // indent columns left of the item (depth, plus one with lines at the root)
    CRect rcRow, rcButton, rcStateIcon, rcIcon, rcLabel;
    std::u16string strLabel;
    UINT nState = 0;
    int nImage = -1;      // image drawn in rcIcon (the selected image for the caret)
    int nStateImage = 0;  // state image index (TVIS_STATEIMAGEMASK)
    int nOverlay = 0;     // overlay image index (TVIS_OVERLAYMASK)
    bool bHasChildren = false;
    bool bExpanded = false;
    bool bCaret = false;
    bool bFocused = false;  // the caret of a control that has the focus
    bool bSelected = false;
    bool bDropHilited = false;
    bool bHighlighted = false;  // the label is drawn in the highlight colours
    COLORREF clrText = 0;       // after custom draw
    COLORREF clrTextBk = 0;     // label background after custom draw
    // For each indent column left of the item: whether the vertical line of that column goes on
    // below this row (its ancestor, or for the last column the item itself, has a next sibling).
    std::vector<bool> vecLevelContinues;
    std::vector<TreeLineSegment> vecLines;  // dotted lines to draw, empty without TVS_HASLINES
};

struct TreePaintData {
    std::vector<TreePaintRow> vecRows;
    CRect rcClient;
    COLORREF clrBk = 0;
    COLORREF clrText = 0;
    COLORREF clrLine = 0;
    bool bEraseBackground = true;  // false when the WM_ERASEBKGND handler suppressed erasing
    bool bHasFocus = false;
    CImageList* pImageList = nullptr;
    CImageList* pStateImageList = nullptr;
};

// Scroll bar values for a host: rows vertically, pixels horizontally.
struct TreeScrollInfo {
    int nMin = 0;
    int nMax = 0;  // inclusive; below nMin when there is nothing to scroll
    int nPage = 0;
    int nPos = 0;
};

class CTreeCtrl : public CWnd, private CEdit::IListener {
public:
    CTreeCtrl();
    ~CTreeCtrl() override;

    // Creates the control window with TVS_* (and window) styles.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Items: walks. Every walk answers null for a null, pseudo or deleted handle.
    UINT GetCount() const { return static_cast<UINT>(m_store.GetCount()); }
    // Changes whenever a label or the tree's shape changes; the same number means the same labels
    // in the same places.
    std::uint64_t GetContentVersion() const { return m_store.GetContentVersion(); }
    // Items that carry TVIS_SELECTED, detached ones included. O(1).
    UINT GetSelectedStateCount() const { return static_cast<UINT>(m_store.GetSelectedStateCount()); }
    // Items in display order that carry TVIS_SELECTED. O(1).
    UINT GetShownSelectedCount() const { return static_cast<UINT>(m_store.GetShownSelectedCount()); }
    // The first item in display order that carries TVIS_SELECTED, and the next or the previous one
    // from hItem (an item in display order); null when there is none. Each costs O(depth) steps
    // that pass over every subtree without a selected item at once.
    HTREEITEM GetFirstShownSelectedItem() const;
    HTREEITEM GetNextShownSelectedItem(HTREEITEM hItem) const;
    HTREEITEM GetPrevShownSelectedItem(HTREEITEM hItem) const;
    // Whether hItem or an item below it, shown or hidden, carries TVIS_SELECTED. O(1).
    BOOL HasSelectedInSubtree(HTREEITEM hItem) const;
    HTREEITEM GetRootItem() const;
    HTREEITEM GetParentItem(HTREEITEM hItem) const;
    HTREEITEM GetChildItem(HTREEITEM hItem) const;  // null or TVI_ROOT: the first top-level item
    HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const;
    HTREEITEM GetPrevSiblingItem(HTREEITEM hItem) const;
    HTREEITEM GetNextVisibleItem(HTREEITEM hItem) const;  // null when hItem is hidden
    HTREEITEM GetPrevVisibleItem(HTREEITEM hItem) const;
    // The row of hItem in display order (0 for the first item), or -1 when it is hidden or no item.
    // O(depth), each step over a sibling list's index.
    std::int64_t GetItemRow(HTREEITEM hItem) const;
    HTREEITEM GetFirstVisibleItem() const;  // the first item scrolled into view
    HTREEITEM GetLastVisibleItem() const;   // the last item in display order
    HTREEITEM GetSelectedItem() const { return m_store.ToHandle(m_nCaret); }
    HTREEITEM GetDropHilightItem() const { return m_store.ToHandle(m_nDropTarget); }
    HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode) const;
    BOOL ItemHasChildren(HTREEITEM hItem) const;

    // Items: attributes.
    BOOL GetItem(TVITEM* pItem) const;
    BOOL SetItem(const TVITEM* pItem);
    std::u16string GetItemText(HTREEITEM hItem) const;  // empty for null or a bad handle
    // The label as the control holds it, without a copy; empty for null or a bad handle. Valid
    // until the item's label changes or the item is deleted; not null-terminated.
    std::u16string_view GetItemTextView(HTREEITEM hItem) const;
    BOOL SetItemText(HTREEITEM hItem, std::u16string_view text);
    BOOL SetItemText(HTREEITEM hItem, const char16_t* pszText);  // null sets the empty label
    UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const;
    BOOL SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask);
    BOOL GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const;
    BOOL SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage);
    LPARAM GetItemData(HTREEITEM hItem) const;
    BOOL SetItemData(HTREEITEM hItem, LPARAM lParam);

    // Items: structure.
    HTREEITEM InsertItem(const TVINSERTSTRUCT* pInsert);  // null on failure
    HTREEITEM InsertItem(const char16_t* pszItem, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
    HTREEITEM InsertItem(std::u16string_view item, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
    HTREEITEM InsertItem(const char16_t* pszItem, int nImage, int nSelectedImage, HTREEITEM hParent = TVI_ROOT,
                         HTREEITEM hInsertAfter = TVI_LAST);
    HTREEITEM InsertItem(UINT nMask, const char16_t* pszItem, int nImage, int nSelectedImage, UINT nState,
                         UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter);
    // Removes the item and its subtree, reporting TVN_DELETEITEM for each; TVI_ROOT clears the tree.
    BOOL DeleteItem(HTREEITEM hItem);
    BOOL DeleteAllItems();
    // Orders the children of hItem (null or TVI_ROOT: the top level) by label, ignoring case.
    BOOL SortChildren(HTREEITEM hItem);
    // Puts the children of hParent (null or TVI_ROOT: the top level) into the order given, which
    // must name each of them exactly once; FALSE (and nothing changed) otherwise. O(children).
    BOOL SetChildOrder(HTREEITEM hParent, const std::vector<HTREEITEM>& vecOrder);

    // Detached subtrees (treectrl_detach.cpp), for an edit history that takes a subtree out and puts
    // it back later. A detached subtree keeps its items with their labels, states, data values and
    // handles, but is no longer part of the tree: no walk from the tree reaches it, the caret and
    // the other marks leave it as on a deletion, and no TVN_DELETEITEM is reported. AttachItem puts
    // it back; DeleteDetachedItem finally deletes it, reporting TVN_DELETEITEM for each of its items
    // then. Subtrees still detached when all items are deleted (DeleteAllItems, the window's
    // destruction) are freed with them, without notifications. Detaching and attaching cost
    // O(depth), whatever the size of the subtree.
    // Answers hItem, or null when it is not an item of the tree.
    HTREEITEM DetachItem(HTREEITEM hItem);
    // Links a detached subtree under hParent (null or TVI_ROOT: the top level) after hInsertAfter
    // (TVI_FIRST, TVI_LAST or a child of hParent). FALSE when hItem is not a detached subtree or the
    // place is not in the tree.
    BOOL AttachItem(HTREEITEM hItem, HTREEITEM hParent, HTREEITEM hInsertAfter);
    // Deletes a detached subtree with notifications; FALSE when hItem is not one.
    BOOL DeleteDetachedItem(HTREEITEM hItem);
    // True for an item that belongs to the tree, false for a detached, deleted or null one. O(depth).
    BOOL IsItemInTree(HTREEITEM hItem) const;

    // Caret, drop target, expansion, scrolling into view.
    BOOL SelectItem(HTREEITEM hItem);        // reports TVC_UNKNOWN; nothing when hItem is current
    BOOL SelectDropTarget(HTREEITEM hItem);  // null removes the highlight
    BOOL SelectSetFirstVisible(HTREEITEM hItem);
    BOOL Select(HTREEITEM hItem, UINT nCode);  // TVGN_CARET, TVGN_DROPHILITE, TVGN_FIRSTVISIBLE
    BOOL Expand(HTREEITEM hItem, UINT nCode);  // TVE_EXPAND, TVE_COLLAPSE, TVE_TOGGLE
    // Expands (TVE_EXPAND) or collapses (TVE_COLLAPSE) hItem and every item below it that has
    // children, in one pass over the subtree and with one repaint. One TVN_ITEMEXPANDING (nonzero
    // refuses it all) and one TVN_ITEMEXPANDED are reported, for hItem. A collapse moves the caret
    // to hItem when it was below it. FALSE for an item without children or a refusal.
    BOOL ExpandSubtree(HTREEITEM hItem, UINT nCode);
    BOOL EnsureVisible(HTREEITEM hItem);

    // Text dropped onto the control from another program, hItem being the item under the drop
    // point (null: none). The control itself takes no text and answers FALSE; a subclass that
    // knows what text means there answers whether it took it.
    virtual BOOL OnDropText(HTREEITEM /*hItem*/, std::u16string_view /*text*/) { return FALSE; }

    // Every item labelled text shares one stored copy of it, for labels that very many items
    // carry; up to CTreeLabelArena::kMaxPinned such labels.
    void ShareLabel(std::u16string_view text) { m_store.PinLabel(text); }

    // Label editing.
    // null when refused or impossible. The TVN_BEGINLABELEDIT handler may point the record's
    // pszText at another text for the edit to start with (the handler keeps it until EditLabel
    // has returned).
    CEdit* EditLabel(HTREEITEM hItem);
    CEdit* GetEditControl() const { return m_pEdit.get(); }
    BOOL EndEditLabelNow(BOOL bCancel);
    // A new image list holding a picture of the item (icon and label), owned by the caller; null for
    // a bad handle or when the picture cannot be made.
    CImageList* CreateDragImage(HTREEITEM hItem);

    // Appearance and geometry.
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);  // answers the previous one
    CImageList* GetImageList(int nImageListType) const;
    int SetItemHeight(int cyHeight);  // -1 or less restores the default; answers the previous height
    int GetItemHeight() const;
    void SetIndent(int nIndent);
    int GetIndent() const { return m_nIndent; }
    COLORREF SetBkColor(COLORREF clr);  // CLR_DEFAULT (-1) restores the system colour
    COLORREF GetBkColor() const { return m_clrBk; }
    COLORREF SetTextColor(COLORREF clr);
    COLORREF GetTextColor() const { return m_clrText; }
    COLORREF SetLineColor(COLORREF clr);
    COLORREF GetLineColor() const { return m_clrLine; }
    UINT GetVisibleCount() const;                                          // rows that fit wholly into the client area
    BOOL GetItemRect(HTREEITEM hItem, RECT* pRect, BOOL bTextOnly) const;  // fails out of view
    HTREEITEM HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    HTREEITEM HitTest(TVHITTESTINFO* pHitTestInfo) const;
    TreeScrollInfo GetScrollInfo(int nBar) const;
    int GetScrollPos(int nBar) const { return GetScrollInfo(nBar).nPos; }
    void SetScrollPos(int nBar, int nPos);

    // Paint data for the renderer: runs the erase and custom-draw notifications and answers the
    // rows in view with everything needed to draw them.
    TreePaintData BuildPaintData();

protected:
    // The image a row shows, given the one the item holds: a derived control may pick it by what
    // the item stands for (the selected image for the caret is asked the same way).
    virtual int RowImage(HTREEITEM /*hItem*/, int nStoredImage) const { return nStoredImage; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;
    void OnSize(UINT nType, int cx, int cy) override;

    // Message handlers; each base implementation is Default().
    virtual void OnLButtonDown(UINT nFlags, CPoint point);
    virtual void OnLButtonUp(UINT nFlags, CPoint point);
    virtual void OnLButtonDblClk(UINT nFlags, CPoint point);
    virtual void OnRButtonDown(UINT nFlags, CPoint point);
    virtual void OnRButtonUp(UINT nFlags, CPoint point);
    virtual void OnMouseMove(UINT nFlags, CPoint point);
    virtual BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnContextMenu(CWnd* pWnd, CPoint pos);  // the default passes it to the parent
    virtual void OnSetFocus(CWnd* pOldWnd);
    virtual void OnKillFocus(CWnd* pNewWnd);
    virtual BOOL OnEraseBkgnd(CDC* pDC);

    // Reflected notifications; the defaults pass them on to the parent (see the top of the file).
    virtual void OnSelChanging(NMHDR* pNMHDR, LRESULT* pResult);
    virtual void OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
    virtual void OnItemExpanding(NMHDR* pNMHDR, LRESULT* pResult);
    virtual void OnItemExpanded(NMHDR* pNMHDR, LRESULT* pResult);
    virtual void OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult);
    virtual void OnBeginRDrag(NMHDR* pNMHDR, LRESULT* pResult);
    virtual void OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult);
    virtual void OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    virtual void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    virtual void OnClick(NMHDR* pNMHDR, LRESULT* pResult);
    virtual void OnDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    virtual void OnRClick(NMHDR* pNMHDR, LRESULT* pResult);
    virtual void OnReturn(NMHDR* pNMHDR, LRESULT* pResult);
    virtual void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    // The text of the label edit in progress changed (typed, or set by the program).
    virtual void OnEditTextChanged(CEdit* /*pEdit*/) {}
    virtual void OnNotifySetFocus(NMHDR* pNMHDR, LRESULT* pResult);
    virtual void OnNotifyKillFocus(NMHDR* pNMHDR, LRESULT* pResult);

private:
    using Slot = CTreeItemStore::Slot;
    static constexpr Slot kNil = CTreeItemStore::kNil;
    static constexpr Slot kRoot = CTreeItemStore::kRoot;

    // Pixel layout of one row.
    struct RowGeometry {
        CRect rcRow, rcButton, rcStateIcon, rcIcon, rcLabel;
        int nLevel = 0;
    };
    // A mouse press that may still become a click or a drag.
    struct Press {
        bool bActive = false;
        bool bRight = false;
        bool bItemWasCaret = false;
        HTREEITEM hItem = nullptr;
        UINT nHitFlags = 0;
        CPoint pt;
    };

    // treectrl.cpp: items and notifications.
    Slot ItemSlot(HTREEITEM h) const { return m_store.FromHandle(h); }
    Slot ParentSlot(HTREEITEM hParent) const;
    bool IsAttached(Slot s) const;
    Slot InsertSlot(const TVINSERTSTRUCT& insert);
    Slot ResolveInsertAfter(Slot parent, HTREEITEM hInsertAfter, std::u16string_view text) const;
    bool ApplyItem(Slot s, const TVITEM& item);
    void FillItem(TVITEM& item, Slot s) const;
    // Takes s out of the tree (see DetachItem); false when a handler removed it meanwhile.
    bool DetachSlot(Slot s);
    // Reports and frees the detached subtree of s.
    void DiscardSlot(Slot s);
    void NotifyDeleted(const std::vector<Slot>& slots);
    void ForgetSubtree(Slot s);
    Slot CaretAfterDeleting(Slot s) const;
    bool ChangeCaret(Slot s, UINT nAction, bool bForce = false);
    bool ExpandSlot(Slot s, UINT nCode);
    // Expands or collapses s, or its whole subtree, with the notifications for s.
    bool ChangeExpansion(Slot s, bool bExpand, bool bSubtree);
    // Expands or collapses s and every item below it that has children, in slices of
    // kExpansionSlice when it takes longer; false when s went meanwhile.
    bool ChangeSubtreeExpansion(Slot s, bool bExpand);
    // After s was expanded or collapsed: the first row and the caret out of what a collapse hid.
    void AfterExpansion(Slot s, bool bExpand);
    static constexpr std::chrono::milliseconds kExpansionSlice{4};
    bool ScrollIntoView(Slot s);
    LRESULT Notify(NMHDR& hdr, int nCode);
    void DispatchReflected(NMHDR* pHdr, LRESULT* pResult);
    void PassNotificationOn();
    void StructureChanged();

    // treectrl_layout.cpp: geometry, scrolling, paint data.
    int RowHeight() const { return GetItemHeight(); }
    int ClientWidth() const;
    int ClientHeight() const;
    int FullRowsInView() const;
    bool HasRootLines() const;
    int LevelOf(Slot s) const;
    void ResolveTop() const;
    std::int64_t TopRow() const;
    std::int64_t MaxTopRow() const;
    void SetTopRow(std::int64_t row);
    void ScrollRows(std::int64_t delta);
    bool RowTop(Slot s, int* pTop) const;  // false when the item is hidden or out of view
    Slot ItemAtY(int y, int* pTop) const;  // the item in view covering client y, or kNil
    RowGeometry LayoutRow(Slot s, int nTop) const;
    int IconSize() const;
    int StateIconSize() const;
    int ContentWidth() const;
    void InvalidateSlot(Slot s);
    void FillPaintRow(TreePaintRow& row, Slot s, const RowGeometry& geometry, bool bFocus) const;
    void FillLines(TreePaintRow& row, Slot s, const RowGeometry& geometry) const;
    void ApplyItemCustomDraw(TreePaintRow& row, Slot s);
    COLORREF EffectiveBkColor() const;
    COLORREF EffectiveTextColor() const;
    COLORREF EffectiveLineColor() const;

    // treectrl_input.cpp: the control's own handling of input.
    void BeginPress(CPoint point, bool bRight);
    void HandleMouseMove(UINT nFlags, CPoint point);
    void HandleLeftRelease();
    void HandleRightRelease(CPoint point);
    void HandleDoubleClick(CPoint point);
    void HandleKeyDown(UINT nChar);
    void HandleChar(char16_t ch);
    // A type-to-find search under way (see HandleChar).
    struct TypeSearch {
        char16_t chFolded = 0;
        Slot first = kNil;  // the first row, where the search wraps to
        Slot start = kNil;  // the item it began after, where it ends
        Slot at = kNil;     // the last item looked at
        Slot caret = kNil;
        unsigned nVersion = 0;  // m_nStructureVersion when it began
    };
    static constexpr std::size_t kTypeSearchSlice = 1u << 17;  // rows looked at between events
    // Looks at the next slice of rows; false once the search has ended (found, or not there).
    bool StepTypeSearch(TypeSearch& search);
    void HandleWheel(short zDelta);
    void MoveCaretByKeyboard(Slot s);
    Slot StepVisible(Slot s, int nRows) const;
    bool SelectsOnClick(UINT nHitFlags) const;

    // treectrl_edit.cpp: in-place label editing.
    void OnEditEnded(CEdit* pEdit, bool bCancel) override;
    void OnEditChanged(CEdit* pEdit) override { OnEditTextChanged(pEdit); }
    void StartPendingEdit();
    void FreeRetiredEdits();

    CTreeItemStore m_store;
    Slot m_nCaret = kNil;
    Slot m_nDropTarget = kNil;
    mutable Slot m_nTop = kNil;          // the item at the top of the view; resolved lazily
    mutable std::int64_t m_nTopRow = 0;  // its row, valid while the two values below match
    mutable unsigned m_nTopRowVersion = 0;
    mutable Slot m_nTopRowSlot = kNil;
    int m_nItemHeight = 0;  // 0: the default from the text metrics
    int m_nIndent = 19;
    int m_nScrollX = 0;
    int m_nWheelRemainder = 0;
    COLORREF m_clrBk = CLR_DEFAULT;
    COLORREF m_clrText = CLR_DEFAULT;
    COLORREF m_clrLine = CLR_DEFAULT;
    CImageList* m_pImageList = nullptr;
    CImageList* m_pStateImageList = nullptr;
    std::unique_ptr<CEdit> m_pEdit;
    // Edits whose window is gone, kept until none of their handlers is still running.
    std::vector<std::unique_ptr<CEdit>> m_vecRetiredEdits;
    Slot m_nEditItem = kNil;
    bool m_bEndingEdit = false;
    Slot m_nPendingEdit = kNil;
    Press m_press;
    bool m_bKeypadCommandChar = false;  // the last key was the keypad's +, - or *
    std::shared_ptr<TypeSearch> m_pTypeSearch;
    bool m_bEraseRequested = false;
    bool* m_pNotifyUnhandled = nullptr;  // set by a default reflected handler
    int m_nDeleting = 0;                 // deletions in progress (notifications running)
    unsigned m_nStructureVersion = 1;    // counts changes that move rows
};
