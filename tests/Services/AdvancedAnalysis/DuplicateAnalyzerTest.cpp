/*
 * Writes real files into a temporary folder, scans it into a snapshot, hands that snapshot with a
 * byte budget to DuplicateAnalyzer::find, and checks the groups and the count of skipped files.
 * Scanning and comparing are separate steps, so some tests alter the disk or the snapshot between
 * them to see how stale entries are treated. The budget is charged by file size, which lets the
 * tests work out to the byte which files are still read.
 */
#include "Services/AdvancedAnalysis/DuplicateAnalyzer.h"

#include "Platform/Cancelled.h"
#include "support/Maintenance.h"
#include "support/Privileges.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <random>

#include <sys/resource.h>
#include <sys/stat.h>

namespace nelm {
namespace {

using Sets = std::vector<std::vector<std::string>>;

// Far above the 22 MB or so that the largest test writes, so running out of budget plays no part
// where this is used.
constexpr Bytes ampleBudget = 1'000'000'000;

// Keeps the order of the groups and of the paths within each, so a plain EXPECT_EQ on the outcome
// checks the sorting too. Matching with UnorderedElementsAreArray frees only the order of the
// groups.
Sets pathsOf(const DuplicateResult& result) {
    Sets sets;
    for (const DuplicateSet& set : result.groups) {
        sets.emplace_back();
        for (const RealItem& item : set.items)
            sets.back().push_back(item.relativePath());
    }
    return sets;
}

// Marks the place where a file differs from the others of its size; `alike` where it doesn't.
constexpr Bytes alike = -1;

class DuplicateAnalyzerTest : public testing::Test {
protected:
    void copies(std::initializer_list<const char*> names, const std::string& content) const {
        for (const char* name : names)
            folder.file(name, content);
    }

    // Files named `row/0`, `row/1` and so on, of the same bytes but at the places given.
    void variants(const std::string& row, Bytes bytes, const std::vector<Bytes>& changes) const {
        // The generator is seeded with the size, so a row has the same bytes on every run and a
        // failure can be repeated.
        std::string content(bytes, '\0');
        std::ranges::generate(content, std::mt19937(bytes));
        for (std::size_t index = 0; index < changes.size(); ++index) {
            std::string variant = content;
            // Flipping one bit changes the content but not the size, so the file stays a
            // candidate. Two files given the same place are equal to each other, as the two with
            // 10 in `three ways`.
            if (changes[index] != alike)
                variant[changes[index]] ^= 1;
            folder.file(row + "/" + std::to_string(index), variant);
        }
    }

    // Files of one size that begin alike and part at various places, some of them near the ends of blocks.
    Sets partingFiles() const {
        variants("first block", 4'096, {alike, alike, 4'095});
        variants("one past it", 4'097, {alike, 4'096});
        // 1,052,672 is 4,096 + 1,048,576, and the odd file differs only in its very last byte, so
        // stopping one byte early would group all three.
        variants("second block", 1'052'672, {alike, alike, 1'052'671});
        // One size that splits into two pairs and a single file: 0 and 1 are untouched, 3 and 4
        // share the change at 10, and 2 parts from the first pair only after 2,000,000 bytes.
        variants("three ways", 2'500'000, {alike, alike, 2'000'000, 10, 10});
        // No two of these are equal, though each pair agrees for at least 2,000,000 bytes, so this
        // row adds nothing to the expected sets.
        variants("all apart", 2'100'000, {2'099'999, 2'000'000, alike});
        return {{"three ways/0", "three ways/1"},
                {"three ways/3", "three ways/4"},
                {"second block/0", "second block/1"},
                {"first block/0", "first block/1"}};
    }

    // GoogleTest builds a new fixture for each test, so no test sees the files of another.
    TemporaryFolder folder;
};

