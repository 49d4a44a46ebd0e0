/*
 * Checks that the demonstration data agrees with itself: a size or name given in two places has to
 * match, and certain components must stay unselectable.
 */
#include "DemoData/DemoProvider.h"

#include <gtest/gtest.h>

namespace nelm {
namespace {

TEST(DemoProvider, TheTreeAgreesWithTheSharesOfTheDisk) {
    const DemoProvider provider;
    const StorageNode disk = provider.storage();
    EXPECT_EQ(disk.bytes, 384 * DemoProvider::gb);
    EXPECT_EQ(disk.descendants().size(), 26);

    const auto shares = provider.diskCategories();
    // An ASSERT, since the loop below indexes the shares by the position of the disk's children.
    ASSERT_EQ(shares.size(), disk.children.size() + 1); // and the free space
    for (std::size_t index = 0; index < disk.children.size(); ++index) {
        EXPECT_EQ(disk.children[index].name, shares[index].name);
        EXPECT_EQ(disk.children[index].bytes, shares[index].gigabytes * DemoProvider::gb);
    }
}

TEST(DemoProvider, ComponentsMakeUpTheirApplicationAndKeepPersonalDataProtected) {
    for (const DemoApplication& application : DemoProvider().applications()) {
        SCOPED_TRACE(application.id.toStdString());
        EXPECT_EQ(totalBytes(application.components), application.bytes + application.dataBytes);
        std::vector<bool> selectable;
        std::ranges::transform(application.components, std::back_inserter(selectable),
                               &Candidate::selectable);
        // Expects six components in a fixed order. The last two can't be selected in any
        // application, and the first can't in "system".
        EXPECT_EQ(selectable, (std::vector{application.id != "system", true, true, true, false, false}));
    }
}

} // namespace
} // namespace nelm
