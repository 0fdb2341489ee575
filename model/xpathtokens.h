// The tokens of an XPath 1.0 expression with the place each starts at, cut the way the evaluator
// cuts them (so that a token it names by its index can be shown at its place in the text), and
// the rewriting of prefixed name tests for a document read without namespace processing.
//
// The document's elements and attributes carry their names as written ("svg:g"), without a
// namespace; a name test "p:g" is therefore rewritten into a test of the written name
// ("*[name()='p:g']"), "p:*" into a test of its prefix, and a name test with the prefix that the
// user gave the default namespace into a test of the unprefixed name. Prefixes are those the
// document element declares; another prefix is refused with its place.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TXPathToken {
    enum class EKind {
        Name,     // an NCName, "*", a number or an operator name
        Prefix,   // the prefix of a QName, before its ':'
        Colon,    // the ':' of a QName
        Literal,  // a quoted string
        Number,
        Symbol,    // ( ) [ ] | / + - = < > ! , @ $ . .. ::
        Variable,  // the empty namespace token the evaluator puts after '$' before an NCName
    };
    EKind kind;
    std::size_t offset;  // where the token begins, in code units from 0
    std::size_t length;
};

// The tokens of expression; a quote left open runs to the end.
std::vector<TXPathToken> TokenizeXPath(std::u16string_view expression);

struct TXPathRewrite {
    std::u16string expression;  // the expression to evaluate
    // When a prefix is not declared: the prefix and the place of its name test (from 1).
    std::u16string undeclaredPrefix;
    std::size_t undeclaredAt = 0;
};

// Rewrites the prefixed name tests of expression. declared holds the prefixes the document
// element declares; defaultPrefix (may be empty: none) names the default namespace.
TXPathRewrite RewritePrefixedNames(std::u16string_view expression, const std::vector<std::u16string>& declared,
                                   std::u16string_view defaultPrefix);