TEST_F(DuplicateAnalyzerTest, GroupsEqualContentsMostRedundantFirst) {
    const std::string large(1'500'000, 'x');
    copies({"z", "sub/y"}, large + "1");
    // Has the same size as `z` and `sub/y`, 1,500,001 bytes, and differs in the last one only.
    copies({"differs at the end"}, large + "2");
    copies({"c", "a", "b"}, std::string(700'000, 'x'));
    // The names differ in a byte that isn't valid UTF-8. Converting them to text on the way could
    // make them look the same.
    copies({"n\xFE", "n\xFF"}, "abc");
    // Empty files are equal to each other, yet they form no group and don't count as skipped
    // either.
    copies({"empty", "void"}, "");

    const auto result = DuplicateAnalyzer::find(scanOf(folder.path()), ampleBudget);
    ASSERT_EQ(pathsOf(result), (Sets{{"sub/y", "z"}, {"a", "b", "c"}, {"n\xFE", "n\xFF"}}));
    // Two of the three copies are redundant: 2 × 700,000. That is less than the 1,500,001 of the
    // single spare copy before it, so the order goes by redundant bytes and not by number of
    // copies.
    EXPECT_EQ(result.groups[1].redundantBytes(), 1'400'000);
    EXPECT_EQ(result.groups[2].id, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(result.skipped, 0);
}

TEST_F(DuplicateAnalyzerTest, SpendsItsBudgetOnTheSmallestCandidatesFirst) {
    copies({"alone"}, "1");
    copies({"a", "b", "blocked"}, std::string(10, 'x'));
    copies({"c", "d"}, std::string(50, 'x'));
    auto snapshot = scanOf(folder.path());
    // A blocked item is no candidate: although its content equals that of `a` and `b`, it joins no
    // group, costs no budget and isn't counted as skipped.
    std::ranges::find(snapshot.items, "blocked", &RealItem::relativePath)->blockedReason = "reason";

    // `a` and `b` cost 10 bytes each, `c` and `d` 50 each, and `alone` nothing, since no other
    // file has its size. So 19 pays for `a` only and skips three files, 20 completes the first
    // pair, and 120 is just enough for all four.
    const std::tuple<Bytes, Sets, int> cases[] = {
        {0, {}, 4}, {19, {}, 3}, {20, {{"a", "b"}}, 2}, {120, {{"c", "d"}, {"a", "b"}}, 0}};
    for (const auto& [budget, sets, skipped] : cases) {
        const auto result = DuplicateAnalyzer::find(snapshot, budget);
        EXPECT_EQ(pathsOf(result), sets) << budget;
        EXPECT_EQ(result.skipped, skipped) << budget;
    }

    // A file that fails is charged all the same, which leaves too little for the last one.
    std::filesystem::remove(folder / "a");
    // Of 119 bytes, the missing `a` takes 10, `b` 10 and `c` 50. The 49 left don't cover `d`, so
    // `a` and `d` are the two skipped.
    EXPECT_EQ(DuplicateAnalyzer::find(snapshot, 119).skipped, 2);
}

TEST_F(DuplicateAnalyzerTest, ReadsOnAsLongAsAnotherFileOfItsSizeBeginsAlike) {
    const Sets expected = partingFiles();
    const auto result = DuplicateAnalyzer::find(scanOf(folder.path()), ampleBudget);
    EXPECT_THAT(pathsOf(result), testing::UnorderedElementsAreArray(expected));
    EXPECT_EQ(result.skipped, 0);
}

TEST_F(DuplicateAnalyzerTest, ABudgetThatEndsWithinASizeLeavesTheRestUnread) {
    // More than the 1,052,672 bytes of the `second block` row, so files that stay alike must be
    // read in several steps.
    constexpr Bytes bytes = 1'100'000;
    // The first and the third are the same; the second parts from them at its first or its last byte.
    const std::tuple<Bytes, Bytes, Sets, int> cases[] = {
        {0, 2 * bytes, {}, 1},
        {0, 3 * bytes, {{"row/0", "row/2"}}, 0},
        {bytes - 1, 2 * bytes, {}, 1},
        {bytes - 1, 3 * bytes - 1, {}, 1},
        {bytes - 1, 3 * bytes, {{"row/0", "row/2"}}, 0},
    };
    // A file costs its whole size even if it parts at its first byte: with 2 * bytes the third
    // file is skipped wherever the second one parts. One byte short of 3 * bytes has the same
    // effect.
    for (const auto& [parting, budget, sets, skipped] : cases) {
        std::filesystem::remove_all(folder / "row");
        variants("row", bytes, {alike, parting, alike});
        const auto result = DuplicateAnalyzer::find(scanOf(folder.path()), budget);
        EXPECT_EQ(pathsOf(result), sets) << parting << " " << budget;
        EXPECT_EQ(result.skipped, skipped) << parting << " " << budget;
    }
}

TEST_F(DuplicateAnalyzerTest, KeepsFewFilesOpenWhileItComparesMany) {
    // A hundred pairs that stay alike past the first block.
    for (int pair = 0; pair < 100; ++pair) {
        // All 200 files share their size and their first 4,500 bytes, so none can be ruled out
        // early and all stay in play together.
        std::string content(5'000, 'x');
        content[4'500] = static_cast<char>(pair);
        // The temporary strings live until the end of this full expression, so the pointers in the
        // list stay valid throughout the call.
        copies({("first/" + std::to_string(pair)).c_str(), ("second/" + std::to_string(pair)).c_str()},
               content);
    }
    // Taken before the limit is lowered, so that only the comparison has to manage with few
    // descriptors.
    const auto snapshot = scanOf(folder.path());

    rlimit former{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &former), 0);
    const auto open = std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
    // Leaves about 16 free descriptors for 200 files. Only the soft limit drops; the hard one
    // keeps its value, so the soft one can be raised again without privileges.
    const rlimit few{static_cast<rlim_t>(open) + 16, former.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &few), 0);
    const auto result = DuplicateAnalyzer::find(snapshot, ampleBudget);
    ::setrlimit(RLIMIT_NOFILE, &former);
    EXPECT_EQ(result.groups.size(), 100);
    EXPECT_EQ(result.skipped, 0);
}

TEST_F(DuplicateAnalyzerTest, SkipsWhateverChangedSinceTheScan) {
    copies({"a", "b", "touched", "link", "fifo", "gone", "moved/file"}, "content");
    const auto snapshot = scanOf(folder.path());
    // The content is unchanged, so only the modification time tells that the file isn't the one
    // scanned.
    last_write_time(folder / "touched", last_write_time(folder / "touched") - std::chrono::hours(1));
    for (const char* name : {"link", "fifo", "gone"})
        std::filesystem::remove(folder / name);
    // Following this link would find the content of `a` and report a copy that doesn't exist.
    create_symlink(folder / "a", folder / "link");
    // Opening a FIFO for reading normally blocks until something writes to it, so a careless open
    // would hang the test here.
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    std::filesystem::rename(folder / "moved", folder / "elsewhere");
    // `moved/file` can still be reached and is the very same file, but a folder on its path is now
    // a link, which is enough to skip it.
    create_symlink(folder / "elsewhere", folder / "moved");

    const auto result = DuplicateAnalyzer::find(snapshot, ampleBudget);
    EXPECT_EQ(pathsOf(result), (Sets{{"a", "b"}}));
    EXPECT_EQ(result.skipped, 5);
}

TEST_F(DuplicateAnalyzerTest, AFileListedTwiceIsNotItsOwnCopy) {
    copies({"a", "b"}, "content");
    copies({"only"}, "alone");
    auto snapshot = scanOf(folder.path());
    // Every item is now in the snapshot twice. `only` must not pair with itself, and `a` and `b`
    // must each appear once in their group.
    std::ranges::copy(scanOf(folder.path()).items, std::back_inserter(snapshot.items));
    EXPECT_EQ(pathsOf(DuplicateAnalyzer::find(snapshot, ampleBudget)), (Sets{{"a", "b"}}));
}

TEST_F(DuplicateAnalyzerTest, NeedsNoThread) {
    copies({"a", "b", "c"}, "content");
    Sets expected = partingFiles();
    expected.push_back({"a", "b", "c"});
    // Lives until the end of the test, so both the scan and the comparison run under it.
    const ThreadShortage shortage(folder.path());
    EXPECT_THAT(pathsOf(DuplicateAnalyzer::find(scanOf(folder.path()), ampleBudget)),
                testing::UnorderedElementsAreArray(expected));
}

TEST_F(DuplicateAnalyzerTest, GivesNoPartialResultWhenCancelled) {
    copies({"a", "b"}, "content");
    std::stop_source source;
    // The stop is requested before the search begins, and the scan gets no token, so the exception
    // can come only from find.
    source.request_stop();
    EXPECT_THROW(DuplicateAnalyzer::find(scanOf(folder.path()), ampleBudget, source.get_token()), Cancelled);
}

} // namespace
} // namespace nelm
