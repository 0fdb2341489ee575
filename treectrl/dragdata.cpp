#include "treectrl/dragdata.h"

#include "treectrl/edittreectrl.h"

#include <cassert>

CDragData::CDragData(CEditTreeCtrl* pTree, HTREEITEM hDragItem, bool bRightDrag)
    : m_pTreeCtrl(pTree), m_hOldCursor(GetCursor()), m_hDragItem(hDragItem), m_bRightDrag(bRightDrag) {
    assert(pTree != nullptr);
}

CDragData::~CDragData() {
    // End() takes the image away; one still here means the drag was never ended. Take it off the
    // screen all the same, so the drag layer does not keep showing a picture of a finished drag.
    assert(m_pDragImage == nullptr);
    if (m_pDragImage) CDragData::DeleteDragImage();
}

void CDragData::Begin() {
    CreateDragImage();
    m_pTreeCtrl->SetCapture();
}

void CDragData::End() {
    DeleteDragImage();
    m_pTreeCtrl->SelectDropTarget(nullptr);
    m_pTreeCtrl->EnsureVisible(m_pTreeCtrl->GetSelectedItem());
    SetCursor(m_hOldCursor);
    // Only the capture this drag took is given up.
    if (CWnd::GetCapture() == m_pTreeCtrl) ReleaseCapture();
}

void CDragData::CreateDragImage() {
    assert(m_pDragImage == nullptr);
    if (m_pDragImage) return;
    StartDragImage(std::unique_ptr<CImageList>(m_pTreeCtrl->CreateDragImage(m_hDragItem)));
}

void CDragData::StartDragImage(std::unique_ptr<CImageList> pImage) {
    m_pDragImage = std::move(pImage);
    if (!m_pDragImage) return;  // no picture follows the cursor; the drag goes on without one
    POINT pt{};
    GetCursorPos(&pt);
    m_pTreeCtrl->ScreenToClient(&pt);
    CImageList::DragShowNolock(TRUE);
    // Asked before BeginDrag, the cursor part is refused: the picture alone hangs from the cursor.
    m_pDragImage->SetDragCursorImage(0, CPoint(0, 0));
    m_pDragImage->BeginDrag(0, CPoint(0, 0));
    CImageList::DragEnter(m_pTreeCtrl, pt);
    CImageList::DragMove(pt);
}

void CDragData::DeleteDragImage() {
    if (m_pDragImage) {
        CImageList::DragLeave(m_pTreeCtrl);
        CImageList::EndDrag();
    }
    m_pDragImage.reset();
}

bool CDragData::ShouldAutoExpand(HTREEITEM hItem) {
    if (hItem != m_hDropItem) {
        m_nHoverCount = 0;
        m_hDropItem = hItem;
        return false;
    }
    if (++m_nHoverCount < kAutoExpandMoves) return false;
    m_nHoverCount = 0;
    return true;
}

void CDragData::HideDragImage() {
    if (m_pDragImage) CImageList::DragLeave(m_pTreeCtrl);
}

void CDragData::ShowDragImage(POINT ptClient) {
    if (m_pDragImage) CImageList::DragEnter(m_pTreeCtrl, ptClient);
}
