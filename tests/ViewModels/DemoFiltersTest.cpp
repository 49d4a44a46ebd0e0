/*
 * Checks the filtering, sorting and path lookup of DemoFilters against the fixed data of
 * DemoProvider. The helpers join the resulting ids with spaces, so one string comparison covers
 * both which entries are found and their order. Changing the demo data therefore changes these
 * expectations.
 */
#include "ViewModels/DemoFilters.h"

#include "DemoData/DemoProvider.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace nelm {
namespace {

QString applications(const QString& search, AppFilter filter, AppSort sort) {
    QStringList ids;
    for (const auto& application :
         DemoFilters::applications(DemoProvider().applications(), search, filter, sort))
        ids << application.id;
    return ids.join(' ');
}

QString idsOf(const std::vector<StorageNode>& nodes) {
    QStringList ids;
    for (const StorageNode& node : nodes)
        ids << QString::fromStdString(node.id);
    return ids.join(' ');
}

QString files(StorageMode mode, int minimumGB, int olderThanDays) {
    return idsOf(DemoFilters::files(DemoProvider().storage(), mode, minimumGB, olderThanDays));
}

TEST(DemoFilters, SortAndNarrowTheApplications) {
    EXPECT_EQ(applications("", AppFilter::all, AppSort::size), "taller llenc ona orbit system remnant");
    EXPECT_EQ(applications("", AppFilter::all, AppSort::date), "ona taller llenc orbit remnant system");
    // Sorted by the displayed names, not by the ids shown here, which is why the ids look
    // unordered.
    EXPECT_EQ(applications("", AppFilter::all, AppSort::name), "remnant llenc ona orbit taller system");
    EXPECT_EQ(applications("", AppFilter::unused, AppSort::size), "llenc orbit");
    EXPECT_EQ(applications("", AppFilter::remnants, AppSort::size), "remnant");
    EXPECT_EQ(applications("LLENÇ", AppFilter::all, AppSort::size), "llenc");
    // A lone space isn't trimmed to an empty search, which would list all six; it finds two.
    EXPECT_EQ(applications(" ", AppFilter::all, AppSort::size), "system remnant");
    // Search and filter both have to match, and taller isn't among the unused ones.
    EXPECT_EQ(applications("Taller", AppFilter::unused, AppSort::size), "");
}

TEST(DemoFilters, ListAccessibleFilesBySizeAndThenByIdentifier) {
    // Files come largest first, so lowering the limit from 20 to 8 only appends to the list.
    const QString from20GB = "support film taller library archive llenc";
    const QString from8GB = from20GB + " ona papers book copy1 copy2 design downloads orbit";
    // The mosaic ignores the limit of 20: files that the large mode drops even at 1, such as logs,
    // are listed.
    EXPECT_EQ(files(StorageMode::mosaic, 20, 730), from8GB + " system temp cache logs");
    EXPECT_EQ(files(StorageMode::large, 1, 730), from8GB + " system temp cache");
    EXPECT_EQ(files(StorageMode::large, 8, 730), from8GB);
    EXPECT_EQ(files(StorageMode::large, 20, 730), from20GB);
    // Here only the age counts, so files below 20 GB appear. Raising it from 180 to 365 days drops
    // llenc and downloads.
    EXPECT_EQ(files(StorageMode::old, 20, 180), "archive llenc papers copy1 copy2 downloads orbit system");
    EXPECT_EQ(files(StorageMode::old, 20, 365), "archive papers copy1 copy2 orbit system");
    EXPECT_EQ(files(StorageMode::old, 20, 730), "papers");
    EXPECT_EQ(files(StorageMode::duplicates, 20, 730), "copy1 copy2");
}

TEST(DemoFilters, FindTheChainFromTheRoot) {
    const StorageNode disk = DemoProvider().storage();
    EXPECT_EQ(idsOf(DemoFilters::path("design", disk).value()), "disk documents work design");
    EXPECT_EQ(idsOf(DemoFilters::path("disk", disk).value()), "disk");
    // An id that isn't in the tree gives no value instead of an empty chain.
    EXPECT_FALSE(DemoFilters::path("remnant", disk));
}

} // namespace
} // namespace nelm
