/*
 * Pins small text helpers by fixed inputs and results: integers as UTF-16 decimal digits, a part
 * of a whole as a percentage, and the file name in a path.
 */
#include "base/numbertext.h"
#include "base/filename.h"
#include "base/textplace.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

TEST(NumberText, DecimalDigitsOfEveryWidthAndSign) {
    EXPECT_EQ(DecimalText(0), u"0");
    EXPECT_EQ(DecimalText(-42L), u"-42");
    EXPECT_EQ(DecimalText(7U), u"7");
    EXPECT_EQ(DecimalText(std::numeric_limits<std::uint64_t>::max()), u"18446744073709551615");
    EXPECT_EQ(LineColumnText(3, 17), u"line 3, column 17");
}

TEST(NumberText, PercentStaysWithinNoneAndAll) {
    struct Case {
        std::uint64_t part;
        std::uint64_t whole;
        int percent;
    };
    // The quotient is cut, not rounded: 2 of 3 gives 66. A whole of 0 gives 0, and 9 of 3 is held
    // at 100. The last row needs 64-bit arithmetic.
    const Case cases[] = {
        {0, 0, 0},   {5, 0, 0},    {0, 10, 0},
        {1, 3, 33},  {2, 3, 66},   {3, 3, 100},
        {9, 3, 100}, {1, 1000, 0}, {std::uint64_t{1} << 40, (std::uint64_t{1} << 40) * 4, 25},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PercentOf(c.part, c.whole), c.percent) << c.part << " of " << c.whole;
    }
}

TEST(FileName, ThePartAfterTheLastSlash) {
    EXPECT_EQ(FileNamePart(u"/home/a/b.xml"), u"b.xml");
    EXPECT_EQ(FileNamePart(u"b.xml"), u"b.xml");
    EXPECT_EQ(FileNamePart(u"/home/a/"), u"");
    EXPECT_EQ(FileNamePart(u""), u"");
    EXPECT_EQ(FileNamePart(std::string("/tmp/\xC3\xA9.xml")), "\xC3\xA9.xml");
}

}  // namespace
