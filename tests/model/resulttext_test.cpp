// The texts that messages give for the model's result codes.

#include <climits>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "model/xmlresult.h"

namespace {

TEST(ResultTextTest, EveryCodeHasATextOfItsOwn) {
    const std::u16string generic = XMLResultText(-1);
    std::set<std::u16string> texts;
    // Relies on the codes running without a gap from XML_OK to XML_OUT_OF_MEMORY; a code added
    // after the last one needs a new bound here.
    for (int code = XML_OK; code <= XML_OUT_OF_MEMORY; ++code) {
        const char16_t* text = XMLResultText(code);
        ASSERT_NE(text, nullptr) << code;
        EXPECT_FALSE(std::u16string(text).empty()) << code;
        EXPECT_NE(text, generic) << code;
        // insert answers false in second when the set already holds an equal text.
        EXPECT_TRUE(texts.insert(text).second) << code << " has the text of another code";
    }
}

TEST(ResultTextTest, NumbersThatAreNoCodeGetTheGenericText) {
    const std::u16string generic = XMLResultText(XML_OUT_OF_MEMORY + 1);
    EXPECT_FALSE(generic.empty());
    // Takes numbers on both sides of the codes, up to the limits of int. The number 26 must stay
    // free of a code for this to hold.
    for (const int number : {-1, INT_MIN, 26, 100, INT_MAX}) {
        const char16_t* text = XMLResultText(number);
        ASSERT_NE(text, nullptr) << number;
        EXPECT_EQ(text, generic) << number;
    }
}

}  // namespace
