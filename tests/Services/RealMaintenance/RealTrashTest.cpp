/*
 * Runs RealTrash on real files in a throwaway home: a folder is scanned into a snapshot, the
 * snapshot becomes a plan, and the plan is executed while the tests watch the disk. The fixture
 * supplies the scans and two broad checks, a round trip through the separate trash-restore program
 * and a failure that leaves the items in place. Two outcomes are kept apart: a refusal thrown by
 * plan or execute, caught with refusalOf, and a record whose moved flag is false for the item that
 * stopped a batch. Tests time a change by wrapping RealTrash::systemTrash or the LastCheck
 * callback it is given.
 */
#include "Services/RealMaintenance/RealTrash.h"

#include "Platform/Descriptor.h"
#include "support/Maintenance.h"
#include "support/Privileges.h"
#include "support/ThrowawayHome.h"

#include <QProcess>

#include <gmock/gmock.h>

#include <fstream>

#include <fcntl.h>
#include <sys/file.h>

namespace nelm {
namespace {

namespace fs = std::filesystem;
using enum MaintenanceError::Case;
using std::chrono::days;
using testing::ElementsAre;
using testing::Field;

// Compares the whole user-visible text as well as the flag, so rewording the message fails the
// tests that expect a move.
auto wasMoved() {
    return AllOf(
        Field(&OperationResult::moved, true),
        Field(&OperationResult::detail, "Enviat a la Paperera. L’espai no s’allibera fins que la buides."));
}

// The cause of a stop is recognised by its description alone, so two errors with the same
// description would be indistinguishable here.
auto stoppedBy(MaintenanceError error) {
    return AllOf(Field(&OperationResult::moved, false),
                 Field(&OperationResult::detail, error.errorDescription()));
}

// Answers the prompt with index 0, which restores a single entry, so callers repeat it once per
// trashed item. Closing the input keeps the program from waiting for more, and the wait itself has
// no time limit. A failed ASSERT leaves only this helper; the calling test carries on.
void restoreOneBelow(const Path& root) {
    QProcess client;
    client.setProcessChannelMode(QProcess::MergedChannels);
    // PYTHONUTF8 makes the Python program use UTF-8 whatever the locale, which a name such as
    // "Òrbita" depends on.
    client.start("env", {"PYTHONUTF8=1", "trash-restore", root.c_str()});
    client.write("0\n");
    client.closeWriteChannel();
    ASSERT_TRUE(client.waitForFinished(-1));
    ASSERT_EQ(client.exitCode(), 0) << client.readAll().toStdString();
}

struct RealTrashTest : testing::Test {
    // Two files, which a batch takes in this order.
    AnalysisSnapshot scanTwoFiles(const Path& root = "root") const {
        // The contents are 10 and 5 bytes long. Tests that stop a batch halfway count on
        // root/first being taken before root/inner/second, so keep the sizes unequal.
        home.file(root / "first", "the larger");
        home.file(root / "inner/second", "small");
        return scanOf(home / root);
    }

    // First.app is expected to be taken first and has the longer identifier. The
    // running-application test refers to Second.app by its identifier, com.example.b.
    AnalysisSnapshot scanTwoApplications() const {
        installBundle(home, "First.app", infoListOf("com.example.larger"));
        installBundle(home, "Second.app", infoListOf("com.example.b"));
        return scanOf(home / "Applications", AnalysisKind::applications);
    }

