// CDragData: what lives only for the length of one drag in a CEditTreeCtrl: the dragged item, the
// item under the cursor at the last move with its hover count, the hint found there, the drag
// image and the cursor to put back at the end. It does not own the tree; it owns its drag image.
#pragma once

#include "platform/core/wintypes.h"
#include "platform/draw/imagelist.h"
#include "platform/treeview/treetypes.h"
#include "treectrl/drophint.h"

#include <cstdint>
#include <memory>

class CEditTreeCtrl;

class CDragData {
public:
    // Moves over one item after which the item under the cursor is expanded.
    static constexpr std::uint16_t kAutoExpandMoves = 15;

    // Remembers the cursor in effect now, to restore it when the drag ends.
    CDragData(CEditTreeCtrl* pTree, HTREEITEM hDragItem, bool bRightDrag);
    virtual ~CDragData();
    CDragData(const CDragData&) = delete;
    CDragData& operator=(const CDragData&) = delete;

    // Shows the drag image and captures the mouse for the tree.
    virtual void Begin();
    // Removes the image and the drop-target highlight, scrolls the current item into view, restores
    // the cursor and releases the capture.
    virtual void End();
    // Makes the drag image of the dragged item and shows it at the cursor.
    virtual void CreateDragImage();
    // Takes the drag image off the screen and frees it.
    virtual void DeleteDragImage();
    // The hover counter: true at the sixteenth consecutive move over hItem, and every fifteen moves
    // after that.
    virtual bool ShouldAutoExpand(HTREEITEM hItem);

    HTREEITEM GetDragItem() const { return m_hDragItem; }
    HTREEITEM GetDropItem() const { return m_hDropItem; }
    void SetDropItem(HTREEITEM hItem) { m_hDropItem = hItem; }
    EDropHint GetDropHint() const { return m_eDropHint; }
    void SetDropHint(EDropHint hint) { m_eDropHint = hint; }
    bool IsRightDrag() const { return m_bRightDrag; }
    bool HasDragImage() const { return m_pDragImage != nullptr; }

    // Take the image off the tree while it repaints, and put it back at a client point.
    void HideDragImage();
    void ShowDragImage(POINT ptClient);

protected:
    // Shows a freshly made image at the cursor; the image list must hold the picture as image 0.
    void StartDragImage(std::unique_ptr<CImageList> pImage);

    CEditTreeCtrl* m_pTreeCtrl;
    HCURSOR m_hOldCursor;
    HTREEITEM m_hDragItem;
    HTREEITEM m_hDropItem = nullptr;
    std::uint16_t m_nHoverCount = 0;
    std::unique_ptr<CImageList> m_pDragImage;
    bool m_bRightDrag;
    EDropHint m_eDropHint = DROP_BELOW;
};
