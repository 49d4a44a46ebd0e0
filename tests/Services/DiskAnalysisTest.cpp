/*
 * Checks which paths count as a disk to analyse and how the startup disk is divided into folders
 * to scan. Temporary folders play the part of the startup disk, and temporary volumes that of
 * mounted disks, some of which never answer. Tests that mount something are skipped where that
 * isn't permitted.
 */
#include "Services/DiskAnalysis.h"

#include "Platform/Volumes.h"
#include "support/Maintenance.h"
#include "support/Privileges.h"

#include <gmock/gmock.h>

#include <future>

namespace nelm {
namespace {

using enum AnalysisKind;
using testing::ElementsAre;
using testing::FieldsAre;

TEST(DiskAnalysisTest, OnlyTheRootOfALocalVolumeIsADisk) {
    const TemporaryFolder disk;
    std::filesystem::create_directory_symlink("/", disk / "link");
    EXPECT_NO_THROW(DiskAnalysis::validateVolume("/"));
    // A link to `/` and `/tmp/..` both lead to the root but aren't written as it, and are refused
    // like an ordinary folder, a file, a virtual file system and a relative path.
    for (const Path& url :
         {disk.path(), disk.file("file"), disk / "link", Path("/tmp/.."), Path("/proc"), Path(".")})
        EXPECT_EQ(refusalOf([&] { DiskAnalysis::targets(url); }), Refusal(MaintenanceError::protected_))
            << url;
    // A missing path is a system error, not a refusal, so callers can tell the two apart.
    EXPECT_THROW(DiskAnalysis::validateVolume(disk / "missing"), std::system_error);
}

TEST(DiskAnalysisTest, TheStartupDiskSplitsIntoItsVisibleUnprotectedFolders) {
    const TemporaryFolder disk;
    // `volumes` and `Volumes` differ in case only: the first is an ordinary folder, the second is
    // left out. `Phone` is left out for the `.stfolder` it holds.
    for (const char* name : {"opt", "Users", "Applications", "volumes", "Volumes", "media", "mnt", "System",
                             "Library", ".hidden", "Phone/.stfolder"})
        disk.folder(name);
    disk.file("file");
    std::filesystem::create_directory_symlink(disk / "opt", disk / "link");

    EXPECT_THAT(DiskAnalysis::startupTargets(disk.path()),
                ElementsAre(FieldsAre(disk / "Applications", applications),
                            FieldsAre(disk / "Users", diskOverview), FieldsAre(disk / "opt", diskOverview),
                            FieldsAre(disk / "volumes", diskOverview)));
    // Runs against the real root of the machine, which therefore needs a /home.
    EXPECT_THAT(DiskAnalysis::targets("/"), testing::Contains(FieldsAre(Path("/home"), diskOverview)));
    EXPECT_THROW(DiskAnalysis::startupTargets(disk / "missing"), std::system_error);
}

TEST(DiskAnalysisTest, HomesKeptInVarAreATarget) {
    const TemporaryFolder disk;
    // `home` is only a link here, and links are no targets, so the folder it leads to has to be
    // found by its own path.
    std::filesystem::create_directory_symlink(disk.folder("var/home"), disk / "home");
    EXPECT_THAT(DiskAnalysis::startupTargets(disk.path()),
                testing::Contains(FieldsAre(disk / "var/home", diskOverview)));
}

TEST(DiskAnalysisTest, AVolumeMountedAtTheTopIsATargetUnlessItsServerMayStall) {
    const TemporaryFolder disk;
    disk.folder("opt");
    // Declared before the volumes so that it is destroyed after them. The destructor of a future
    // from std::async waits for its task, which could hang for good on a stalled volume that is
    // still there.
    std::future<std::vector<DiskAnalysisTarget>> targets;
    // The mount table escapes the name of the stalled one, which must still be known without touching it.
    const TemporaryVolume stalled(disk.folder("My\tDisk 2\\"), TemporaryVolume::Stalled());
    // FUSE of any kind, with its subtype or without, and of a block device too.
    const TemporaryVolume remote(disk.folder("remote"), TemporaryVolume::Stalled{"fuse.sshfs"});
    const TemporaryVolume device(disk.folder("device"), TemporaryVolume::Stalled{"fuseblk"});
    const TemporaryVolume windows(disk.folder("windows"), TemporaryVolume::Stalled{"fuseblk.ntfs-3g"});
    const TemporaryVolume home(disk.folder("home"));
    if (!stalled || !remote || !device || !windows || !home)
        GTEST_SKIP() << "Mounting needs root";
    // Created after the mount, as anything put there earlier would be hidden beneath the volume.
    disk.folder("home/someone/Documents");

    // Runs on a thread of its own, so a call that stalls fails the test after 30 seconds instead
    // of blocking it at once.
    targets = std::async(std::launch::async, [&] { return DiskAnalysis::startupTargets(disk.path()); });
    ASSERT_EQ(targets.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_THAT(targets.get(),
                ElementsAre(FieldsAre(disk / "home", diskOverview), FieldsAre(disk / "opt", diskOverview)));
}

TEST(DiskAnalysisTest, AnotherVolumeIsOneTargetWithItsOwnCapacity) {
    const TemporaryFolder parent;
    const Path root = parent.folder("My - Disk");
    const TemporaryVolume volume(root, "1m");
    if (!volume)
        GTEST_SKIP() << "Mounting needs root";
    const Path file = parent.file("My - Disk/inside/file", std::string(1 << 18, 'x'));

    EXPECT_THAT(DiskAnalysis::targets(root), ElementsAre(FieldsAre(root, diskOverview)));
    // Lies on the volume but isn't its root, so it is no disk.
    EXPECT_THROW(DiskAnalysis::targets(root / "inside"), MaintenanceError);
    // The volume has 1,048,576 bytes and the file takes 262,144 of them, which leaves 3 << 18, or
    // 786,432. Asking by the file shows that the capacity is that of the volume holding it, not of
    // the disk around it.
    EXPECT_THAT(Volumes::capacity(file), testing::Optional(FieldsAre(1 << 20, 3 << 18)));
}

} // namespace
} // namespace nelm
