/*
 * Measures element nesting upwards through the parents or downwards through a subtree, counting
 * elements only, so text and document nodes add no level.
 */
#include "model/xerces/xmldepth.h"

XERCES_CPP_NAMESPACE_USE

namespace {

unsigned ElementLevel(const DOMNode* node) { return node->getNodeType() == DOMNode::ELEMENT_NODE ? 1 : 0; }

}  // namespace

unsigned ElementDepthOf(const DOMNode* node) {
    unsigned depth = 0;
    for (; node; node = node->getParentNode()) {
        depth += ElementLevel(node);
    }
    return depth;
}

bool ElementDepthExceeds(const DOMNode* node, unsigned maxDepth) {
    if (!node) {
        return false;
    }
    // Pre-order walk of the subtree; depth holds the element levels from node down to current.
    const DOMNode* current = node;
    unsigned depth = ElementLevel(current);
    // In a(b(c), d) the depth runs 1, 2, 3 at c; a maxDepth of 2 answers true there. With 3, the
    // climb to b takes off c's level, and the step to d swaps b's level for d's, giving 2.
    while (true) {
        if (depth > maxDepth) {
            return true;
        }
        if (const DOMNode* child = current->getFirstChild()) {
            current = child;
            depth += ElementLevel(current);
            continue;
        }
        while (current != node && !current->getNextSibling()) {
            depth -= ElementLevel(current);
            current = current->getParentNode();
        }
        if (current == node) {
            return false;
        }
        depth -= ElementLevel(current);
        current = current->getNextSibling();
        depth += ElementLevel(current);
    }
}
