// Comparison of item labels without regard to case, as used to sort a level of a tree.
#pragma once

#include <string_view>

// Folds one UTF-16 code unit to lower case for the Latin, Greek and Cyrillic letters.
char16_t FoldLabelCase(char16_t c);
// Negative, zero or positive as a sorts before, with or after b, ignoring case.
int CompareLabelsNoCase(std::u16string_view a, std::u16string_view b);
