#include "treectrl/dragdataex.h"

#include "treectrl/edittreectrlex.h"

#include <cassert>

CDragDataEx::CDragDataEx(CEditTreeCtrlEx* pTree, HTREEITEM hDragItem, bool bRightDrag)
    : CDragData(pTree, hDragItem, bRightDrag) {}

// The constructor takes only a CEditTreeCtrlEx, so the tree is always one.
CEditTreeCtrlEx& CDragDataEx::Tree() const { return static_cast<CEditTreeCtrlEx&>(*m_pTreeCtrl); }

void CDragDataEx::CreateDragImage() {
    assert(m_pDragImage == nullptr && "a second drag image");
    if (m_pDragImage) return;
    StartDragImage(Tree().CreateMultiDragImage());
}
