// Comparison of item labels without regard to case, as used to sort a level of a tree: both labels
// are folded with Unicode's full default case folding ("ß" and "SS" fold alike, dotted and dotless
// i are not merged) and the folded texts are compared code point by code point.
#pragma once

#include <string>
#include <string_view>

// The label folded with full default case folding; a label that cannot be folded is answered as it is.
std::u16string FoldLabel(std::u16string_view label);
// Negative, zero or positive as folded label a sorts before, with or after folded label b.
int CompareFoldedLabels(std::u16string_view a, std::u16string_view b);
// Folds one UTF-16 code unit with simple case folding (a lone surrogate stays as it is), for
// matching the first letter of a label.
char16_t FoldLabelCase(char16_t c);
