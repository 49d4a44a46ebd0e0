// Runs batches while another thread changes the tree. Each round is 100 batches, so for 10,000:
//   core_tests --gtest_filter='RealTrashStressTest.*' --gtest_repeat=100 --gtest_shuffle
//   --gtest_random_seed=1
#include "support/Maintenance.h"
#include "support/ThrowawayHome.h"

#include <gmock/gmock.h>

#include <atomic>
#include <fstream>
#include <random>
#include <thread>

namespace nelm {
namespace {

namespace fs = std::filesystem;

constexpr int batchesPerRound = 100;
constexpr int changesPerBatch = 3;
// Files at the top and in shared folders, so that changing one folder can affect several files
// that are still to be moved.
constexpr std::array names{"one", "two", "a/one", "a/b/one", "a/b/two", "c/one"};

// A tree whose files each begin with a unique mark. No change destroys one, so any loss is the batch's.
class RestlessTree {
public:
    explicit RestlessTree(unsigned seed) : random_(seed) {
        for (const char* name : names) {
            create("root" / Path(name));
            create("decoy" / Path(name));
        }
    }

    const ThrowawayHome& home() const { return home_; }
    const std::set<std::string>& marks() const { return marks_; }

    // Makes one random change to a file or, one time in three, to its folder; for a file at the
    // top that is the root itself. Errors are ignored because the batch may take the entry at the
    // same moment.
    void change() {
        const Path file = names.at(random_() % names.size());
        const Path chosen = random_() % 3 == 0 ? file.parent_path() : file;
        const Path url = chosen.empty() ? home_ / "root" : home_ / "root" / chosen;
        // A fresh number each time, so nothing set aside can replace an earlier file.
        const Path aside = home_ / ("aside" + std::to_string(++changes_));
        // Nothing is done through an earlier link, so only a wrong move can alter the decoys.
        std::error_code gone;
        // The canonical path differs when a link lies on the way, and is empty when the entry is
        // gone. Both end the change here.
        if (fs::canonical(url, gone) != url)
            return;
        switch (random_() % 5) {
        // Adds text after the first line, so the mark survives. A folder cannot be opened this way
        // and stays as it is.
        case 0: std::fstream(url, std::ios::in | std::ios::out | std::ios::ate) << "edited"; break;
        case 1: fs::create_hard_link(url, aside, gone); break;
        case 2: fs::rename(url, aside, gone); break;
        case 3:
            fs::rename(url, aside, gone);
            create("root" / file);
            break;
        default: fs::rename(url, aside, gone); fs::create_symlink(home_ / "decoy" / chosen, url, gone);
        }
    }

private:
    void create(const Path& relative) {
        // The set only grows, so its size is a mark not used before. The line break ends the mark:
        // "12" is still read from a file that was later edited.
        const std::string mark = std::to_string(marks_.size());
        home_.file(relative, mark + "\n");
        marks_.insert(mark);
    }

    ThrowawayHome home_;
    std::mt19937 random_;
    std::set<std::string> marks_;
    int changes_ = 0;
};

std::string markOf(const Path& file) {
    const std::string content = contentOf(file);
    return content.substr(0, content.find('\n'));
}

// Links are neither followed nor read, so a decoy reached through one is not counted. The
// .trashinfo files are the trash's own records and carry no mark.
std::set<std::string> marksBelow(const Path& folder) {
    std::set<std::string> marks;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (fs::is_regular_file(entry.symlink_status()) && entry.path().extension() != ".trashinfo")
            marks.insert(markOf(entry));
    return marks;
}

// The changes begin with the given move: 0 is at once, and one past the last is after the batch.
std::vector<OperationResult> runDisturbed(const AnalysisSnapshot& snapshot, RestlessTree& tree,
                                          int disturbedMove, bool changesWinTheRace) {
    std::atomic<int> movesBegun = 0;
    std::atomic<bool> changesDone = false;
    // Declared after the two atomics, so it is joined before they are destroyed. Once this
    // function returns, the tree is no longer being changed and can be read without a lock.
    const std::jthread disturber([&] {
        for (int seen = movesBegun; seen < disturbedMove; seen = movesBegun)
            movesBegun.wait(seen);
        for (int count = 0; count < changesPerBatch; ++count)
            tree.change();
        changesDone = true;
        changesDone.notify_one();
    });
    const auto move = [&](const Path& url, const RealTrash::LastCheck& lastCheck) {
        // Moves are numbered from 1, so with disturbedMove 2 the second call lets the changes
        // begin.
        const bool disturbed = ++movesBegun == disturbedMove;
        movesBegun.notify_one();
        // Waiting puts the changes between the scan and this move for certain; otherwise the two
        // really race.
        if (disturbed && changesWinTheRace)
            changesDone.wait(false);
        return RealTrash::systemTrash(url, lastCheck);
    };
    std::vector<OperationResult> records;
    try {
        records = trashAll(snapshot, move);
    } catch (const std::exception& refusal) {
        // A refusal may be thrown only before the first move. After that the caller needs the
        // records of what has already gone.
        EXPECT_EQ(movesBegun, 0) << "thrown after a move: " << refusal.what();
    }
    // The batch may end before the chosen move, or the choice may be one past the last. Without
    // this the thread would wait for ever, and so would its join.
    movesBegun = disturbedMove;
    movesBegun.notify_one();
    return records;
}

TEST(RealTrashStressTest, NothingIsLostAndEveryRecordIsTrue) {
    const int seed = testing::UnitTest::GetInstance()->random_seed();
    std::mt19937 random(seed);
    // Stops at the first failing batch, whose seed and number are then in the message.
    for (int batch = 0; batch < batchesPerRound && !HasFailure(); ++batch) {
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", batch " << batch);
        RestlessTree tree(random());
        const Path trash = tree.home() / ".local/share/Trash";
        const auto snapshot = scanOf(tree.home() / "root");
        const auto decoys = marksBelow(tree.home() / "decoy");
        std::vector<std::string> reviewed;
        for (const RealItem& item : snapshot.items)
            reviewed.push_back(markOf(item.url));

        // With six files this gives 0 to 7: at once, at one of the six moves, or after the batch.
        const std::size_t disturbedMove = random() % (names.size() + 2);
        const auto records = runDisturbed(snapshot, tree, disturbedMove, random() % 2 == 0);

        // Each mark must still be found somewhere under the home folder, be it in the tree, set
        // aside or in the trash.
        EXPECT_EQ(marksBelow(tree.home().path()), tree.marks());
        EXPECT_EQ(marksBelow(tree.home() / "decoy"), decoys);
        std::size_t moved = 0;
        std::size_t located = 0;
        for (const OperationResult& record : records) {
            located += record.trashURL.has_value();
            if (record.moved) {
                // The nth successful move must hold the nth file of the snapshot, so a file
                // swapped in under the same name is noticed.
                EXPECT_EQ(markOf(record.trashURL.value()), reviewed.at(moved++));
            }
        }
        // If the changes begin with move 4, at least the three moves before it must have
        // succeeded.
        EXPECT_GE(moved + 1, disturbedMove) << "the moves before the changes must succeed";
        EXPECT_LE(records.size(), moved + 1) << "the first failure must end the batch";
        // Counts records with a trash location even if they are not marked as moved, so nothing
        // may lie in the trash without a record.
        EXPECT_EQ(entryCount(trash / "files"), located);
        EXPECT_EQ(entryCount(trash / "info"), located);
    }
}

} // namespace
} // namespace nelm
