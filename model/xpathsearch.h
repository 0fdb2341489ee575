// XPath 1.0 searches over the document a parser holds, evaluated by the XPath library over the
// parser's own DOM. Prefixes are those the document element declares (model/xpathtokens.h says
// how they match, since the document is read without namespace processing), plus a prefix the
// caller names for the default namespace.
//
// A search only reads the document: it may run on another thread while nothing else reads or
// changes the document. It stops, answering Cancelled, soon after its cancel flag is set (the
// copy checks it every few thousand nodes, the evaluation at every node it steps from). Costs:
// a simple path (model/xpathsimplepath.h) is answered by one walk over the DOM itself; for any
// other expression the library walks its own copy of the document (model/xpathsourcetree.h): a
// search given a copy made beforehand (CopyForXPath) walks only that, one without makes its copy
// first and lets it go at its end.
#pragma once

#include "model/xmlnode.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class TXMLParser;
class TXPathSourceTree;

struct TXPathQuery {
    std::u16string expression;
    // The prefix that names the default namespace of the document element; empty: none.
    std::u16string defaultPrefix;
    // About how many elements and attributes the document holds (it sizes the search's tables;
    // 0 for a small document).
    std::size_t sizeHint = 0;
};

// One selected node: an element, or one of its attributes. A text, comment or processing
// instruction selects the element that holds it, the document node its document element.
struct TXPathMatch {
    xercesc_3_2::DOMNode* pElement = nullptr;
    std::u16string attribute;  // the attribute's name; empty for the element itself

    bool operator==(const TXPathMatch&) const = default;
};

struct TXPathOutcome {
    enum class EStatus {
        Nodes,       // matches holds the selected nodes, in document order (may be none)
        Value,       // the expression gives a number, a string or a boolean: value holds it
        Invalid,     // the expression does not parse, or fails: message says why
        Cancelled,   // the cancel flag stopped the search
        NoDocument,  // the parser holds no document element
    };
    EStatus status = EStatus::NoDocument;
    std::vector<TXPathMatch> matches;
    std::u16string value;
    // "unexpected ')' at 14", "the prefix 'y' is not declared at 3": places count from 1.
    std::u16string message;
};

// Evaluates query over the parser's document, from the document node.
TXPathOutcome EvaluateXPath(TXMLParser& parser, const TXPathQuery& query, const std::atomic<bool>& cancelled);

// A copy of the parser's document for searches, sized by sizeHint as a query's; null when the
// cancel flag stopped it, the parser holds no document element or memory ran out. The copy
// stands for the document as it is now: it must be let go of when the document changes.
std::shared_ptr<TXPathSourceTree> CopyForXPath(TXMLParser& parser, std::size_t sizeHint,
                                               const std::atomic<bool>& cancelled);
// As above, but a copy the cancel flag stopped is handed to pStopped unfinished rather than freed
// here: freeing a large copy takes a while, and reads nothing of the model.
std::shared_ptr<TXPathSourceTree> CopyForXPath(TXMLParser& parser, std::size_t sizeHint,
                                               const std::atomic<bool>& cancelled,
                                               std::shared_ptr<TXPathSourceTree>& pStopped);

// As above, over copy instead of a copy of its own. copy must have been made of the parser's
// document as it is now; a copy of another document is not read (the search makes its own).
TXPathOutcome EvaluateXPath(TXMLParser& parser, TXPathSourceTree& copy, const TXPathQuery& query,
                            const std::atomic<bool>& cancelled);

// Whether a search for query reads a copy of the document: false for a simple path and for an
// expression that does not parse, which a search answers without one (it reads no document).
bool XPathSearchReadsCopy(const TXPathQuery& query);
