/*
 * Checks the order in which names are sorted and what a search finds in them.
 */
#include "Models/Collation.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace nelm {
namespace {

TEST(Collation, OrdersAccentsCaseAndNumbersAsAReaderWould) {
    std::vector<QString> names{"Taller", "a10", "Òrbita", "B", "ona", "b", "A2"};
    // Numbers compare by value, so "A2" precedes "a10". The stable sort keeps names that compare
    // equal in their given order.
    std::ranges::stable_sort(names, Collation::precedes);
    EXPECT_THAT(names, testing::ElementsAre("A2", "a10", "B", "b", "ona", "Òrbita", "Taller"));
}

TEST(Collation, SearchIgnoresCaseAndEncodingButNotAccents) {
    EXPECT_TRUE(Collation::contains("Llenç", "ENÇ"));
    // U+0300 is a combining grave accent, so both spellings of "ò" must match.
    EXPECT_TRUE(Collation::contains("O\u0300rbita", "òr"));
    EXPECT_TRUE(Collation::contains("Òrbita", "o\u0300r"));
    EXPECT_TRUE(Collation::contains({}, ""));
    EXPECT_FALSE(Collation::contains("Òrbita", "or"));
}

} // namespace
} // namespace nelm
