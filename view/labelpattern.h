// A pattern over item labels, from the find bar's fields: the text as it stands (Text) or a
// regular expression in the syntax of the Unicode library (RegularExpression); found anywhere in
// a label or as the whole label, with or without regard to case. It finds and replaces; a
// replacement for a regular expression names its groups as $1, $2 ... ($0 the whole match, \$ a
// dollar), while a replacement for a text stands as written.
// Costs: the pattern is compiled once; each label is matched in one pass of the library's matcher.
#pragma once

#include "platform/core/findbar.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class TLabelPattern {
public:
    explicit TLabelPattern(const TFindRequest& request);
    ~TLabelPattern();
    TLabelPattern(const TLabelPattern&) = delete;
    TLabelPattern& operator=(const TLabelPattern&) = delete;

    // False when the expression does not compile; GetError says why ("U_REGEX_MISSING_CLOSE_BRACKET
    // at 4"), places counted from 1.
    bool IsValid() const { return m_pMatcher != nullptr; }
    const std::u16string& GetError() const { return m_error; }

    bool Matches(std::u16string_view text) const;
    // text with every match (the whole text, for a whole-label pattern) replaced; nothing when
    // nothing matches or the replacement names a group the pattern lacks.
    std::optional<std::u16string> Replace(std::u16string_view text, std::u16string_view replacement) const;

private:
    struct TMatcher;
    std::unique_ptr<TMatcher> m_pMatcher;
    std::u16string m_error;
    bool m_bLiteral;
};
