/*
 * Maps items to the DOM nodes they stand for and remembers, for a node with several items, which
 * item had it first. Copy() and MarkShared() both enter the node in one shared set; only the first
 * entry can record an original, which then stands until MarkUnshared() or Clear().
 */
#include "view/elementbindings.h"

xercesc_3_2::DOMNode* TElementBindings::Find(HTREEITEM hItem) const { return m_mapNodes.Find(hItem); }

void TElementBindings::Bind(HTREEITEM hItem, xercesc_3_2::DOMNode* pNode) {
    if (pNode && hItem) {
        m_mapNodes.Set(hItem, pNode);
    } else {
        m_mapNodes.Erase(hItem);
    }
}

void TElementBindings::Copy(HTREEITEM hSource, HTREEITEM hCopy) {
    m_longValues.Copy(hSource, hCopy);
    xercesc_3_2::DOMNode* pNode = Find(hSource);
    // When the source has no node, this erases any binding hCopy had.
    Bind(hCopy, pNode);
    // An element shared already (pasted back twice, say) has no original among its items.
    if (pNode && m_setShared.insert(pNode).second) {
        m_mapOriginals.emplace(pNode, hSource);
    }
}

void TElementBindings::MarkShared(xercesc_3_2::DOMNode* pNode) {
    if (!m_setShared.insert(pNode).second) {
        return;
    }
    // A node that no cut item stood for gets no original, so IsOriginal() is false for all its
    // items.
    if (const auto it = m_mapCutItems.find(pNode); it != m_mapCutItems.end()) {
        m_mapOriginals.emplace(pNode, it->second);
    }
}

bool TElementBindings::IsOriginal(HTREEITEM hItem, xercesc_3_2::DOMNode* pNode) const {
    const auto it = m_mapOriginals.find(pNode);
    return it != m_mapOriginals.end() && it->second == hItem;
}

void TElementBindings::Clear() {
    m_mapNodes.Clear();
    MarkUnshared();
    m_longValues.Clear();
    ForgetCut();
}

std::unordered_map<xercesc_3_2::DOMNode*, HTREEITEM> TElementBindings::ItemsByElement() const {
    std::unordered_map<xercesc_3_2::DOMNode*, HTREEITEM> items;
    items.reserve(m_mapNodes.GetCount());
    // emplace() keeps the first item met for a node and ignores later ones.
    m_mapNodes.ForEach([&items](HTREEITEM hItem, xercesc_3_2::DOMNode* pNode) { items.emplace(pNode, hItem); });
    return items;
}
