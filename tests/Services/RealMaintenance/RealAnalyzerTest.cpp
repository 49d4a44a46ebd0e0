/*
 * Builds small trees of files on disk, runs RealAnalyzer::scan or packageSize over them and checks
 * which entries come back, in what order, with which blocking reasons, and whether the walk calls
 * itself complete. Expected results come from a second source where one is at hand: a standard
 * directory walk, MaintenancePolicy::inspect, or the same scan run while threads are short. The
 * fixture gives each test its own folder, and the helpers reduce a snapshot to paths, reasons or
 * text lines that compare easily. Tests that mount or lock things skip themselves when they
 * cannot.
 */
#include "Services/RealMaintenance/RealAnalyzer.h"

#include "Platform/Cancelled.h"
#include "support/Maintenance.h"
#include "support/Privileges.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QTranslator>

#include <gmock/gmock.h>

#include <future>
#include <optional>
#include <set>

namespace nelm {
namespace {

namespace fs = std::filesystem;
using enum AnalysisKind;
using std::chrono::days;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;
using Reasons = std::map<std::string, QString>;

std::vector<std::string> pathsOf(const AnalysisSnapshot& snapshot) {
    std::vector<std::string> paths;
    for (const RealItem& item : snapshot.items)
        paths.push_back(item.relativePath());
    return paths;
}

// An item without a reason maps to an empty string, so one map comparison checks both which items
// are listed and which of them are blocked.
Reasons reasonsOf(const AnalysisSnapshot& snapshot) {
    Reasons reasons;
    for (const RealItem& item : snapshot.items)
        reasons[item.relativePath()] = item.blockedReason.value_or("");
    return reasons;
}

// A binary list of `depth` arrays, each holding the next one twice.
std::string doublingList(char depth) {
    // Array number n holds two references to object n + 1, so the data stays tiny while its
    // expansion doubles at each level. With depth 30 the whole list takes 162 bytes but unfolds
    // into 2^30 leaves. Offsets and references are one byte each, which limits the depth that can
    // be written.
    std::string list = "bplist00";
    std::string offsets;
    for (char next = 1; next <= depth; ++next) {
        offsets += char(list.size());
        list += {'\xA2', next, next};
    }
    offsets += char(list.size());
    // The last object is the plain value true, which ends the chain that the arrays refer to.
    list += '\x09';
    // The trailer stores its numbers as eight bytes, highest first. Only the lowest byte is filled
    // here, so the value has to fit in one.
    const auto wide = [](std::size_t value) { return std::string(7, '\0') + char(value); };
    return list + offsets + std::string(6, '\0') + "\1\1" + wide(depth + 1) + wide(0) + wide(list.size());
}

// Acts in the middle of a walk: the scan asks for a text when it meets a blocked file.
class Interruption : public QTranslator {
public:
    // Installing puts this translator ahead of those installed earlier, so it sees the next
    // request first. The QTranslator destructor removes it again, which limits the effect to the
    // object's scope.
    explicit Interruption(std::function<void()> action) : action_(std::move(action)) {
        QCoreApplication::installTranslator(this);
    }

