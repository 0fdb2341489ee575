#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "model/xmlnode.h"

// The nodes other than elements that a tree showing every kind of node gives items of their own:
// comments, processing instructions, CDATA sections and text nodes with more than white space.
// Text that is white space only and entity references stay hidden: they are the layout around
// the shown nodes and travel with the node they lead.
enum class EShownNodeKind {
    Text,                   // a text node with more than white space
    CData,                  // a CDATA section
    Comment,                // a comment
    ProcessingInstruction,  // a processing instruction: its target and its data
};

struct TShownNode {
    xercesc_3_2::DOMNode* pNode = nullptr;
    EShownNodeKind kind = EShownNodeKind::Text;
    std::u16string_view target;  // a processing instruction's target; empty for the other kinds
    std::u16string_view value;   // the node's text, or the instruction's data
};

// node as a shown node, or nothing for a node the tree does not show (an element, white space).
std::optional<TShownNode> ShownNodeOf(xercesc_3_2::DOMNode* node);
// The shown nodes among the siblings before node, back to the element before it (or to the first
// sibling), in document order. node may be the document element: the nodes before it at the top.
std::vector<TShownNode> ShownNodesBefore(const xercesc_3_2::DOMNode* node);
// The shown nodes among the siblings after node, up to the next element (or to the last sibling).
std::vector<TShownNode> ShownNodesAfter(const xercesc_3_2::DOMNode* node);
// The shown nodes after the last child element of parent (all its shown children when it has
// none), in document order; for the document, those after the document element.
std::vector<TShownNode> ShownNodesAfterLastElement(const xercesc_3_2::DOMNode* parent);
