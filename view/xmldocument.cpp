/*
 * Keeps a duplicate-free list of borrowed tree view pointers in joining order and finds a view by
 * its parent frame; nothing here deletes a view, so each must be removed before it is destroyed.
 */
#include "view/xmldocument.h"

#include "model/xmlparser.h"
#include "view/velquinview.h"

#include <algorithm>

bool CXMLDocument::IsXML11() const {
    // Fetched anew on each call because the model can be away.
    TXMLParser* pParser = GetParser();
    return pParser && pParser->IsXML11();
}

void CXMLDocument::AddTreeView(CTVelquinView& view) {
    if (std::find(m_vecTreeViews.begin(), m_vecTreeViews.end(), &view) == m_vecTreeViews.end()) {
        m_vecTreeViews.push_back(&view);
    }
}

void CXMLDocument::RemoveTreeView(const CTVelquinView& view) { std::erase(m_vecTreeViews, &view); }

CTVelquinView* CXMLDocument::TreeViewIn(const CFrameWnd* pFrame) const {
    const auto it = std::find_if(m_vecTreeViews.begin(), m_vecTreeViews.end(),
                                 [pFrame](const CTVelquinView* pView) { return pView->GetParentFrame() == pFrame; });
    return it != m_vecTreeViews.end() ? *it : nullptr;
}
