#include "Platform/FolderWalk.h"

#include "Platform/Parallel.h"
#include "support/Privileges.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include <fcntl.h>

#include <sys/resource.h>

namespace nelm {
namespace {

namespace fs = std::filesystem;
using testing::IsEmpty;

// What a walk gives, in its order: the path of each entry, and each folder it could not read.
struct Walked {
    std::vector<std::string> entries;
    std::vector<std::string> failures;
};

const FolderWalk::WillEnter everyFolder = [](const FolderWalk::Entry&) { return true; };

// Walks as a scan does: it lists ahead whatever it will enter, asks about each folder and enters them all,
// except one that `passBy` names.
Walked walkOf(const Path& root, const FolderWalk::WillEnter& willEnter = everyFolder,
              const std::function<bool(const FolderWalk::Entry&)>& passBy = {}) {
    Walked walked;
    FolderWalk walk(
        root, FolderWalk::Hidden::skip, [&](const std::string& name) { walked.failures.push_back(name); },
        FolderWalk::FileStatuses::known, willEnter, [](const auto&...) { return true; });
    while (const FolderWalk::Entry* entry = walk.next()) {
        walked.entries.push_back(entry->path);
        if (entry->status && entry->status->isDirectory() && !(passBy && passBy(*entry)))
            walk.enter();
    }
    return walked;
}

// Holds every descriptor that a desktop's limit allows but `spare`, for as long as it lives.
class SpareDescriptors {
public:
    explicit SpareDescriptors(std::size_t spare) {
        ::getrlimit(RLIMIT_NOFILE, &former_);
        const rlimit desktop{std::min<rlim_t>(former_.rlim_cur, 1'024), former_.rlim_max};
        if (::setrlimit(RLIMIT_NOFILE, &desktop) != 0)
            throw std::system_error(errno, std::generic_category(), "setrlimit");
        // Less the one that counting opens.
        auto open = std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()) - 1;
        for (; open + spare < desktop.rlim_cur; ++open)
            if (!held_.emplace_back(::open("/dev/null", O_RDONLY | O_CLOEXEC)))
                throw std::system_error(errno, std::generic_category(), "open");
    }
    SpareDescriptors(const SpareDescriptors&) = delete;
    ~SpareDescriptors() {
        held_.clear();
        ::setrlimit(RLIMIT_NOFILE, &former_);
    }

private:
    rlimit former_{};
    std::vector<Descriptor> held_;
};

// A walk that never ends fails the test rather than holding it up. What it throws is thrown here.
Walked withinAMinute(const std::function<Walked()>& walking, const char* waitsFor) {
    std::packaged_task<Walked()> walk(walking);
    auto walked = walk.get_future();
    std::thread(std::move(walk)).detach();
    if (walked.wait_for(std::chrono::minutes(1)) != std::future_status::ready) {
        ADD_FAILURE() << "The walk waits for " << waitsFor;
        std::abort();
    }
    return walked.get();
}

Walked walkWithinAMinute(const Path& root) {
    return withinAMinute([&] { return walkOf(root); }, "descriptors that nothing gives back");
}

TEST(FolderWalkTest, AShortageOfDescriptorsCostsAtMostTheFoldersThatLackThemAndNeverWaits) {
    // Folders with one inside each, beside files enough to be read in pieces.
    const TemporaryFolder tree;
    for (int number = 0; number < 4'500; ++number)
        tree.file(Path("large") / std::to_string(number));
    for (int number = 0; number < 60; ++number)
        tree.file(Path("large") / ("folder" + std::to_string(number)) / "inner" / "file");
    for (int number = 0; number < 200; ++number)
        tree.file(Path(std::to_string(number)) / "LC_MESSAGES" / "file.mo");
    const Walked whole = walkOf(tree.path());
    ASSERT_EQ(whole.entries.size(), 1 + 4'500 + 60 * 3 + 200 * 3);
    ASSERT_THAT(whole.failures, IsEmpty());

    // With a few to spare the walk lets go of what it lists ahead; a folder that still lacks them is named,
    // and nothing else is missing.
    for (const std::size_t spare : {4, 6, 8}) {
        for (int round = 0; round < 10; ++round) {
            const Walked limited = [&] {
                const SpareDescriptors shortage(spare);
                return walkWithinAMinute(tree.path());
            }();
            std::set<std::string> left(limited.entries.begin(), limited.entries.end());
            // In the walk's order, and each missing entry lies below a folder that is named.
            std::size_t place = 0;
            for (const std::string& entry : limited.entries) {
                while (place < whole.entries.size() && whole.entries[place] != entry)
                    ++place;
                ASSERT_LT(place, whole.entries.size()) << spare << ": " << entry << " out of order";
            }
            for (const std::string& entry : whole.entries) {
                if (left.contains(entry))
                    continue;
                Path above = Path(entry).parent_path();
                while (above != tree.path() && !left.contains(above.native()))
                    above = above.parent_path();
                EXPECT_THAT(limited.failures, testing::Contains(above.filename().native()))
                    << spare << ": " << entry << " is missing";
            }
            EXPECT_EQ(limited.entries.size() == whole.entries.size(), limited.failures.empty()) << spare;
        }
    }
    // With more, nothing is missing.
    for (const std::size_t spare : {24, 64}) {
        const SpareDescriptors plenty(spare);
        const Walked limited = walkWithinAMinute(tree.path());
        EXPECT_TRUE(limited.entries == whole.entries)
            << spare << ": " << limited.entries.size() << " entries";
        EXPECT_THAT(limited.failures, IsEmpty()) << spare;
    }
    // With none, even the root can't be listed, which is a walk with nothing in it.
    const Walked none = [&] {
        const SpareDescriptors none(0);
        return walkWithinAMinute(tree.path());
    }();
    EXPECT_THAT(none.entries, IsEmpty());
}

TEST(FolderWalkTest, AFolderReadInPiecesGivesEveryEntryOnceWhateverChangesBesideIt) {
    // Where entries are placed by counting them, a place taken before names another entry once files have
    // gone or come beside the walk.
    const TemporaryFolder tree;
    const TemporaryVolume volume(tree.folder("counted"), TemporaryVolume::Counted());
    if (!volume)
        GTEST_SKIP() << "Mounting needs root";
    const Path root = tree / "counted";
    constexpr int files = 10'000;

    // A program clearing its cache deletes what the walk has given, and others come and go beside it. Stopped
    // and joined however the test ends, so that a walk that throws is reported as a failure.
    const std::jthread beside([&](const std::stop_token& stop) {
        for (int number = 0; !stop.stop_requested(); ++number) {
            const Path other = root / ("other" + std::to_string(number % 50));
            if (fs::exists(other))
                fs::remove(other);
            else
                std::ofstream{other};
        }
    });
    for (int round = 0; round < 5; ++round) {
        for (int number = 0; number < files; ++number)
            std::ofstream(root / ("file" + std::to_string(number)));
        std::map<std::string, int> given;
        std::vector<std::string> order;
        std::size_t deleted = 0;
        FolderWalk walk(root, FolderWalk::Hidden::skip, [](const std::string&) {});
        while (const FolderWalk::Entry* entry = walk.next()) {
            if (!entry->name.starts_with("file") || given[entry->name]++ > 0)
                continue;
            order.push_back(entry->name);
            if (order.size() % 1'000 == 0)
                for (std::size_t index = order.size() - 1'000; index < order.size() - 900; ++index)
                    deleted += fs::remove(root / order[index]) ? 1 : 0;
        }
        int missing = 0;
        int repeated = 0;
        for (int number = 0; number < files; ++number) {
            const auto found = given.find("file" + std::to_string(number));
            missing += found == given.end() ? 1 : 0;
            repeated += found != given.end() && found->second > 1 ? 1 : 0;
        }
        EXPECT_EQ(deleted, 1'000) << round;
        EXPECT_EQ(missing, 0) << round;
        EXPECT_EQ(repeated, 0) << round;
    }
}

TEST(FolderWalkTest, AFolderThatMayBeListedButNotSearchedIsNamedOnceAndNeverEntered) {
    const TemporaryFolder tree;
    tree.file("open/file");
    for (const char* name : {"a", "b", "inner/c"})
        tree.file(Path("listed") / name);
    const OrdinaryUser user(tree.path());
    fs::permissions(tree / "listed", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    const Walked walked = walkOf(tree.path());
    fs::permissions(tree / "listed", fs::perms::owner_all);
    const std::set<std::string> entries(walked.entries.begin(), walked.entries.end());
    EXPECT_EQ(entries, (std::set<std::string>{tree / "listed", tree / "open", tree / "open/file"}));
    EXPECT_THAT(walked.failures, testing::ElementsAre("listed"));
}

TEST(FolderWalkTest, ListsEachFolderOnceWhicheverThreadComesToItFirst) {
    if (Parallel::threadCount() < 2)
        GTEST_SKIP() << "Listing ahead takes a second thread";
    // Many small folders, as a project's packages are, so that the walk often comes to one being listed.
    const TemporaryFolder tree;
    for (int package = 0; package < 500; ++package)
        for (const char* inner : {"lib/a.js", "lib/internal/b.js", "test/c.js", "d.json"})
            tree.file(Path("modules") / std::to_string(package) / inner);

    // Every folder inside one that is listed is asked about, once for each time it is listed.
    std::mutex mutex;
    std::map<std::string, int> asked;
    const auto willEnter = [&](const FolderWalk::Entry& folder) {
        const std::lock_guard lock(mutex);
        ++asked[folder.path];
        return true;
    };
    for (int round = 0; round < 5; ++round) {
        asked.clear();
        const Walked walked = walkOf(tree.path(), willEnter);
        ASSERT_EQ(walked.entries.size(), 1 + 500 * 8);
        const auto twice = std::ranges::count_if(asked, [](const auto& folder) { return folder.second > 1; });
        EXPECT_EQ(twice, 0) << round << ": folders listed more than once";
        EXPECT_EQ(asked.size(), 1 + 500 * 4) << round;
    }
}

TEST(FolderWalkTest, WhileTheWalkWaitsForAFolderItListsNoOther) {
    if (Parallel::threadCount() < 2)
        GTEST_SKIP() << "Listing ahead takes a second thread";
    // Folders that the listers read slowly, so that the walk comes to them while they are being read, and
    // others wait to be listed meanwhile.
    const TemporaryFolder tree;
    for (int number = 0; number < 40; ++number)
        tree.file(Path(std::to_string(number)) / "inner" / "file");

    // The walk asks on its own thread only about what lies in the folder that it is entering, which it lists
    // itself or helps to list. A folder listed meanwhile would stay open until the walk comes to it.
    const std::thread::id walker = std::this_thread::get_id();
    std::string entering = tree.path();
    std::vector<std::string> elsewhere;
    const auto willEnter = [&](const FolderWalk::Entry& folder) {
        if (std::this_thread::get_id() != walker)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        else if (Path(folder.path).parent_path() != entering)
            elsewhere.push_back(folder.path);
        return true;
    };
    FolderWalk walk(
        tree.path(), FolderWalk::Hidden::skip, [](const std::string&) {}, FolderWalk::FileStatuses::known,
        willEnter, [](const auto&...) { return true; });
    std::size_t entries = 0;
    while (const FolderWalk::Entry* entry = walk.next()) {
        ++entries;
        if (entry->status && entry->status->isDirectory()) {
            entering = entry->path;
            walk.enter();
        }
    }
    EXPECT_EQ(entries, 40 * 3);
    EXPECT_THAT(elsewhere, IsEmpty());
}

TEST(FolderWalkTest, WhatTheFolderQuestionThrowsEndsTheWalkWhereverItIsAsked) {
    if (Parallel::threadCount() < 2)
        GTEST_SKIP() << "Listing ahead takes a second thread";
    const TemporaryFolder tree;
    for (int number = 0; number < 300; ++number)
        tree.file(Path("a") / std::to_string(number % 30) / "inner" / std::to_string(number));
    tree.file("first/inner/file");
    tree.file("passed/inner/file");

    struct Case {
        std::string throwsFor;
        bool passedBy; // the walk goes past the folder that holds it, once the question has been asked
    };
    // Asked while the root is read, as the walk begins; on any thread, inside a folder that the walk enters;
    // and on a thread listing ahead, inside a folder that the walk then passes by.
    for (const auto& [throwsFor, passedBy] :
         {Case{"first", false}, Case{"a/17/inner", false}, Case{"passed/inner", true}}) {
        std::atomic<bool> asked = false;
        const auto willEnter = [&, throwsFor = tree / throwsFor](const FolderWalk::Entry& folder) {
            if (folder.path != throwsFor.native())
                return true;
            asked = true;
            throw std::range_error("no answer");
        };
        const auto passBy = [&](const FolderWalk::Entry& folder) {
            if (!passedBy || folder.name != "passed")
                return false;
            for (int wait = 0; !asked && wait < 1'000; ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return true;
        };
        EXPECT_THROW(walkOf(tree.path(), willEnter, passBy), std::range_error) << throwsFor;
        EXPECT_TRUE(asked) << throwsFor;
    }
}

TEST(FolderWalkTest, AWalkWaitingForAFolderWhoseListerThrowsThrowsToo) {
    if (Parallel::threadCount() < 2)
        GTEST_SKIP() << "Listing ahead takes a second thread";
    const TemporaryFolder tree;
    tree.file("only/inner/file");
    // The lister that reads the folder is still asking about what it holds when the walk comes to it.
    const auto willEnter = [throwsFor = tree / "only/inner"](const FolderWalk::Entry& folder) {
        if (folder.path != throwsFor.native())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        throw std::range_error("no answer");
    };
    const auto late = [](const FolderWalk::Entry&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return false;
    };
    EXPECT_THROW(
        withinAMinute([&] { return walkOf(tree.path(), willEnter, late); }, "a lister that has thrown"),
        std::range_error);
}

} // namespace
} // namespace nelm