    QString translate(const char*, const char*, const char*, int) const override {
        // The action is taken out before it runs, so it happens once, even if the action itself or
        // the rest of the scan asks for more texts.
        if (const auto action = std::exchange(action_, nullptr))
            action();
        // A null string tells Qt that there is no translation here, so the scan still gets its
        // usual text.
        return {};
    }

private:
    // Mutable because translate() is const in Qt, yet has to use up the action.
    mutable std::function<void()> action_;
};

struct RealAnalyzerTest : testing::Test {
    TemporaryFolder tree;
};

// Both folders hold one file of each size from 30 to 1, so each size is a tie that only the path
// can settle: a/30, b/c/30, a/29, b/c/29 and so on.
TEST_F(RealAnalyzerTest, ListsLargestFirstAndThenByPath) {
    std::vector<std::string> expected;
    for (std::size_t size = 30; size > 0; --size) {
        for (const char* parent : {"a/", "b/c/"}) {
            expected.push_back(parent + std::to_string(size));
            tree.file(expected.back(), std::string(size, 'x'));
        }
    }
    const auto snapshot = scanOf(tree.path());
    EXPECT_EQ(pathsOf(snapshot), expected);
    // Two folders with 1 + 2 + ... + 30 = 465 bytes each make 930, which is 30 * 31.
    EXPECT_EQ(snapshot.bytes(), 30 * 31);
    EXPECT_EQ(snapshot.skipped, 0);
    EXPECT_TRUE(snapshot.complete);
    EXPECT_EQ(planOfAll(snapshot).items.size(), expected.size());
}

// Runs the scan's own walk against the policy's check of single entries. The two must accept the
// same files and record the same identities, or an item could be listed that a later inspection
// refuses. The names \xFF and \xFE are not valid UTF-8 and would become the same text if paths
// passed through Unicode.
TEST_F(RealAnalyzerTest, TheWalkAgreesWithInspectionOnAMixedTree) {
    for (const char* name :
         {"plain", "a/b/deep", "a/b/\xFF", "a/b/\xFE", "a/sibling", "z/last", "notes.key", ".hidden",
          ".git/config", "a/Library/x", "a/Applications/x", "Dropbox/x", "System", "Tool.app/x", "file.KEXT"})
        tree.file(name);
    fs::create_hard_link(tree / "plain", tree / "a/twin");
    fs::create_symlink(tree / "z/last", tree / "link");
    fs::create_directory_symlink(tree / "a", tree / "z/folderLink");
    // Opening a pipe for reading waits until somebody writes to it, so a walk that opened this
    // entry in the ordinary way would hang.
    ASSERT_EQ(::mkfifo((tree / "pipe").c_str(), 0600), 0);

    for (const auto kind : {folder, overview}) {
        const auto snapshot = scanOf(tree.path(), kind);
        std::vector<std::string> accepted;
        // The iterator also yields folders, and does not enter linked ones. Folders have to be
        // refused by the inspection for the two lists to match.
        for (const auto& entry : fs::recursive_directory_iterator(tree.path()))
            if (!refusalOf([&] { MaintenancePolicy::inspect(entry, tree.path(), kind, false, true); }))
                accepted.push_back(entry.path().lexically_relative(tree.path()));
        EXPECT_THAT(pathsOf(snapshot), testing::UnorderedElementsAreArray(accepted));
        // Fixed counts catch the case where the walk and the inspection change in the same way.
        // For both kinds, listed and skipped entries add up to 17.
        EXPECT_EQ(snapshot.items.size(), kind == folder ? 8 : 9);
        EXPECT_EQ(snapshot.skipped, kind == folder ? 9 : 8);
        EXPECT_TRUE(snapshot.complete);
        for (const RealItem& item : snapshot.items) {
            const auto inspection = MaintenancePolicy::inspect(item.url, tree.path(), kind, false, true);
            EXPECT_EQ(item.identity, inspection.identity) << item.url;
            EXPECT_EQ(*item.ancestors, inspection.ancestors) << item.url;
        }
    }
}

// Below 1,400 no two numbers share both remainders, so each of the 1,000 files sits alone in its
// own folder; 200, for instance, is at 4/0/200. A record handed to the wrong file therefore shows
// up as a different chain of ancestors.
TEST_F(RealAnalyzerTest, EachFileKeepsItsOwnRecordsAcrossManyBatchesWithOrWithoutThreads) {
    constexpr std::size_t count = 1'000;
    for (std::size_t number = 0; number < count; ++number)
        tree.file(Path(std::to_string(number % 7)) / std::to_string(number % 200) / std::to_string(number));
    const auto expectEveryFile = [&] {
        const auto snapshot = scanOf(tree.path());
        // A failed assertion leaves only this lambda, so the run with few threads still takes
        // place after a failure in the first one.
        ASSERT_EQ(snapshot.items.size(), count);
        for (const RealItem& item : snapshot.items) {
            const auto inspection = MaintenancePolicy::inspect(item.url, tree.path(), folder, false, true);
            ASSERT_EQ(item.identity, inspection.identity) << item.url;
            ASSERT_EQ(*item.ancestors, inspection.ancestors) << item.url;
        }
    };
    expectEveryFile();
    // The shortage lasts until the end of the test, so it covers the second run and not the first.
    const ThreadShortage shortage(tree.path());
    expectEveryFile();
}

// What a snapshot says of each item, in its order, and what it says of the walk.
std::vector<std::string> summaryOf(const AnalysisSnapshot& snapshot) {
    // Inode numbers tie each line to a particular file and its folders. They compare well only
    // between scans of the same unchanged tree.
    std::vector<std::string> lines;
    for (const RealItem& item : snapshot.items) {
        std::string line = item.relativePath() + " " + std::to_string(item.bytes) + " " +
                           item.blockedReason.value_or("").toStdString() + " " +
                           std::to_string(item.identity.inode);
        for (const FileIdentity& ancestor : *item.ancestors)
            line += " " + std::to_string(ancestor.inode);
        lines.push_back(line);
    }
    lines.push_back(std::to_string(snapshot.skipped) + " " + snapshot.issues.join("|").toStdString() + " " +
                    std::to_string(snapshot.complete));
    return lines;
}

// The limit counts entries in the order of a plain recursive walk, however the work is divided.
// The expected files are therefore the regular ones among the first entries of that walk, and the
// results must be the same with and without threads.
TEST_F(RealAnalyzerTest, TheEntryLimitCutsWhereAPlainWalkWouldWithOrWithoutThreads) {
    // Many small folders to be listed ahead, some deep, and one large enough to be shared out, as the items
    // are.
    for (int number = 0; number < 600; ++number)
        tree.file(Path("f" + std::to_string(number % 40)) / std::to_string(number % 7) /
                      std::to_string(number),
                  std::string(number % 50, 'x'));
    for (int number = 0; number < 6'500; ++number)
        tree.file(Path("large") / std::to_string(number), std::string(number % 30, 'x'));
    Path deep = "deep";
    for (int level = 0; level < 20; ++level)
        tree.file((deep /= std::to_string(level)) / "file");
    // An executable gets a blocking reason, so the comparison of summaries also covers reason
    // texts.
    fs::permissions(tree.file("f3/tool"), fs::perms::owner_all);
    fs::create_symlink("large", tree / "link");
    // Two folders that a sync tool looks after: a small one, and one read in pieces whose mark comes late in
    // its listing, in whichever order the file system lists it.
    tree.folder("Phone/.stfolder");
    tree.file("Phone/DCIM/photo.jpg");
    // Only the number in the name varies. A different name gives the file system another chance to
    // list the mark at a different place.
    const auto mark = [](int attempt) {
        return Path("Shared") / (".sync_" + std::to_string(attempt) + ".db");
    };
    tree.file(mark(0));
    for (int number = 0; number < 8'200; ++number)
        tree.file(Path("Shared") / std::to_string(number));
    // The listing order belongs to the file system and cannot be chosen, so marks are tried until
    // one has more than 4,100 entries before it. The old mark is removed first, which leaves one
    // mark in the folder at a time. The bound of 64 turns endless bad luck into a clear failure.
    for (int attempt = 0;; ++attempt) {
        ASSERT_LT(attempt, 64) << "no mark falls late in the listing";
        const auto listing = std::vector(fs::directory_iterator(tree / "Shared"), fs::directory_iterator());
        const auto place = std::ranges::find(listing, tree / mark(attempt), &fs::directory_entry::path);
        if (place - listing.begin() > 4'100)
            break;
        fs::remove(tree / mark(attempt));
        tree.file(mark(attempt + 1));
    }
    const std::set<std::string> lookedAfter{"Phone", "Shared"};
    std::vector<std::string> entries;
    for (auto entry = fs::recursive_directory_iterator(tree.path());
         entry != fs::recursive_directory_iterator(); ++entry) {
        entries.push_back(entry->path().lexically_relative(tree.path()));
        // A looked-after folder counts as one entry itself, but what it holds is neither listed
        // nor counted towards the limit.
        if (lookedAfter.contains(entries.back()))
            entry.disable_recursion_pending();
    }
    const OrdinaryUser user(tree.path());

    // The first limit equals the number of entries, and such a scan must still be complete: using
    // up the limit with the last entry is not a cut. The other two stop the walk part of the way
    // through.
    for (const std::int64_t limit :
         {std::int64_t(entries.size()), std::int64_t(entries.size() / 2), std::int64_t(700)}) {
        std::vector<std::string> expected;
        // Folders and links use up the limit as well, so fewer files than the limit are expected.
        for (std::size_t index = 0; index < std::size_t(limit); ++index)
            if (fs::is_regular_file(fs::symlink_status(tree / entries[index])))
                expected.push_back(entries[index]);
        const auto scan = [&] { return RealAnalyzer::scan(tree.path(), folder, {}, limit, {}); };
        const auto withThreads = scan();
        EXPECT_THAT(pathsOf(withThreads), testing::UnorderedElementsAreArray(expected)) << limit;
        EXPECT_EQ(withThreads.complete, limit == std::ssize(entries)) << limit;
        EXPECT_TRUE(std::ranges::is_sorted(withThreads.items, [](const RealItem& a, const RealItem& b) {
            return a.bytes != b.bytes ? a.bytes > b.bytes : a.relativePath() < b.relativePath();
        })) << limit;
        // The shortage lives only inside this lambda, so the next limit starts again with threads
        // available.
        const auto withoutThreads = [&] {
            const ThreadShortage shortage(tree.path());
            return scan();
        }();
        EXPECT_EQ(summaryOf(withThreads), summaryOf(withoutThreads)) << limit;
    }
}

// The stop request comes from inside the walk, when the blocked executable makes the scan ask for
// a text. The limit of 1,000 is well above the 331 entries, so it cannot be what ends the scan.
TEST_F(RealAnalyzerTest, ACancellationReachesTheWalkBetweenEntries) {
    for (int number = 0; number < 300; ++number)
        tree.file(Path(std::to_string(number % 30)) / std::to_string(number));
    fs::permissions(tree.file("tool"), fs::perms::owner_all);
    const OrdinaryUser user(tree.path());
    for (const bool threads : {true, false}) {
        // An optional keeps the shortage alive for the scan below in one pass and leaves it out in
        // the other.
        std::optional<ThreadShortage> shortage;
        if (!threads)
            shortage.emplace(tree.path());
        std::stop_source source;
        const Interruption interruption([&] { source.request_stop(); });
        EXPECT_THROW(RealAnalyzer::scan(tree.path(), folder, {}, 1'000, {}, source.get_token()), Cancelled);
    }
}

// Several files qualify for more than one reason, which fixes the order of the checks. The
// executable is recent too but is reported as executable, and the shared file is executable too
// but is reported as hard linked. Ages of 31 and 29 days lie on either side of the limit for
// recent files.
TEST_F(RealAnalyzerTest, GivesTheFirstReasonThatBlocksAFile) {
    const Path cache = "Library/Caches/com.example.App";
    setAge(tree.file(cache / "old"), days(31));
    setAge(tree.file(cache / "recent"), days(29));
    fs::permissions(tree.file(cache / "tool"), fs::perms::owner_all);
    fs::permissions(tree.file(cache / "shared"), fs::perms::owner_all);
    fs::create_hard_link(tree / cache / "shared", tree / "twin");
    // Changing the owner may not be permitted. The file is then merely recent, and the expected
    // reason below follows that result.
    const bool foreign = giveAway(tree.file(cache / "foreign"));

    const auto snapshot =
        RealAnalyzer::scan(tree / cache, caches, "com.example.App", 10, {}, {}, tree.path());
    const QString recent = "Memòria cau recent: es conserva.";
    EXPECT_EQ(reasonsOf(snapshot),
              (Reasons{{"old", ""},
                       {"recent", recent},
                       {"tool", "Fitxer executable: protegit."},
                       {"shared", "Fitxer compartit amb enllaços físics: protegit."},
                       {"foreign", foreign ? "Fitxer d’un altre propietari: protegit." : recent}}));
    EXPECT_EQ(snapshot.items.at(0).bundleID, "com.example.App");
}

// The limit of 8 is exact: six entries at the top, plus ab/1 and \xFE/1. The scan is complete only
// if the contents of excluded folders and of the package are not counted.
TEST_F(RealAnalyzerTest, SkipsExclusionsByTheirBytesAndDoesNotEnterPackages) {
    for (const char* name : {"a/1", "a/2", "ab/1", "\xFF/1", "\xFE/1", "line\nbreak", "Letter.pages/1"})
        tree.file(name);
    // The exclusion with a trailing slash must still match the folder a, and must not take ab with
    // it as a mere prefix. Excluding \xFF must leave \xFE alone, which holds only if the raw bytes
    // are compared.
    const auto snapshot =
        RealAnalyzer::scan(tree.path(), folder, {}, 8, {tree / "a/", tree / "\xFF", tree / "line\nbreak"});
    EXPECT_THAT(pathsOf(snapshot), ElementsAre("ab/1", "\xFE/1"));
    // The folders a and \xFF, the file with a line break in its name, and the package.
    EXPECT_EQ(snapshot.skipped, 4);
    EXPECT_TRUE(snapshot.complete);
}

// Files directly inside the 64th nested folder are still listed, while the 65th folder is skipped
// whole. That costs the snapshot its completeness but adds no issue text, whereas reaching the
// entry limit does add one.
TEST_F(RealAnalyzerTest, StopsAtTheEntryLimitAndTheDepthLimit) {
    Path deepest;
    for (int level = 0; level < 64; ++level)
        deepest /= "d";
    tree.file(deepest / "listed");
    tree.file(deepest / "d/unseen");
    const auto deep = scanOf(tree.path());
    EXPECT_THAT(pathsOf(deep), ElementsAre((deepest / "listed").native()));
    EXPECT_EQ(deep.skipped, 1);
    EXPECT_FALSE(deep.complete);
    EXPECT_THAT(deep.issues, IsEmpty());

    const auto cut = RealAnalyzer::scan(tree.path(), folder, {}, 10, {});
    EXPECT_THAT(cut.issues, ElementsAre("S’ha arribat al límit d’elements. Tria una carpeta més petita."));
    EXPECT_FALSE(cut.complete);
}

// Mode bits do not stop root, so the scan has to run as an ordinary user for the folders to be
// unreadable. Each one makes the result incomplete, but the names are capped so that a bad tree
// cannot flood the list of issues.
TEST_F(RealAnalyzerTest, NamesAtMostTwentyUnreadableFoldersAndGoesOn) {
    tree.file("readable");
    for (int number = 0; number < 25; ++number)
        fs::permissions(tree.folder("closed" + std::to_string(number)), fs::perms::none);
    const OrdinaryUser user(tree.path());

    const auto snapshot = scanOf(tree.path());
    EXPECT_THAT(pathsOf(snapshot), ElementsAre("readable"));
    EXPECT_EQ(snapshot.issues.filter("closed").size(), 20);
    EXPECT_FALSE(snapshot.complete);
    EXPECT_FALSE(RealAnalyzer::packageSize(tree.path(), 100).complete);
    // An unreadable folder below the root is only an issue; an unreadable root leaves nothing to
    // report and is refused.
    EXPECT_EQ(refusalOf([&] { scanOf(tree / "closed0"); }), Refusal(MaintenanceError::unavailable));
    // Access is given back because a recursive removal cannot list a folder that it may not read.
    for (const auto& entry : fs::directory_iterator(tree.path()))
        fs::permissions(entry, fs::perms::owner_all);
}

TEST_F(RealAnalyzerTest, LeavesOutLockedFilesAndOtherVolumes) {
    const TemporaryVolume volume(tree.folder("volume"));
    const LockedFile immutable(tree.file("immutable"), LockedFile::immutable);
    const LockedFile appendOnly(tree.file("appendOnly"), LockedFile::appendOnly);
    // The folder photos and the file in it are mounted a second time under other names, so the
    // same file can be reached by three paths. Only the path that crosses no mount point may be
    // listed.
    const TemporaryVolume sameFolder(tree.folder("album"), tree.file("photos/only").parent_path(), {});
    const TemporaryVolume sameFile(tree.file("twin"), tree / "photos/only", {});
    if (!volume || !immutable || !appendOnly || !sameFolder || !sameFile)
        GTEST_SKIP() << "Mounting and locking need root";
    // Written after mounting so that it lands on the mounted volume; a file made earlier would be
    // hidden beneath it.
    tree.file("volume/file");

    const auto snapshot = scanOf(tree.path());
    EXPECT_THAT(pathsOf(snapshot), ElementsAre("photos/only"));
    // The mounted volume, the two locked files, and the two extra mount points album and twin.
    EXPECT_EQ(snapshot.skipped, 5);
    EXPECT_FALSE(snapshot.complete);
    for (const char* name : {"immutable", "appendOnly", "volume/file", "album/only", "twin"})
        EXPECT_THROW(MaintenancePolicy::inspect(tree / name, tree.path(), folder, false, true),
                     MaintenanceError);
}

TEST_F(RealAnalyzerTest, LeavesOutAVolumeWhoseServerNoLongerAnswers) {
    tree.file("notes.txt");
    // A backup's markers are looked for too, and one of them is the mount point.
    tree.file("Archive/README");
    // Declared before the volumes so that it is destroyed after them. The destructor of a future
    // from std::async waits for its task, so if the scan hangs, the volumes have to go first to
    // give it a chance to end.
    std::future<AnalysisSnapshot> scan;
    const TemporaryVolume volume(tree.folder("stalled"), TemporaryVolume::Stalled());
    const TemporaryVolume configuration(tree.folder("Archive/config"), TemporaryVolume::Stalled());
    if (!volume || !configuration)
        GTEST_SKIP() << "Mounting needs root";

    scan = std::async(std::launch::async, [&] { return scanOf(tree.path()); });
    // A time limit turns a scan stuck on the silent volume into a failure instead of a test that
    // never ends.
    ASSERT_EQ(scan.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    const auto snapshot = scan.get();
    EXPECT_THAT(pathsOf(snapshot), ElementsAre("Archive/README", "notes.txt"));
    EXPECT_EQ(snapshot.skipped, 2);
}

TEST_F(RealAnalyzerTest, APackageWalkStaysOnTheBundlesVolume) {
    const Path tool = installBundle(tree, "Tool.app", infoListOf("com.example.tool"));
    tree.file("Applications/Tool.app/Contents/Resources/data", std::string(100, 'x'));
    // Measured before anything is mounted, as the size that the bundle must keep afterwards.
    const auto alone = RealAnalyzer::packageSize(tool, 100);
    std::future<AnalysisSnapshot> scan;
    const TemporaryVolume volume(tree.folder("Applications/Tool.app/Contents/Volume"));
    const TemporaryVolume stalled(tree.folder("Applications/Tool.app/Contents/Stalled"),
                                  TemporaryVolume::Stalled());
    if (!volume || !stalled)
        GTEST_SKIP() << "Mounting needs root";
    tree.file("Applications/Tool.app/Contents/Volume/inside", std::string(1'000, 'x'));

    scan = std::async(std::launch::async, [&] { return scanOf(tree / "Applications", applications); });
    ASSERT_EQ(scan.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    // The application stays in the list but is blocked, since part of its folder could not be
    // counted.
    EXPECT_EQ(reasonsOf(scan.get()),
              (Reasons{{"Tool.app", "Paquet incomplet o massa gran per verificar-lo."}}));
    const auto package = RealAnalyzer::packageSize(tool, 100);
    // The 1,000 bytes on the inner volume must not be added; only the completeness changes.
    EXPECT_EQ(package.bytes, alone.bytes);
    EXPECT_FALSE(package.complete);
}

// Each file claims one byte less than the largest value, so the sum of two would overflow. Both
// totals must stop at the largest value instead of wrapping round. The files are sparse and take
// up almost no space.
TEST_F(RealAnalyzerTest, SizesOfSparseFilesSaturate) {
    const TemporaryVolume volume(tree.path());
    if (!volume)
        GTEST_SKIP() << "Mounting needs root";
    constexpr Bytes largest = std::numeric_limits<Bytes>::max();
    for (const char* name : {"a", "b"})
        fs::resize_file(tree.file(name), largest - 1);
    EXPECT_EQ(scanOf(tree.path()).bytes(), largest);
    EXPECT_EQ(RealAnalyzer::packageSize(tree.path(), 2).bytes, largest);
}

// Each change happens in the middle of the scan, through the text request for an executable. A new
// file inside the root is accepted, since it is still the same folder. Another folder at the same
// path counts as changed, and no folder at all as unavailable.
TEST_F(RealAnalyzerTest, TheRootMustStillBeTheSameFolderAtTheEnd) {
    const Path root = tree / "root";
    const auto refusalAfter = [&](const std::function<void()>& change) {
        // Made anew for each case, because the earlier changes may have moved the root away
        // together with this file.
        fs::permissions(tree.file("root/tool"), fs::perms::owner_all);
        const Interruption interruption(change);
        return refusalOf([&] { scanOf(root); });
    };
    const auto replace = [&] {
        fs::rename(root, tree / "former");
        tree.folder("root");
    };
    EXPECT_EQ(refusalAfter([&] { tree.file("root/new"); }), std::nullopt);
    EXPECT_EQ(refusalAfter(replace), MaintenanceError(MaintenanceError::changed));
    EXPECT_EQ(refusalAfter([&] { fs::remove_all(root); }), MaintenanceError(MaintenanceError::unavailable));
}

// With the stop requested beforehand, both the file walk and the listing of applications must
// throw, so a caller cannot take an empty or partial snapshot for a real one.
TEST_F(RealAnalyzerTest, ACancelledScanGivesNoSnapshot) {
    installBundle(tree, "Tool.app", infoListOf("com.example.tool"));
    std::stop_source source;
    source.request_stop();
    for (const auto kind : {overview, applications})
        EXPECT_THROW(RealAnalyzer::scan(tree / "Applications", kind, {}, 10, {}, source.get_token()),
                     Cancelled);
}

TEST_F(RealAnalyzerTest, ListsApplicationsAndBlocksThoseItCannotVouchFor) {
    const std::string info = infoListOf("com.example.tool");
    const Path tool = installBundle(tree, "Tool.app", info);
    installBundle(tree, "System.APP", infoListOf("com.apple.x"));
    installBundle(tree, "Nameless.app", "<plist><array/></plist>");
    installBundle(tree, "Utilities/Nested.app", info);
    installBundle(tree, "Excluded.app", info);
    // One entry more than the limit of 2 given below. The limit applies to each package by itself,
    // or the other applications would use it up.
    tree.file(installBundle(tree, "Large.app", info) / "third");
    tree.folder("Applications/Bad.app");
    fs::create_directory_symlink(tool, tree / "Applications/Link.app");

    const auto snapshot =
        RealAnalyzer::scan(tree / "Applications", applications, {}, 2, {tree / "Applications/Excluded.app"});
    const QString unverified = "Aplicació protegida o identificador no verificat.";
    EXPECT_EQ(reasonsOf(snapshot),
              (Reasons{{"Tool.app", ""},
                       {"System.APP", unverified},
                       {"Nameless.app", unverified},
                       {"Large.app", "Paquet incomplet o massa gran per verificar-lo."}}));
    EXPECT_THAT(snapshot.issues, ElementsAre("Bad.app", "Link.app"));
    // Of the eight entries in the folder four are listed. The rest are the excluded application,
    // the Utilities folder, which is not entered, and the two named as issues.
    EXPECT_EQ(snapshot.skipped, 4);
}

// Each bundle but one has an information list that is costly, damaged or not a regular file. Those
// become issues under their own names, and the good one must still be listed without a reason.
TEST_F(RealAnalyzerTest, AHostileInfoListCostsOnlyItsOwnEntry) {
    const std::string info = infoListOf("com.example.tool");
    const auto padded = [&](std::size_t size) { return info + std::string(size - info.size(), ' '); };
    // The nested list is 900,015 bytes long, so it passes the size limit and has to be turned down
    // for its 60,000 levels.
    std::string nested = "<plist>";
    for (const char* tag : {"<array>", "</array>"})
        for (int level = 0; level < 60'000; ++level)
            nested += tag;
    // One byte below the size that is refused next, which pins the limit from both sides. Spaces
    // after the closing tag leave the list itself valid.
    const Path good = installBundle(tree, "Good.app", padded(999'999));
    installBundle(tree, "Oversized.app", padded(1'000'000));
    installBundle(tree, "Truncated.app", info.substr(0, info.size() - 12));
    installBundle(tree, "Nested.app", nested + "</plist>");
    installBundle(tree, "Doubling.app", doublingList(30));
    ASSERT_EQ(::mkfifo((tree.folder("Applications/Pipe.app/Contents") / "Info.plist").c_str(), 0600), 0);
    // The link leads to the contents of the good bundle, so only the fact that it is a link can be
    // the ground for refusal.
    fs::create_directory_symlink(good / "Contents", tree.folder("Applications/Linked.app") / "Contents");

    const auto snapshot = scanOf(tree / "Applications", applications);
    EXPECT_EQ(reasonsOf(snapshot), (Reasons{{"Good.app", ""}}));
    EXPECT_THAT(snapshot.issues, UnorderedElementsAre("Oversized.app", "Truncated.app", "Nested.app",
                                                      "Doubling.app", "Pipe.app", "Linked.app"));
}

// Rebuilds the fingerprint by hand: one line for each entry with its path and identity, joined by
// line breaks and hashed with SHA-256. Hidden files, folders and links count as much as ordinary
// files.
TEST_F(RealAnalyzerTest, APackagesFingerprintCoversEveryEntry) {
    tree.file("a/.hidden", "123");
    tree.file("b", "12345");
    fs::create_symlink("b", tree / "link");
    QByteArrayList lines;
    // The order matters to the hash. A folder comes after its contents, as it also does when whole
    // lines are sorted, because '/' comes before '|'.
    for (const std::string name : {"a/.hidden", "a", "b", "link"})
        lines += QByteArray::fromStdString("/" + name + "|" + FileIdentity::read(tree / name).text());
    const QString expected = QCryptographicHash::hash(lines.join('\n'), QCryptographicHash::Sha256).toHex();

    EXPECT_THAT(RealAnalyzer::packageSize(tree.path(), 4), testing::FieldsAre(8, true, expected));
    // Four entries fit a limit of 4 and give 3 + 5 = 8 bytes. With a limit of 3 there is no
    // fingerprint, so a partial walk cannot match a full one.
    EXPECT_THAT(RealAnalyzer::packageSize(tree.path(), 3), testing::FieldsAre(testing::_, false, ""));
    // The contents and the size stay the same here, so only the identity can reveal the change.
    fs::permissions(tree / "a/.hidden", fs::perms::owner_read);
    EXPECT_NE(RealAnalyzer::packageSize(tree.path(), 4).fingerprint, expected);
}

} // namespace
} // namespace nelm
