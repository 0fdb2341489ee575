// Where the elements of a parse stand in the file, found by element once the spans are sealed,
// whatever order the parse noted them in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>

// The model's header for its own tests, which brings the places' record (TSourceSpans) with it.
#include "model/xmlparserxerces.h"

XERCES_CPP_NAMESPACE_USE

namespace {

// Enough elements to fill several blocks of the library's memory.
constexpr std::size_t kElements = 20000;

enum class EOrder { AsMade, Reversed, Shuffled, BlocksReversed, BlocksInterleaved };

// The indices of kElements elements in the order they are noted.
std::vector<std::size_t> NotingOrder(EOrder order) {
    std::vector<std::size_t> indices(kElements);
    for (std::size_t i = 0; i < kElements; ++i) indices[i] = i;
    constexpr std::size_t kBlock = 700;
    switch (order) {
        case EOrder::AsMade:
            break;
        case EOrder::Reversed:
            std::reverse(indices.begin(), indices.end());
            break;
        case EOrder::Shuffled:
            std::shuffle(indices.begin(), indices.end(), std::mt19937(7));
            break;
        case EOrder::BlocksReversed:
            // Runs that each rise, in falling order, as blocks taken at falling addresses give.
            indices.clear();
            for (std::size_t block = kElements; block > 0; block -= std::min(block, kBlock)) {
                for (std::size_t i = block - std::min(block, kBlock); i < block; ++i) indices.push_back(i);
            }
            break;
        case EOrder::BlocksInterleaved:
            // Rising runs whose address ranges overlap.
            indices.clear();
            for (std::size_t start = 0; start < 2; ++start) {
                for (std::size_t i = start; i < kElements; i += 2) indices.push_back(i);
            }
            break;
    }
    return indices;
}

TEST(SourceSpansTest, FindsEachElementsSpanWhateverTheOrderItWasNotedIn) {
    const TXMLParserXerces xercesHolder(true);
    DOMImplementation* implementation = DOMImplementationRegistry::getDOMImplementation(u"LS");
    ASSERT_NE(implementation, nullptr);
    DOMDocument* document = implementation->createDocument();
    std::vector<DOMElement*> elements;
    for (std::size_t i = 0; i < kElements; ++i) elements.push_back(document->createElement(u"e"));
    const DOMElement* unnoted = document->createElement(u"other");
    for (const EOrder order :
         {EOrder::AsMade, EOrder::Reversed, EOrder::Shuffled, EOrder::BlocksReversed, EOrder::BlocksInterleaved}) {
        SCOPED_TRACE(static_cast<int>(order));
        TSourceSpans spans;
        for (const std::size_t i : NotingOrder(order)) {
            // Even ones as "<a/>", the others opened and closed as a parse does.
            if (i % 2 == 0) {
                spans.Record(*elements[i], {10 * i, 10 * i + 4});
            } else {
                spans.Close(spans.Open(*elements[i], 10 * i), 10 * i + 7);
            }
        }
        spans.Seal();
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < kElements; ++i) {
            const TSourceSpans::TSpan* span = spans.SpanOf(*elements[i]);
            const std::uint64_t end = 10 * i + (i % 2 == 0 ? 4 : 7);
            wrong += !span || span->begin != 10 * i || span->end != end;
        }
        EXPECT_EQ(wrong, 0u);
        EXPECT_EQ(spans.SpanOf(*unnoted), nullptr);
    }
    document->release();
}

}  // namespace
