#include "Platform/FolderWalk.h"

#include "Platform/Parallel.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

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

// Leaves the process `spare` descriptors beyond those it holds, for as long as it lives.
class DescriptorLimit {
public:
    explicit DescriptorLimit(std::size_t spare) {
        ::getrlimit(RLIMIT_NOFILE, &former_);
        // Less the one that counting opens.
        const auto open =
            std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()) - 1;
        const rlimit limited{open + spare, former_.rlim_max};
        if (::setrlimit(RLIMIT_NOFILE, &limited) != 0)
            throw std::system_error(errno, std::generic_category(), "setrlimit");
    }
    DescriptorLimit(const DescriptorLimit&) = delete;
    ~DescriptorLimit() { ::setrlimit(RLIMIT_NOFILE, &former_); }

private:
    rlimit former_{};
};

TEST(FolderWalkTest, NoFolderIsUnreadableForLackOfDescriptors) {
    // Laid out like translations: many folders with one inside each, and one read in pieces.
    const TemporaryFolder tree;
    for (int number = 0; number < 400; ++number)
        tree.file(Path(std::to_string(number)) / "LC_MESSAGES" / "file.mo");
    for (int number = 0; number < 4'500; ++number)
        tree.file(Path("large") / std::to_string(number));
    for (int number = 0; number < 30; ++number)
        tree.file(Path("large") / ("folder" + std::to_string(number)) / "inner" / "file");
    const Walked whole = walkOf(tree.path());
    ASSERT_EQ(whole.entries.size(), 400 * 3 + 1 + 4'500 + 30 * 3);
    ASSERT_THAT(whole.failures, IsEmpty());

    for (const std::size_t spare : {8, 16, 64, 256}) {
        const DescriptorLimit limit(spare);
        const Walked limited = walkOf(tree.path());
        EXPECT_TRUE(limited.entries == whole.entries)
            << spare << ": " << limited.entries.size() << " entries";
        EXPECT_THAT(limited.failures, IsEmpty()) << spare;
    }
#ifndef __SANITIZE_ADDRESS__ // whose checks of a throw take descriptors of their own
    // With none to be had, the walk waits a while and then says why it can't go on.
    try {
        const DescriptorLimit none(0);
        walkOf(tree.path());
        ADD_FAILURE() << "a walk without descriptors";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code().value(), EMFILE);
    }
#endif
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

} // namespace
} // namespace nelm
