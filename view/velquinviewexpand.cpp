// CTVelquinView: View > Expand All (ID_VIEW_EXPAND_ALL) and Collapse All (ID_VIEW_COLLAPSE_ALL)
// expand or collapse the current item and every item below it, or the document element's when no
// item is current, in one pass over the subtree with one repaint; the current item stays in view.
// Each is enabled when that item has children.
#include "view/velquinview.h"
#include "view/viewcommands.h"

void CTVelquinView::MapExpandCommands() {
    m_commandMap.OnCommand(ID_VIEW_EXPAND_ALL, [this] { ExpandCurrentSubtree(TVE_EXPAND); });
    m_commandMap.OnCommand(ID_VIEW_COLLAPSE_ALL, [this] { ExpandCurrentSubtree(TVE_COLLAPSE); });
    const auto enable = [this](CCmdUI* pCmdUI) { pCmdUI->Enable(m_wndTree.ItemHasChildren(SubtreeToExpand())); };
    m_commandMap.OnUpdate(ID_VIEW_EXPAND_ALL, enable);
    m_commandMap.OnUpdate(ID_VIEW_COLLAPSE_ALL, enable);
}

HTREEITEM CTVelquinView::SubtreeToExpand() const {
    const HTREEITEM hCaret = m_wndTree.GetSelectedItem();
    return hCaret ? hCaret : m_wndTree.GetRootItem();
}

void CTVelquinView::ExpandCurrentSubtree(UINT nCode) {
    const HTREEITEM hTop = SubtreeToExpand();
    if (!m_wndTree.ExpandSubtree(hTop, nCode)) {
        return;
    }
    const HTREEITEM hCaret = m_wndTree.GetSelectedItem();
    m_wndTree.EnsureVisible(hCaret ? hCaret : hTop);
}
