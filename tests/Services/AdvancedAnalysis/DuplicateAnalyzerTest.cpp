#include "Services/AdvancedAnalysis/DuplicateAnalyzer.h"

#include "Platform/Cancelled.h"
#include "support/Maintenance.h"
#include "support/Privileges.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

namespace nelm {
namespace {

using Sets = std::vector<std::vector<std::string>>;

constexpr Bytes ampleBudget = 1'000'000'000;

Sets pathsOf(const DuplicateResult& result) {
    Sets sets;
    for (const DuplicateSet& set : result.groups) {
        sets.emplace_back();
        for (const RealItem& item : set.items)
            sets.back().push_back(item.relativePath());
    }
    return sets;
}

class DuplicateAnalyzerTest : public testing::Test {
protected:
    void copies(std::initializer_list<const char*> names, const std::string& content) const {
        for (const char* name : names)
            folder.file(name, content);
    }

    TemporaryFolder folder;
};

TEST_F(DuplicateAnalyzerTest, GroupsEqualContentsMostRedundantFirst) {
    const std::string large(1'500'000, 'x');
    copies({"z", "sub/y"}, large + "1");
    copies({"differs at the end"}, large + "2");
    copies({"c", "a", "b"}, std::string(700'000, 'x'));
    copies({"n\xFE", "n\xFF"}, "abc");
    copies({"empty", "void"}, "");

    const auto result = DuplicateAnalyzer::find(scanOf(folder.path()), ampleBudget);
    ASSERT_EQ(pathsOf(result), (Sets{{"sub/y", "z"}, {"a", "b", "c"}, {"n\xFE", "n\xFF"}}));
    EXPECT_EQ(result.groups[1].redundantBytes(), 1'400'000);
    EXPECT_EQ(result.groups[2].id, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(result.skipped, 0);
}

TEST_F(DuplicateAnalyzerTest, SpendsItsBudgetOnTheSmallestCandidatesFirst) {
    copies({"alone"}, "1");
    copies({"a", "b", "blocked"}, std::string(10, 'x'));
    copies({"c", "d"}, std::string(50, 'x'));
    auto snapshot = scanOf(folder.path());
    std::ranges::find(snapshot.items, "blocked", &RealItem::relativePath)->blockedReason = "reason";

    const std::tuple<Bytes, Sets, int> cases[] = {
        {0, {}, 4}, {19, {}, 3}, {20, {{"a", "b"}}, 2}, {120, {{"c", "d"}, {"a", "b"}}, 0}};
    for (const auto& [budget, sets, skipped] : cases) {
        const auto result = DuplicateAnalyzer::find(snapshot, budget);
        EXPECT_EQ(pathsOf(result), sets) << budget;
        EXPECT_EQ(result.skipped, skipped) << budget;
    }

    // A file that fails is charged all the same, which leaves too little for the last one.
    std::filesystem::remove(folder / "a");
    EXPECT_EQ(DuplicateAnalyzer::find(snapshot, 119).skipped, 2);
}

TEST_F(DuplicateAnalyzerTest, SkipsWhateverChangedSinceTheScan) {
    copies({"a", "b", "touched", "link", "fifo", "gone", "moved/file"}, "content");
    const auto snapshot = scanOf(folder.path());
    last_write_time(folder / "touched", last_write_time(folder / "touched") - std::chrono::hours(1));
    for (const char* name : {"link", "fifo", "gone"})
        std::filesystem::remove(folder / name);
    create_symlink(folder / "a", folder / "link");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    std::filesystem::rename(folder / "moved", folder / "elsewhere");
    create_symlink(folder / "elsewhere", folder / "moved");

    const auto result = DuplicateAnalyzer::find(snapshot, ampleBudget);
    EXPECT_EQ(pathsOf(result), (Sets{{"a", "b"}}));
    EXPECT_EQ(result.skipped, 5);
}

TEST_F(DuplicateAnalyzerTest, AFileListedTwiceIsNotItsOwnCopy) {
    copies({"a", "b"}, "content");
    copies({"only"}, "alone");
    auto snapshot = scanOf(folder.path());
    std::ranges::copy(scanOf(folder.path()).items, std::back_inserter(snapshot.items));
    EXPECT_EQ(pathsOf(DuplicateAnalyzer::find(snapshot, ampleBudget)), (Sets{{"a", "b"}}));
}

TEST_F(DuplicateAnalyzerTest, NeedsNoThread) {
    copies({"a", "b", "c"}, "content");
    const ThreadShortage shortage(folder.path());
    EXPECT_EQ(pathsOf(DuplicateAnalyzer::find(scanOf(folder.path()), ampleBudget)), (Sets{{"a", "b", "c"}}));
}

TEST_F(DuplicateAnalyzerTest, GivesNoPartialResultWhenCancelled) {
    copies({"a", "b"}, "content");
    std::stop_source source;
    source.request_stop();
    EXPECT_THROW(DuplicateAnalyzer::find(scanOf(folder.path()), ampleBudget, source.get_token()), Cancelled);
}

} // namespace
} // namespace nelm
