/*
 * Checks sorting, filtering and tile selection on one small snapshot whose sizes and ages sit
 * right at the thresholds. The snapshot is sorted into a list of shared items, the filters narrow
 * that list, and paths() turns the outcome into strings that can be compared in order.
 */
#include "ViewModels/LiveFilters.h"

#include <gmock/gmock.h>

namespace nelm {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

const Date today{Seconds(1'800'000'000)};

SharedSnapshot snapshot() {
    const auto item = [](const std::string& path, Bytes bytes, Seconds age) {
        return RealItem{.url = "/root/" + path,
                        .relativeStart = std::strlen("/root/"),
                        .bytes = bytes,
                        .modified = today - age};
    };
    // The values straddle the limits: 180 days are 180 × 86,400 = 15,552,000 seconds, so the first
    // item is exactly that old and the second is one second short, just as it is one byte short of
    // 1,000,000,000. The two notes tie in size and age.
    return std::make_shared<const AnalysisSnapshot>(
        AnalysisSnapshot{.items = {
                             item("z/Vídeo 10", 1'000'000'000, 15'552'000s),
                             item("vídeo 2", 999'999'999, 15'551'999s),
                             item("a/nota", 5, 1s),
                             item("b/Nota", 5, 1s),
                         }});
}

std::vector<std::string> paths(const ItemList& items) {
    std::vector<std::string> result;
    for (const SharedItem& item : items)
        result.push_back(item->relativePath());
    return result;
}

TEST(LiveFilters, OrdersKeepTiesAsTheSnapshotHasThem) {
    EXPECT_THAT(paths(LiveFilters::sorted(snapshot(), ItemOrder::name)),
                ElementsAre("a/nota", "b/Nota", "vídeo 2", "z/Vídeo 10"));
    EXPECT_THAT(paths(LiveFilters::sorted(snapshot(), ItemOrder::modified)),
                ElementsAre("a/nota", "b/Nota", "vídeo 2", "z/Vídeo 10"));
    EXPECT_THAT(paths(LiveFilters::sorted(snapshot(), ItemOrder::size)),
                ElementsAre("z/Vídeo 10", "vídeo 2", "a/nota", "b/Nota"));
}

TEST(LiveFilters, ThresholdsAreInclusiveAndAccentsAndSpacesCount) {
    const ItemList items = LiveFilters::sorted(snapshot(), ItemOrder::size);
    EXPECT_THAT(paths(LiveFilters::matching(items, "", 1000)), ElementsAre("z/Vídeo 10"));
    EXPECT_THAT(paths(LiveFilters::olderThan(items, 180, today)), ElementsAre("z/Vídeo 10"));
    EXPECT_THAT(paths(LiveFilters::matching(items, "VÍD", 0)), ElementsAre("z/Vídeo 10", "vídeo 2"));
    // A space is searched for literally, not trimmed away, so only the two names that contain one
    // remain.
    EXPECT_THAT(paths(LiveFilters::matching(items, " ", 0)), ElementsAre("z/Vídeo 10", "vídeo 2"));
    EXPECT_THAT(paths(LiveFilters::matching(items, "b/", 0)), ElementsAre("b/Nota"));
    EXPECT_THAT(paths(LiveFilters::matching(items, "video", 0)), ElementsAre());
}

TEST(LiveFilters, TilesAreTheFirstThirtyChildrenThatTakeUpSpace) {
    StorageNode folder{.children = std::vector<StorageNode>(40, {.bytes = 1})};
    EXPECT_EQ(LiveFilters::tiles(folder).size(), 30U);
    // The tiles are pointers into folder.children, so they hold only until that vector is
    // replaced.
    folder.children = {{.bytes = 1}, {.bytes = 0}};
    EXPECT_THAT(LiveFilters::tiles(folder), ElementsAre(folder.children.data()));
}

} // namespace
} // namespace nelm
