// Sorting a level orders labels by their full Unicode case folding, code point by code point, and
// keeps labels that differ only in case in the order they had.
#include "tests/platform/treeview/treectrl_fixture.h"

#include <string>
#include <vector>

using ::testing::ElementsAreArray;

namespace {

struct SortCase {
    const char* pszWhat;
    std::vector<std::u16string> vecLabels;  // in the order they are inserted
    std::vector<std::string> vecSorted;     // as UTF-8, in the order SortChildren leaves them
};

// GoogleTest finds this overload by argument type and prints the case's description instead of the
// raw bytes of the struct.
void PrintTo(const SortCase& c, std::ostream* os) { *os << c.pszWhat; }

class SortTest : public TreeFixture, public ::testing::WithParamInterface<SortCase> {
protected:
    std::vector<std::string> SortedTopLevel() {
        for (const std::u16string& label : GetParam().vecLabels) Add(label.c_str());
        EXPECT_TRUE(tree.SortChildren(nullptr));
        std::vector<std::string> labels;
        for (HTREEITEM h = tree.GetRootItem(); h; h = tree.GetNextSiblingItem(h))
            labels.push_back(Utf8ReplacingInvalid(tree.GetItemText(h)));
        return labels;
    }
};

TEST_P(SortTest, OrdersByFullCaseFolding) { EXPECT_THAT(SortedTopLevel(), ElementsAreArray(GetParam().vecSorted)); }

// Most pairs insert the upper-case letter with "b" before the lower-case one with "a", so the
// second letter decides once the first ones fold alike. Unfolded, U+0141 is below U+0142 and "Łb"
// would stay first. "straßa" folds to "strassa", which is below "strasse". "İa" folds to i,
// U+0307, a, and U+0307 is above b, so "ib" leads. U+10400 starts with the surrogate 0xD801, so
// comparing code units would wrongly put it before the full-width letters.
const SortCase kCases[] = {
    {"Latin Extended-A with odd upper case", {u"Łb", u"ła"}, {"ła", "Łb"}},
    {"caron", {u"Žb", u"ža"}, {"ža", "Žb"}},
    {"y diaeresis outside Latin-1", {u"Ÿb", u"ÿa"}, {"ÿa", "Ÿb"}},
    {"Cyrillic ghe with upturn", {u"Ґb", u"ґa"}, {"ґa", "Ґb"}},
    {"Greek with tonos", {u"Άb", u"άa"}, {"άa", "Άb"}},
    {"Latin Extended Additional", {u"Ạb", u"ạa"}, {"ạa", "Ạb"}},
    {"sharp s folds to ss", {u"STRASSE", u"straßa"}, {"straßa", "STRASSE"}},
    {"dotless i is not i", {u"ıa", u"Ib"}, {"Ib", "ıa"}},
    {"dotted capital I folds to i and a combining dot", {u"İa", u"ib"}, {"ib", "İa"}},
    {"Deseret letters outside the BMP", {u"𐐀b", u"𐐨a"}, {"𐐨a", "𐐀b"}},
    {"code point order, not code unit order", {u"𐐀", u"Ｂ", u"ａ"}, {"ａ", "Ｂ", "𐐀"}},
    {"mixed Polish", {u"Łódź", u"łomża", u"ŁAZY"}, {"ŁAZY", "łomża", "Łódź"}},
    {"ASCII still ignores case", {u"delta", u"Alpha", u"charlie", u"Bravo"}, {"Alpha", "Bravo", "charlie", "delta"}},
};
INSTANTIATE_TEST_SUITE_P(Labels, SortTest, ::testing::ValuesIn(kCases));

// The labels within each group fold to the same text, so only a stable sort keeps them in order:
// ss, ß, SS and ẞ all become "ss".
const SortCase kStableCases[] = {
    {"equal but for case keep their order", {u"aBc", u"ABC", u"abc", u"Abc"}, {"aBc", "ABC", "abc", "Abc"}},
    {"full folding equals keep their order",
     {u"b", u"ss", u"ß", u"a", u"SS", u"B", u"ẞ"},
     {"a", "b", "B", "ss", "ß", "SS", "ẞ"}},
    {"surrogate pairs equal but for case", {u"𐐨𐐨", u"𐐀𐐨", u"𐐨𐐀"}, {"𐐨𐐨", "𐐀𐐨", "𐐨𐐀"}},
};
INSTANTIATE_TEST_SUITE_P(Stability, SortTest, ::testing::ValuesIn(kStableCases));

using SortedInsertTest = TreeFixture;

TEST_F(SortedInsertTest, FollowsTheSameOrder) {
    // These are appended in folded order already, which a sorted insert relies on to find the
    // right place.
    for (const char16_t* label : {u"STRASSE", u"ła", u"𐐨a"}) Add(label);
    tree.InsertItem(u"Łb", TVI_ROOT, TVI_SORT);      // after "ła", before "𐐨a"
    tree.InsertItem(u"straße", TVI_ROOT, TVI_SORT);  // equal to "STRASSE": after it
    EXPECT_EQ(DumpTree(tree), "STRASSE\nstraße\nła\nŁb\n𐐨a\n");
}

}  // namespace