    // Trashes nine awkward names in one batch, then has another program bring them back. Both
    // paths are parameters so that the same check serves the home trash and the trash of a mounted
    // volume.
    void expectRoundTrip(const Path& root, const Path& expectedTrash) const {
        // 255 bytes is the usual limit for a file name on Linux, so adding ".trashinfo" to this
        // one would exceed it and the name used in the trash has to be shorter.
        const std::string longName(255, 'n');
        // A percent sign could be mistaken for an escape, a line break could split the line-based
        // info file, and "-rf" looks like an option. "plain.txt" and the long name each occur in
        // two folders, so their names collide inside the trash.
        const std::vector<Path> names{"plain.txt",   "inner/plain.txt", "a%41 b",
                                      "line\nbreak", "\"it's\"",        "-rf",
                                      "Òrbita",      longName,          "inner" / Path(longName)};
        // Each file holds its own relative path, so two files with the same name that come back
        // swapped are noticed.
        for (const Path& name : names)
            home.file(root / name, name.native());

        const auto records = trashAll(scanOf(root));
        ASSERT_EQ(records.size(), names.size());
        EXPECT_THAT(records, testing::Each(wasMoved()));
        // Nine entries for nine names means the colliding names got separate places instead of
        // overwriting each other.
        EXPECT_EQ(entryCount(expectedTrash / "files"), names.size());
        EXPECT_TRUE(scanOf(root).items.empty());

        // Which entry index 0 stands for doesn't matter, because the contents are compared only
        // after all of them are back.
        for (std::size_t count = 0; count < names.size(); ++count)
            restoreOneBelow(root);
        for (const Path& name : names)
            EXPECT_EQ(contentOf(root / name), name.native());
        EXPECT_EQ(entryCount(expectedTrash / "info"), 0);
    }

    // Takes a snapshot of several items yet expects exactly one record: the first failure ends the
    // batch, and later items get no record.
    void expectNothingMoves(const AnalysisSnapshot& snapshot, const Path& expectedTrash) const {
        EXPECT_THAT(trashAll(snapshot), ElementsAre(stoppedBy(trashFailed)));
        // Comparing identities rather than mere existence also catches an item that was moved away
        // and replaced by a copy.
        for (const RealItem& item : snapshot.items)
            EXPECT_EQ(FileIdentity::read(item.url), item.identity);
        // The sum is zero only if both folders are empty, so an info file left behind by the
        // failed move fails this too.
        EXPECT_EQ(entryCount(expectedTrash / "info") + entryCount(expectedTrash / "files"), 0);
    }

