/*
 * Folds labels with ICU and orders the folded texts. Folding and comparing are separate steps, so
 * a caller that sorts can fold each label once and compare the results many times.
 * CompareFoldedLabels does no folding itself and expects both texts to have been through
 * FoldLabel.
 */
#include "platform/treeview/labelcompare.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <climits>

namespace {

// Full folding lengthens a text at most threefold (one code point becomes up to three).
constexpr std::size_t kMaxFoldGrowth = 3;

bool FitsInt32(std::size_t n) { return n <= static_cast<std::size_t>(INT32_MAX); }

}  // namespace

std::u16string FoldLabel(std::u16string_view label) {
    // ICU takes lengths as int32_t, so the enlarged buffer has to fit one, not just the label.
    if (label.empty() || !FitsInt32(label.size() * kMaxFoldGrowth)) return std::u16string(label);
    std::u16string folded(label.size() * kMaxFoldGrowth, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = u_strFoldCase(folded.data(), static_cast<int32_t>(folded.size()), label.data(),
                                    static_cast<int32_t>(label.size()), U_FOLD_CASE_DEFAULT, &status);
    if (U_FAILURE(status) || n < 0 || static_cast<std::size_t>(n) > folded.size()) return std::u16string(label);
    folded.resize(static_cast<std::size_t>(n));
    return folded;
}

int CompareFoldedLabels(std::u16string_view a, std::u16string_view b) {
    if (!FitsInt32(a.size()) || !FitsInt32(b.size())) {
        // Beyond ICU's lengths only: code-unit order, still a consistent order.
        const int r = a.compare(b);
        return r < 0 ? -1 : r > 0 ? 1 : 0;
    }
    // Code point order differs from code unit order for surrogate pairs: U+FF21 sorts before
    // U+1F600, although the latter begins with the smaller unit 0xD83D.
    const int32_t r = u_strCompare(a.data(), static_cast<int32_t>(a.size()), b.data(), static_cast<int32_t>(b.size()),
                                   /*codePointOrder=*/true);
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

char16_t FoldLabelCase(char16_t c) {
    if (U16_IS_SURROGATE(c)) return c;
    const UChar32 folded = u_foldCase(c, U_FOLD_CASE_DEFAULT);
    // A folded character that needs two code units cannot be returned, so c is kept.
    return folded <= 0xFFFF ? static_cast<char16_t>(folded) : c;
}
