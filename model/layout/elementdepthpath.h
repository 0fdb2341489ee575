#pragma once

#include <vector>

#include <xercesc/dom/DOMNode.hpp>

// The depths of the elements along the chain most recently built by appending, so that building
// a tree top-down (each new element appended below the previous one or below one of its
// ancestors) learns each parent's depth without walking up to the top of the tree every time.
// The chain holds nodes each of which is an element child of the one before it, the first one
// at a depth measured by a walk. Only appends keep it true: every other change to the tree must
// be reported with ChildrenReplaced or Forget.
class TElementDepthPath {
public:
    // The element levels from node up to the top of its tree (as ElementDepthOf answers); node
    // becomes the end of the chain.
    unsigned DepthOf(const XERCES_CPP_NAMESPACE::DOMNode* node);

    // The element child has just been appended to the node last given to DepthOf.
    void Appended(const XERCES_CPP_NAMESPACE::DOMNode* parent, const XERCES_CPP_NAMESPACE::DOMNode* child);

    // The children of node were replaced: whatever lay below it left the tree.
    void ChildrenReplaced(const XERCES_CPP_NAMESPACE::DOMNode* node);

    // The tree changed in some other way, or the nodes are gone.
    void Forget();

private:
    // Cuts the chain after node and answers true, or answers false when node is not in it.
    bool CutAfter(const XERCES_CPP_NAMESPACE::DOMNode* node);

    std::vector<const XERCES_CPP_NAMESPACE::DOMNode*> m_vecChain;
    unsigned m_nFirstDepth = 0;  // depth of m_vecChain.front()
};