    // Must stay declared before trash, whose initialiser reads it.
    ThrowawayHome home;
    const Path trash = home / ".local/share/Trash";
};

TEST_F(RealTrashTest, AnotherClientRestoresFromTheHomeTrash) {
    expectRoundTrip(home / "root", trash);
}

TEST_F(RealTrashTest, AnotherClientRestoresFromASecondVolume) {
    const TemporaryVolume volume(home.folder("volume"));
    if (!volume)
        GTEST_SKIP() << "Mounting needs root";
    // The trash of a mounted volume is named after the user id, which is 0 here because mounting
    // needs root.
    expectRoundTrip(home / "volume/root", home / "volume/.Trash-0");
    EXPECT_FALSE(fs::exists(trash));
}

// trash-restore itself mangles names that aren't UTF-8, so here the info file is read directly.
TEST_F(RealTrashTest, NamesThatDisplayAlikeStayTwoItems) {
    // Neither byte can occur in valid UTF-8, so decoding turns both names into the same
    // replacement character; only the raw bytes tell them apart.
    home.file("root/\xFE", "kept");
    home.file("root/\xFF", "gone");
    const auto snapshot = scanOf(home / "root");
    // Item 1 is expected to be "\xFF". Since a plan that selects an excluded item is refused, this
    // call succeeds only if the exclusion of "\xFE" is compared byte by byte.
    const auto plan = RealTrash::plan(snapshot, {snapshot.items.at(1).id}, {"\xFE"});
    const auto records = RealTrash::execute(plan, snapshot, {"\xFE"}, nothingRunning);

    ASSERT_THAT(records, ElementsAre(wasMoved()));
    EXPECT_EQ(records[0].trashURL, trash / "files/\xFF");
    EXPECT_EQ(contentOf(trash / "files/\xFF"), "gone");
    EXPECT_EQ(contentOf(home / "root/\xFE"), "kept");
    // The line break in the expected text pins the end of the path. The home's own path is
    // compared unescaped, so it must not contain characters that need escaping.
    EXPECT_THAT(contentOf(trash / "info/\xFF.trashinfo"),
                testing::HasSubstr("Path=" + (home / "root/%FF\n").native()));
}

TEST_F(RealTrashTest, APlanHoldsOneToAHundredFreeItemsOfItsSnapshot) {
    for (int number = 0; number < 101; ++number)
        home.file("root/" + std::to_string(number));
    auto snapshot = scanOf(home / "root");
    // Captures the snapshot by reference, so the later edits to its items and kind take effect in
    // the calls that follow them.
    const auto refusal = [&](const std::set<QUuid>& selected, const std::set<std::string>& excluded = {}) {
        return refusalOf([&] { RealTrash::plan(snapshot, selected, excluded); });
    };
    const Refusal invalid = invalidPlan;
    const RealItem first = snapshot.items.front();

    // 101 items are one too many; removing the last leaves 100, the largest number a plan accepts.
    EXPECT_EQ(refusalOf([&] { planOfAll(snapshot); }), invalid);
    snapshot.items.pop_back();
    EXPECT_EQ(planOfAll(snapshot).items.size(), 100);
    EXPECT_EQ(refusal({}), invalid);
    // One unknown id spoils the whole selection, even next to a valid one; it isn't skipped.
    EXPECT_EQ(refusal({first.id, QUuid::createUuid()}), invalid);
    EXPECT_EQ(refusal({first.id}, {first.relativePath()}), invalid);
    snapshot.items.back().blockedReason = "blocked";
    EXPECT_EQ(refusal({first.id, snapshot.items.back().id}), invalid);
    for (const auto kind : {AnalysisKind::overview, AnalysisKind::diskOverview}) {
        snapshot.kind = kind;
        EXPECT_EQ(refusal({first.id}), invalid);
    }
}

TEST_F(RealTrashTest, APlanRunsOnceWhileFreshAndWithItsOwnSnapshot) {
    const auto snapshot = scanTwoFiles();
    auto plan = planOfAll(snapshot);
    // The plan is captured by reference, so every call works on the same one and sees the changed
    // creation time.
    const auto refusal = [&](const AnalysisSnapshot& given, const std::set<std::string>& excluded = {}) {
        return refusalOf([&] { RealTrash::execute(plan, given, excluded, nothingRunning); });
    };
    // A second scan of the same untouched folder is still another snapshot, and the plan belongs
    // to the first.
    EXPECT_EQ(refusal(scanOf(snapshot.root)), Refusal(invalidPlan));
    EXPECT_EQ(refusal(snapshot, {"inner/second"}), Refusal(changed));
    // A plan 300 seconds old is refused while one 240 seconds old runs, so the age limit lies
    // above 240 and at 300 at most. The refusals up to here don't use the plan up, as the run
    // below shows.
    plan.created = now() - Seconds(300);
    EXPECT_EQ(refusal(snapshot), Refusal(invalidPlan));

    plan.created = now() - Seconds(240);
    // A file that appears after the scan isn't part of the snapshot: it neither counts as a change
    // nor goes along, which leaves two entries in the trash.
    home.file("root/inner/newcomer");
    EXPECT_EQ(refusal(snapshot), std::nullopt);
    EXPECT_EQ(refusal(snapshot), Refusal(unavailable));
    EXPECT_EQ(entryCount(trash / "files"), 2);
}

TEST_F(RealTrashTest, AnyChangeSinceTheScanRefusesTheWholeBatch) {
    // The path still leads to the same content through the link, so a check that follows links
    // would see no difference.
    const auto swapForLink = [](const Path& url) {
        fs::rename(url, url.native() + "-aside");
        fs::create_symlink(url.native() + "-aside", url);
    };
    // The files inside stay the very same ones.
    const auto replaceFolder = [](const Path& url) {
        const Path aside = url.native() + "-aside";
        fs::rename(url, aside);
        fs::create_directory(url);
        for (const auto& entry : fs::directory_iterator(aside))
            fs::rename(entry, url / entry.path().filename());
    };
    // The copy has the same content, size and modification time as the file it replaces, which
    // leaves the file's identity to give it away.
    const auto replaceFile = [](const Path& url) {
        fs::copy_file(url, url.native() + "-copy");
        fs::last_write_time(url.native() + "-copy", fs::last_write_time(url));
        fs::rename(url.native() + "-copy", url);
    };
    struct Case {
        const char* name;
        // Relative to the case's root; empty means the root itself.
        Path target;
        std::function<void(const Path&)> change;
        MaintenanceError error;
    };
    const std::vector<Case> cases{
        {"edited", "a/inner/file", [](const Path& url) { std::ofstream(url, std::ios::app) << "!"; },
         changed},
        {"replaced", "a/inner/file", replaceFile, changed},
        {"hard-linked", "a/inner/file",
         [](const Path& url) { fs::create_hard_link(url, url.native() + "2"); }, protected_},
        {"linked", "a/inner/file", swapForLink, protected_},
        {"ancestor linked", "a/inner", swapForLink, protected_},
        {"ancestor replaced", "a", replaceFolder, changed},
        {"root linked", "", swapForLink, protected_},
        {"root replaced", "", replaceFolder, changed},
    };
    for (const auto& [name, target, change, error] : cases) {
        const Path root = home / name;
        // This file stays untouched and is the larger one, so finding it in place shows that the
        // whole batch is checked before the first move.
        const Path first = home.file(root / "b/first", "the larger");
        const Path second = home.file(root / "a/inner/file");
        const auto snapshot = scanOf(root);
        change(target.empty() ? root : root / target);
        EXPECT_EQ(refusalOf([&] { trashAll(snapshot); }), error) << name;
        EXPECT_TRUE(fs::exists(first) && fs::exists(second)) << name;
    }
    EXPECT_FALSE(fs::exists(trash));
}

TEST_F(RealTrashTest, ABundleChangedInsideRefusesTheWholeBatch) {
    const auto snapshot = scanTwoApplications();
    home.file("Applications/Second.app/Contents/.added");
    EXPECT_EQ(refusalOf([&] { trashAll(snapshot); }), Refusal(changed));
    EXPECT_EQ(entryCount(snapshot.root), 2);
}

// The first run finds com.example.b open and refuses everything before the mover is called. For
// the second run the set is cleared, and the mover fills it again while First.app is on its way:
// First.app arrives, and Second.app is stopped by the check made just before its own move.
TEST_F(RealTrashTest, ARunningApplicationStaysWheneverItStarts) {
    const auto snapshot = scanTwoApplications();
    std::set<QString> open{"com.example.b"};
    const auto run = [&] {
        return RealTrash::execute(
            planOfAll(snapshot), snapshot, {}, [&] { return open; },
            [&](const Path& url, const RealTrash::LastCheck& lastCheck) {
                open = {"com.example.b"};
                return RealTrash::systemTrash(url, lastCheck);
            });
    };
    EXPECT_EQ(refusalOf(run), Refusal(running));
    EXPECT_EQ(entryCount(snapshot.root), 2);

    open.clear();
    EXPECT_THAT(run(), ElementsAre(wasMoved(), stoppedBy(running)));
    EXPECT_TRUE(fs::exists(trash / "files/First.app/Contents/Info.plist"));
    EXPECT_TRUE(fs::exists(snapshot.root / "Second.app"));
}

TEST_F(RealTrashTest, ACacheFileMovesOnlyWhenOldAndItsOwnerIsClosed) {
    const Path file = home.file("Library/Caches/com.example.App/file");
    const auto refusal = [&](days age, const std::set<QString>& open) {
        setAge(file, age);
        auto snapshot = RealAnalyzer::scan(file.parent_path(), AnalysisKind::caches, "com.example.App", 1, {},
                                           {}, home.path());
        // A blocked item can't be planned, so the block is lifted here to let execute apply the
        // age and owner rules itself.
        snapshot.items.at(0).blockedReason.reset();
        return refusalOf([&] {
            RealTrash::execute(
                planOfAll(snapshot), snapshot, {}, [&] { return open; }, RealTrash::systemTrash, {}, {},
                home.path());
        });
    };
    // Refused at 29 days and accepted at 31, so the limit lies in between. The refusals leave the
    // file in place for the next call.
    EXPECT_EQ(refusal(days(29), {}), Refusal(protected_));
    EXPECT_EQ(refusal(days(31), {"com.example.App"}), Refusal(running));
    EXPECT_EQ(refusal(days(31), {}), std::nullopt);
    EXPECT_TRUE(fs::exists(trash / "files/file"));
}

TEST_F(RealTrashTest, EachItemIsCheckedAgainJustBeforeItsMove) {
    const auto records =
        trashAll(scanTwoFiles(), [&](const Path& url, const RealTrash::LastCheck& lastCheck) {
            // Rewritten during the first item's move, after the check of the whole batch has
            // passed, so only a check per item can catch it.
            home.file("root/inner/second", "rewritten");
            return RealTrash::systemTrash(url, lastCheck);
        });
    EXPECT_THAT(records, ElementsAre(wasMoved(), stoppedBy(changed)));
    EXPECT_EQ(contentOf(home / "root/inner/second"), "rewritten");
}

TEST_F(RealTrashTest, AnItemChangedWhileItsInfoFileIsWrittenStays) {
    const std::pair<AnalysisSnapshot, Path> cases[] = {
        {scanTwoFiles(), "root/first"},
        {scanTwoApplications(), "Applications/First.app/Contents/Info.plist"}};
    for (const auto& [snapshot, edited] : cases) {
        const auto records = trashAll(snapshot, [&](const Path& url, const RealTrash::LastCheck& lastCheck) {
            // The edit falls after the info file exists, hence the count of 1, but before
            // lastCheck compares the item. The count also requires the previous case to have left
            // no info file behind.
            return RealTrash::systemTrash(url, [&] {
                EXPECT_EQ(entryCount(trash / "info"), 1);
                home.file(edited, "rewritten");
                lastCheck();
            });
        });
        EXPECT_THAT(records, ElementsAre(stoppedBy(changed)));
        EXPECT_EQ(contentOf(home / edited), "rewritten");
        EXPECT_EQ(entryCount(trash / "info") + entryCount(trash / "files"), 0);
    }
}

TEST_F(RealTrashTest, AnItemChangedAfterItsLastCheckIsLeftForReview) {
    const std::pair<AnalysisSnapshot, Path> cases[] = {{scanTwoFiles(), ""},
                                                       {scanTwoApplications(), "Contents/added"}};
    for (const auto& [snapshot, added] : cases) {
        // Written through the old place in the moment before the rename, so it goes along.
        const auto records = trashAll(snapshot, [&](const Path& url, const RealTrash::LastCheck& lastCheck) {
            return RealTrash::systemTrash(url, [&] {
                // Checking first and editing afterwards gives a change that only a comparison
                // after the move can find. The item is then already in the trash, so its record
                // says moved is false but still carries the trashURL.
                lastCheck();
                if (added.empty())
                    std::ofstream(url, std::ios::app) << "added";
                else
                    home.file(url / added);
            });
        });
        ASSERT_THAT(records, ElementsAre(stoppedBy(verification)));
        const Path arrived = records[0].trashURL.value();
        EXPECT_TRUE(added.empty() ? contentOf(arrived).ends_with("added") : fs::exists(arrived / added));
        // The second item isn't attempted once the first fails verification.
        EXPECT_TRUE(fs::exists(snapshot.items[1].url));
    }
}

TEST_F(RealTrashTest, AMoveThatCannotBeVerifiedStopsTheBatch) {
    const auto snapshot = scanTwoFiles();
    // The mover moves nothing and merely reports a place: another existing file, a path with
    // nothing there, or an empty path, which becomes an absent trashURL. As both files stay put,
    // one snapshot serves all three rounds.
    for (const Path& reported : {home.file("impostor"), home / "missing", Path()}) {
        const auto records = trashAll(snapshot, [&](const Path&, const auto&) { return reported; });
        ASSERT_THAT(records, ElementsAre(stoppedBy(verification)));
        EXPECT_EQ(records[0].trashURL, reported.empty() ? std::nullopt : std::optional(reported));
    }
}

TEST_F(RealTrashTest, CancellingLetsTheMoveUnderWayFinish) {
    const auto snapshot = scanTwoFiles();
    std::stop_source source;
    const auto move = [&](const Path& url, const RealTrash::LastCheck& lastCheck) {
        // The stop comes while the first item is being moved: that move completes and is recorded,
        // and the second item gets neither a move nor a record.
        source.request_stop();
        return RealTrash::systemTrash(url, lastCheck);
    };
    EXPECT_THAT(
        RealTrash::execute(planOfAll(snapshot), snapshot, {}, nothingRunning, move, {}, source.get_token()),
        ElementsAre(wasMoved()));
    EXPECT_TRUE(fs::exists(home / "root/inner/second"));
}

TEST_F(RealTrashTest, ALockedItemStays) {
    const auto snapshot = scanTwoFiles();
    // flock ties a lock to the open file, so it also holds against another open within this
    // process, but only as long as holder lives. A shared lock is enough to keep the item in
    // place.
    const Descriptor holder(::open((home / "root/first").c_str(), O_RDONLY));
    ASSERT_EQ(::flock(holder.get(), LOCK_SH), 0);
    expectNothingMoves(snapshot, trash);
}

TEST_F(RealTrashTest, ATrashWithoutWritePermissionTakesNothing) {
    fs::permissions(home.folder(trash / "files"), fs::perms::owner_read | fs::perms::owner_exec);
    // Permission bits don't hold back root, so the missing write permission matters only to an
    // ordinary user.
    const OrdinaryUser user(home.path());
    expectNothingMoves(scanTwoFiles(), trash);
}

TEST_F(RealTrashTest, AReadOnlyTrashTakesNothing) {
    const TemporaryVolume volume(home.folder("volume"));
    const Path volumeTrash = home.folder("volume/.Trash-0");
    // Mounted separately so that the trash alone can turn read-only; scanTwoFiles still has to
    // write to the rest of the volume afterwards.
    const TemporaryVolume readOnly(volumeTrash, volumeTrash, {});
    if (!volume || !readOnly)
        GTEST_SKIP() << "Mounting needs root";
    home.folder(volumeTrash / "files");
    home.folder(volumeTrash / "info");
    readOnly.makeReadOnly();
    expectNothingMoves(scanTwoFiles("volume/root"), volumeTrash);
}

TEST_F(RealTrashTest, AFullDiskLosesNothing) {
    const TemporaryVolume volume(home.folder("volume"), "256k");
    if (!volume)
        GTEST_SKIP() << "Mounting needs root";
    const auto snapshot = scanTwoFiles("volume/root");
    // One mebibyte can't fit into 256k, so the write fails and leaves the volume full. The scan
    // comes first because its files need room too.
    EXPECT_ANY_THROW(home.file("volume/filler", std::string(1 << 20, 'x')));
    expectNothingMoves(snapshot, home / "volume/.Trash-0");

    fs::remove(home / "volume/filler");
    // The same snapshot still works after the failed attempt, since that left the items unchanged.
    EXPECT_THAT(trashAll(snapshot), ElementsAre(wasMoved(), wasMoved()));
}

} // namespace
} // namespace nelm
