/*
 * Checks how a frame is divided among a list of sizes, through a table in which each case gives
 * the sizes, the frame and the tiles expected in list order.
 */
#include "DesignSystem/Treemap.h"
#include "DesignSystem/Layout/Items.h"

#include <gtest/gtest.h>

namespace nelm {
namespace {

TEST(Treemap, SplitsTheListInOrderBySize) {
    // Areas follow the shares: 3 and 1 in a frame 144 wide stand side by side, 108 and 36 wide,
    // while at 140 wide they are stacked, 75 and 25 high. A lone zero fills the frame, but two
    // zeros give no tiles.
    const struct {
        std::vector<Bytes> sizes;
        QSizeF frame;
        std::vector<QRectF> tiles;
    } cases[] = {
        {{}, {100, 100}, {}},
        {{0}, {100, 100}, {{0, 0, 100, 100}}},
        {{0, 0}, {100, 100}, {}},
        {{10, 0}, {100, 100}, {{0, 0, 100, 100}, {0, 100, 100, 0}}},
        {{3, 1}, {140, 100}, {{0, 0, 140, 75}, {0, 75, 140, 25}}},
        {{3, 1}, {144, 100}, {{0, 0, 108, 100}, {108, 0, 36, 100}}},
        {{1, 1, 1, 1},
         {200, 100},
         {{0, 0, 100, 50}, {0, 50, 100, 50}, {100, 0, 100, 50}, {100, 50, 100, 50}}},
        // Of two equally good splits the earlier one wins.
        {{1, 2, 1}, {120, 120}, {{0, 0, 120, 30}, {0, 30, 120, 60}, {0, 90, 120, 30}}},
    };
    for (const auto& [sizes, frame, expected] : cases) {
        SCOPED_TRACE(testing::PrintToString(sizes));
        std::vector<StorageNode> nodes;
        for (const Bytes bytes : sizes)
            nodes.push_back({.bytes = bytes});

        // The tiles refer to the nodes by address, so the vector must be complete before this
        // call.
        const auto tiles = Treemap::tiles(addressesOf(nodes), {QPointF(), frame});

        ASSERT_EQ(tiles.size(), expected.size());
        for (std::size_t index = 0; index < tiles.size(); ++index) {
            EXPECT_EQ(tiles[index].rect, expected[index]);
            EXPECT_EQ(tiles[index].node, &nodes[index]);
            EXPECT_EQ(tiles[index].index, index);
        }
    }
}

} // namespace
} // namespace nelm
