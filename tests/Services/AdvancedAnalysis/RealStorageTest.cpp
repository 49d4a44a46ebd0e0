/*
 * Checks how RealStorage turns flat lists of scanned files into a folder tree sorted by size and
 * into totals by category. The snapshots are made in memory, so sizes, ages and odd names can be
 * chosen without touching the disk.
 */
#include "Services/AdvancedAnalysis/RealStorage.h"

#include <gtest/gtest.h>

namespace nelm {
namespace {

using namespace std::chrono_literals;

// relativeStart is the length of the root with its slash, so the relative path is the tail of url.
// A negative age puts the modification time in the future.
RealItem item(const std::string& relativePath, Bytes bytes, Seconds age = {}) {
    return {.url = "/data/" + relativePath,
            .relativeStart = std::strlen("/data/"),
            .bytes = bytes,
            .modified = now() - age};
}

AnalysisSnapshot snapshot(std::vector<RealItem> items) {
    return {.root = "/data", .items = std::move(items)};
}

TEST(RealStorage, BuildsTheTreeLargestFirst) {
    // An age of 36 hours gives one whole day, while a date in the future gives the default instead
    // of a negative number.
    const auto tree = RealStorage::tree(
        snapshot({item("a/d.txt", 5, -24h), item("a/z/c.mp3", 10, 36h), item("\xFE", 2), item("\xFF", 1)}));
    const QString folder = "Carpeta analitzada";
    const StorageNode inner{"/data/a/z", "z", 10, folder, 0, {{"/data/a/z/c.mp3", "c.mp3", 10, "Àudio", 1}}};
    const StorageNode outer{"/data/a", "a", 15,
                            folder,    0,   {inner, {"/data/a/d.txt", "d.txt", 5, "Documents"}}};
    // Both names are shown as the same replacement character, but the first field keeps the raw
    // byte, so the two nodes stay distinct.
    const StorageNode first{"/data/\xFE", "\uFFFD", 2, "Altres fitxers"};
    const StorageNode second{"/data/\xFF", "\uFFFD", 1, "Altres fitxers"};
    EXPECT_EQ(tree, (StorageNode{"/data", "data", 18, folder, 0, {outer, first, second}}));
    EXPECT_EQ(RealStorage::tree({.root = "/"}), (StorageNode{"/", "/", 0, folder}));
}

TEST(RealStorage, CountsWhatLiesBelowItsDepthLimitWithoutOverflowing) {
    constexpr Bytes most = std::numeric_limits<Bytes>::max();
    const std::string deep = QByteArray("d/").repeated(40).toStdString();
    const auto nodes =
        RealStorage::tree(snapshot({item(deep + "a", most), item(deep + "b", 7)})).descendants();
    ASSERT_EQ(nodes.size(), 33);
    // The files lie 40 folders deep, below the last node that is built, which still counts both.
    // Adding 7 to the largest value stays at that value instead of wrapping round.
    EXPECT_EQ(nodes.back().bytes, most);
}

TEST(RealStorage, SumsCategoriesCountingEachFileOnce) {
    RealItem application = item("Tool.zip", 100);
    application.isApplication = true;
    // `movie.MOV` is in both snapshots and counts with its first size: 30 + 20 gives 50. The
    // application flag outweighs the .zip ending, and `pdf` has no ending at all.
    const auto nodes = RealStorage::categories({
        std::make_shared<AnalysisSnapshot>(snapshot({item("movie.MOV", 30), item("backup.txt.gz", 40)})),
        std::make_shared<AnalysisSnapshot>(
            snapshot({item("movie.MOV", 999), item("a.png", 20), item("pdf", 1), application})),
    });
    const auto node = [](const char* name, Bytes bytes) {
        return StorageNode{name, name, bytes, "Mida lògica analitzada"};
    };
    EXPECT_EQ(nodes, (std::vector{node("Aplicacions", 100), node("Fotos i vídeos", 50),
                                  node("Arxius i instal·ladors", 40), node("Altres fitxers", 1)}));
}

} // namespace
} // namespace nelm
