// Simple location paths, answered from the DOM itself: the XPath library evaluates over a copy
// of the document in a tree of its own (model/xpathsourcetree.h), which costs seconds to make on
// a large document after every change, while a path of name tests and simple predicates only
// needs one walk over the elements.
//
// A simple path is a sequence of steps from the document node, each a child step ("/", or none
// at the start) or a descendant step ("//"), testing an element's name ("item" or "*") and
// predicates of the forms [@a], [@a='v'], [@a!='v'], [3], [name()='v'],
// [starts-with(name(),'v')] and [not(contains(name(),'v'))], where an attribute may also be
// written @* or @*[name()='v'] (with the other two name forms too); the last step may select
// attributes instead (@a, @*, each with name predicates). These are the forms the rewriting of
// prefixed names gives (model/xpathtokens.h), so prefixed paths are simple too. Anything else
// (other axes, functions, unions, numbers compared, parentheses) is not, and is left to the
// library. The nodes selected are exactly those the library selects over its copy: elements
// with the children of entity references standing in their place, in document order.
//
// Costs: compiling reads the tokens once. Selecting walks the elements in document order once,
// testing each against the steps that its parent can lead to (a subtree no step can lead into is
// skipped), with the cancel flag checked every few thousand nodes; memory: a frame per open
// element and the matches. Selecting only reads the DOM, as the library's copy does.
#pragma once

#include <xercesc/dom/DOM.hpp>

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/xpathsearch.h"

class TXPathSimplePath {
public:
    // The simple path expression stands for, or nothing when it is not one. expression must
    // have parsed as XPath already (its syntax errors are the library's to name).
    static std::optional<TXPathSimplePath> Compile(std::u16string_view expression);

    // The nodes the path selects in document, in document order; nothing when the cancel flag
    // stopped the walk.
    std::optional<std::vector<TXPathMatch>> Select(const xercesc::DOMDocument& document,
                                                   const std::atomic<bool>& cancelled) const;

    // A condition on a node's name as written ("p:item").
    struct TNameCondition {
        enum class EKind { Is, StartsWith, Lacks };
        EKind kind;
        std::u16string text;
    };
    // Which attributes an attribute reference or step stands for: those whose name meets every
    // condition (none: every attribute).
    using TNameFilter = std::vector<TNameCondition>;

    struct TPredicate {
        enum class EKind { Name, Position, HasAttribute, AttributeIs, AttributeIsNot };
        EKind kind;
        TNameCondition name;         // Name
        TNameFilter attribute;       // HasAttribute, AttributeIs, AttributeIsNot
        std::u16string value;        // AttributeIs, AttributeIsNot
        std::uint32_t position = 0;  // Position: from 1
        std::size_t counter = 0;     // Position: its counter in a frame
    };

    struct TStep {
        bool bDescendant = false;  // after "//": the node may stand anywhere below the step before
        bool bAttribute = false;   // the attributes of the elements the step before leads to
        TNameFilter name;          // an element step's name test, an attribute step's name
        std::vector<TPredicate> predicates;
    };

private:
    class TWalk;

    TXPathSimplePath() = default;

    std::vector<TStep> m_steps;
    std::size_t m_nCounters = 0;
};
