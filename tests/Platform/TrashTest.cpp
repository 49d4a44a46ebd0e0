/*
 * Moves files to the trash inside a throw-away home and compares the returned paths with what is
 * left on disk. The fixture's `trash` is the home's own trash folder. The last two tests mount
 * volumes, which have trash folders of their own, and skip themselves where mounting fails.
 */
#include "Platform/Trash.h"

#include "support/Maintenance.h"
#include "support/Privileges.h"
#include "support/ThrowawayHome.h"

#include <gmock/gmock.h>

namespace nelm {
namespace {

namespace fs = std::filesystem;

struct TrashTest : testing::Test {
    ThrowawayHome home;
    const Path trash = home / ".local/share/Trash";
};

TEST_F(TrashTest, NeverReplacesWhatIsAlreadyThere) {
    home.file(trash / "files/a.txt", "without info");
    home.file(trash / "info/a 2.txt.trashinfo", "without a file");
    // One name is taken in `files` and the next in `info`, so 3 is the first number free in both.
    EXPECT_EQ(Trash::move(home.file("a.txt")), trash / "files/a 3.txt");
    EXPECT_EQ(contentOf(trash / "files/a.txt"), "without info");
    EXPECT_EQ(contentOf(trash / "info/a 2.txt.trashinfo"), "without a file");
    EXPECT_EQ(entryCount(trash / "info"), 2);

    for (int more = 0; more < 120; ++more)
        Trash::move(home.file("a.txt"));
    // The 120 new files join a.txt and a 3.txt.
    EXPECT_EQ(entryCount(trash / "files"), 122);
}

TEST_F(TrashTest, DoesNotReachAnItemThroughALink) {
    const Path file = home.file("real/file");
    fs::create_directory_symlink(home / "real", home / "link");
    EXPECT_THROW(Trash::move(home / "link/file"), std::system_error);
    EXPECT_TRUE(fs::exists(file));
}

TEST_F(TrashTest, UsesAVolumesFoldersOnlyWhenNobodyElseCanTamperWithThem) {
    const TemporaryVolume volume(home.folder("volume"));
    if (!volume)
        GTEST_SKIP() << "Mounting needs root";
    const Path shared = home.folder("volume/.Trash");
    // Mounting needs root, hence user id 0 in the name.
    const Path own = home / "volume/.Trash-0";
    const auto trashUsed = [&] { return Trash::move(home.file("volume/a/b c")).parent_path().parent_path(); };

    EXPECT_EQ(trashUsed(), own);
    EXPECT_THAT(contentOf(own / "info/b c.trashinfo"),
                testing::StartsWith("[Trash Info]\nPath=a/b%20c\nDeletionDate=2"));
    // Without the sticky bit the shared folder was passed over; with it, the shared folder comes
    // first.
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
    EXPECT_EQ(trashUsed(), shared / "0");
    fs::rename(shared, home / "volume/elsewhere");
    // A link under the shared name makes the move fall back to the user's own folder.
    fs::create_directory_symlink("elsewhere", shared);
    EXPECT_EQ(trashUsed(), own);

    giveAway(own);
    EXPECT_THROW(trashUsed(), std::system_error);
    fs::remove_all(own);
    fs::create_directory_symlink("elsewhere", own);
    EXPECT_THROW(trashUsed(), std::system_error);
    // The refused file stays where it was.
    EXPECT_TRUE(fs::exists(home / "volume/a/b c"));
}

TEST_F(TrashTest, ASecondMountOfTheHomeDeviceHasItsOwnTrash) {
    const TemporaryVolume volume(home.folder("mount"), home.folder("source"), {});
    if (!volume)
        GTEST_SKIP() << "Mounting needs root";
    EXPECT_EQ(Trash::move(home.file("mount/file")), home / "mount/.Trash-0/files/file");
    EXPECT_EQ(entryCount(trash / "info"), 0);
}

} // namespace
} // namespace nelm
