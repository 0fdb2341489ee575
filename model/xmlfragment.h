#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/xmlnode.h"

// XML text that is not a document: the clipboard's text of one or more elements, or of
// name="value" attribute pairs, as TXMLParser::ParseFragment reads it.
struct TXMLFragment {
    enum class EKind { Elements, Attributes };

    struct TAttribute {
        std::u16string name;
        std::u16string value;
    };

    EKind kind = EKind::Elements;
    // Set before the parse for a tree that shows every kind of node: the comments, processing
    // instructions, CDATA sections and text with more than white space around the elements are
    // taken too, as handles among the elements' (text outside the elements is then no refusal).
    bool bAllNodes = false;
    // Elements: handles bound to the parsed elements, in text order, imported into the document
    // and not placed in it (detached), as a save finds them when their items are bound to them.
    std::vector<std::unique_ptr<TXMLNode>> elements;
    // The deepest element nesting among them: 1 for elements without child elements.
    unsigned depth = 0;
    // Attributes: the pairs in text order, values with references replaced.
    std::vector<TAttribute> attributes;

    // Why the text was refused: the place in the text (lines and columns count from 1; 0 when the
    // refusal has no place) and the parser's reason.
    unsigned line = 0;
    unsigned column = 0;
    std::u16string reason;
};
