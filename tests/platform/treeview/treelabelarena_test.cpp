#include "platform/treeview/treelabelarena.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Labels packed end to end, with no terminator between them: each view must keep to its own text,
// across the end of a shared page and at the border between short labels and blocks of their own.
TEST(TreeLabelArenaTest, EachLabelReadsBackExactlyWhateverItsLengthAndPlace) {
    CTreeLabelArena arena;
    arena.Pin(u"Attributes");
    std::vector<std::u16string> texts;
    // Lengths around the longest short label (a quarter of a 32,768-unit page), and enough short
    // ones to fill several pages with labels that straddle the page ends.
    for (const std::size_t nLength : {8190u, 8191u, 8192u, 8193u}) texts.emplace_back(nLength, u'L');
    for (int i = 0; i < 40000; ++i) texts.push_back(std::u16string(1 + i % 23, static_cast<char16_t>(u'a' + i % 26)));
    texts.emplace_back(u"Attributes");
    std::vector<CTreeLabelArena::LabelRef> refs;
    for (const std::u16string& text : texts) refs.push_back(arena.Store(text));
    for (std::size_t i = 0; i < texts.size(); ++i) ASSERT_EQ(arena.View(refs[i]), texts[i]) << "label " << i;
    EXPECT_TRUE(CTreeLabelArena::IsPinned(refs.back()));
    EXPECT_EQ(arena.View(arena.Store(u"")), u"");
    // The text and its length units, no terminator: a unit more per label would add 40,000 units,
    // well past what the last page left unfilled and the ends of the pages can waste.
    std::size_t nUnits = 0;
    for (std::size_t i = 0; i + 1 < texts.size(); ++i) nUnits += texts[i].size() + 2;
    EXPECT_LE(arena.GetAllocatedBytes(), (nUnits + 32768 + 2048) * sizeof(char16_t));
}

}  // namespace
