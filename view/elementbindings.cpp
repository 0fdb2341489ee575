#include "view/elementbindings.h"

xercesc_3_2::DOMNode* TElementBindings::Find(HTREEITEM hItem) const {
    const auto it = m_mapNodes.find(hItem);
    return it == m_mapNodes.end() ? nullptr : it->second;
}

void TElementBindings::Bind(HTREEITEM hItem, xercesc_3_2::DOMNode* pNode) {
    if (pNode) {
        m_mapNodes[hItem] = pNode;
    } else {
        m_mapNodes.erase(hItem);
    }
}

void TElementBindings::Copy(HTREEITEM hSource, HTREEITEM hCopy) {
    m_longValues.Copy(hSource, hCopy);
    xercesc_3_2::DOMNode* pNode = Find(hSource);
    Bind(hCopy, pNode);
    if (pNode) {
        m_setShared.insert(pNode);
    }
}

void TElementBindings::Clear() {
    m_mapNodes.clear();
    m_setShared.clear();
    m_longValues.Clear();
    ForgetCut();
}

std::unordered_map<xercesc_3_2::DOMNode*, HTREEITEM> TElementBindings::ItemsByElement() const {
    std::unordered_map<xercesc_3_2::DOMNode*, HTREEITEM> items;
    items.reserve(m_mapNodes.size());
    for (const auto& [hItem, pNode] : m_mapNodes) {
        items.emplace(pNode, hItem);
    }
    return items;
}
