#include "model/layout/elementdepthpath.h"

#include "model/xerces/xmldepth.h"

XERCES_CPP_NAMESPACE_USE

unsigned TElementDepthPath::DepthOf(const DOMNode* node) {
    if (!CutAfter(node)) {
        m_vecChain.assign(1, node);
        m_nFirstDepth = ElementDepthOf(node);
    }
    return m_nFirstDepth + static_cast<unsigned>(m_vecChain.size() - 1);
}

void TElementDepthPath::Appended(const DOMNode* parent, const DOMNode* child) {
    if (m_vecChain.empty() || m_vecChain.back() != parent) {
        Forget();
        return;
    }
    m_vecChain.push_back(child);
}

void TElementDepthPath::ChildrenReplaced(const DOMNode* node) {
    if (!CutAfter(node)) {
        Forget();
    }
}

void TElementDepthPath::Forget() { m_vecChain.clear(); }

bool TElementDepthPath::CutAfter(const DOMNode* node) {
    // Searched from the end: a top-down build returns to a recent ancestor, so the search and
    // the cut together cost no more than the appends that made the chain.
    for (std::size_t count = m_vecChain.size(); count > 0; --count) {
        if (m_vecChain[count - 1] == node) {
            m_vecChain.resize(count);
            return true;
        }
    }
    return false;
}
