/*
 * Checks the rules that decide which folders may be scanned and which files may be listed or
 * moved. The tests go from rules on names alone, through checks of a root and of single files on
 * disk, to whole scans that must leave out the Trash, nelm's own files, and sync or backup
 * folders. refusalOf turns each call into a value that is compared with `accepted` or `refused`.
 * Most tests pass a temporary folder as the home; those that need mounts are skipped where
 * mounting isn't permitted.
 */
#include "Services/RealMaintenance/MaintenancePolicy.h"

#include "Platform/SettingsStore.h"
#include "Platform/Trash.h"
#include "Platform/UserFolders.h"
#include "Services/HistoryStore.h"
#include "support/Maintenance.h"
#include "support/Privileges.h"
#include "support/ThrowawayHome.h"

#include <gmock/gmock.h>

namespace nelm {
namespace {

namespace fs = std::filesystem;
using enum AnalysisKind;

// An empty Refusal is what refusalOf gives when the call goes through, so accepting and refusing
// can be compared in the same way.
const Refusal accepted;
const Refusal refused = MaintenanceError::protected_;

std::vector<std::string> pathsOf(const AnalysisSnapshot& snapshot) {
    std::vector<std::string> paths;
    for (const RealItem& item : snapshot.items)
        paths.push_back(item.relativePath());
    // Sorted, so the expectations don't depend on the order of the scan.
    std::ranges::sort(paths);
    return paths;
}

struct MaintenancePolicyTest : testing::Test {
    Refusal asRoot(const Path& root, AnalysisKind kind, const std::optional<QString>& owner = {}) const {
        return refusalOf([&] { MaintenancePolicy::validateRoot(root, kind, owner, home.path()); });
    }
    // Uses the home as the root with the kind `folder`, a pair that validateRoot refuses. So
    // inspect doesn't repeat the check of the root, and callers must make both.
    Refusal asFile(const Path& url, bool readOnly) const {
        return refusalOf([&] { MaintenancePolicy::inspect(url, home.path(), folder, false, readOnly); });
    }

    TemporaryFolder home;
};

TEST_F(MaintenancePolicyTest, ProtectsPathsByTheirNames) {
    // Only the names matter, as most of these paths needn't exist. `/opt/../etc/x` and `//etc` are
    // caught because the path is normalised first, and `/var/homes` because whole components are
    // compared: only `/var/home` is exempt.
    for (const char* path :
         {"/", "/usr/local", "/proc/kcore", "/etc", "/var", "/var/tmp", "/var/homes", "/lost+found",
          "/run/user", "/run/media", "/opt/../etc/x", "//etc", "/a/System/b", "/a/.config/b", "/a/Dropbox/b",
          "/a/Library/Mobile Documents", "/a/x.backupdb/b", "relative/path"})
        for (const auto kind : allCases<AnalysisKind>())
            EXPECT_TRUE(MaintenancePolicy::pathIsProtected(path, kind)) << path;
    for (const auto kind : allCases<AnalysisKind>()) {
        // System names count only at the top, so `/home/a/usr/etc` is fine, and case matters:
        // `/a/system` is open while `/a/System/b` is not.
        for (const char* path :
             {"/home/a/usr/etc", "/var/home", "/var/home/a", "/run/media/a/Disk", "/opt", "/a/system"})
            EXPECT_FALSE(MaintenancePolicy::pathIsProtected(path, kind)) << path;
        // Library is closed to every kind except the one meant for caches, whose folders lie
        // inside it.
        EXPECT_EQ(MaintenancePolicy::pathIsProtected("/a/Library/b", kind), kind != caches);
        // Here only the kind `folder` is turned away; the others may look at applications.
        EXPECT_EQ(MaintenancePolicy::pathIsProtected("/a/Applications/b", kind), kind == folder);
    }
}

TEST_F(MaintenancePolicyTest, ContainsComparesWholeComponents) {
    // The slash at the end of the outer path must not count as a component of its own.
    EXPECT_TRUE(MaintenancePolicy::contains("/a/b/", "/a/b/c"));
    EXPECT_TRUE(MaintenancePolicy::contains("/", "/a"));
    // A folder doesn't contain itself. `/a/bc` shares the beginning of the text but not the
    // component, and `/a/b/../c` is really `/a/c`.
    for (const char* outside : {"/a/b", "/a/b/", "/a/bc", "/a/b/../c", "/a"})
        EXPECT_FALSE(MaintenancePolicy::contains("/a/b", outside)) << outside;
}

TEST_F(MaintenancePolicyTest, AcceptsOnlyPlainBundleIdentifiers) {
    // The longest one has 2 + 197 = 199 characters and is accepted; the one with 200 below is
    // refused.
    for (const QString& text : QStringList{"com.example.App", "org.x-y.9", "a." + QString(197, u'b')})
        EXPECT_TRUE(MaintenancePolicy::validBundleID(text)) << text.toStdString();
    // An identifier needs at least two parts, none of them empty, made of ASCII letters, digits
    // and hyphens. As it becomes part of a path, a slash or `..` must not get through.
    for (const QString& text : QStringList{"", "example", "com..example", "com.example.", "..", "a.b/c",
                                           "com.exa_mple", "com.català", "a." + QString(198, u'b')})
        EXPECT_FALSE(MaintenancePolicy::validBundleID(text)) << text.toStdString();
}

TEST_F(MaintenancePolicyTest, AcceptsARootOnlyForTheKindsThatSuitIt) {
    const Path documents = home.folder("Documents");
    fs::create_directory_symlink(home.path(), home / "link");
    // Each root is paired with the kinds that accept it; every other kind must refuse it. The same
    // folder is refused when written with `..` or reached through a link. Packages such as
    // `Letter.pages` are closed all the way down, so an `Applications` folder inside `Tool.app`
    // gains nothing by its name.
    const std::vector<std::pair<Path, std::set<AnalysisKind>>> cases{
        {documents, {folder, overview, diskOverview}},
        {home.path(), {overview, diskOverview}},
        {home.folder("Applications"), {applications, overview, diskOverview}},
        {"/home", {diskOverview}},
        {"/", {}},
        {home / "Documents/../Documents", {}},
        {home / "link/Documents", {}},
        {home.file("file"), {}},
        {home.folder("Photos.PhotosLibrary"), {}},
        {home.folder("Letter.pages"), {}},
        {home.folder("Photos.PhotosLibrary/originals"), {}},
        {home.folder("Letter.pages/Data/Images"), {}},
        {home.folder("Applications/Tool.app/Contents"), {}},
        {home.folder("Applications/Tool.app/Applications"), {}},
    };
    for (const auto& [root, kinds] : cases)
        for (const auto kind : allCases<AnalysisKind>())
            EXPECT_EQ(asRoot(root, kind), kinds.contains(kind) ? accepted : refused) << root << int(kind);
    // A missing folder is unavailable and not protected, so the two can be told apart.
    EXPECT_EQ(asRoot(home / "missing", folder), Refusal(MaintenanceError::unavailable));
}

TEST_F(MaintenancePolicyTest, ACacheRootIsItsOwnersFolderAndNeverTheSystems) {
    const Path cache = home.folder("Library/Caches/com.example.App");
    // The folder's name has to equal the owner given. Another owner or none is refused, and the
    // right owner doesn't open the folder to another kind.
    EXPECT_EQ(asRoot(cache, caches, "com.example.App"), accepted);
    EXPECT_EQ(asRoot(cache, caches, "com.example.Other"), refused);
    EXPECT_EQ(asRoot(cache, caches), refused);
    EXPECT_EQ(asRoot(cache, folder, "com.example.App"), refused);
    // Name and owner agree here, so it is the `com.apple` prefix that leads to the refusal.
    EXPECT_EQ(asRoot(home.folder("Library/Caches/com.apple.x"), caches, "com.apple.x"), refused);
}

TEST_F(MaintenancePolicyTest, ForeignAndReadOnlyFoldersAndMountPointsAreOnlyLookedAt) {
    // Covers the real /media for the length of the test, so the folders made below don't end up on
    // the machine's own disk.
    const TemporaryVolume media("/media");
    if (!media)
        GTEST_SKIP() << "Mounting needs root";
    fs::create_directories("/media/user/Disk");
    const TemporaryVolume disk("/media/user/Disk");
    const TemporaryVolume readOnly(home.folder("readOnly"));
    readOnly.makeReadOnly();
    // Asserted and not skipped: a test that was able to mount should also be able to do this.
    ASSERT_TRUE(giveAway(home.folder("foreign")));

    // All three may be looked at as part of a disk overview, but not under `overview`.
    for (const Path& root : {Path("/media/user/Disk"), home / "readOnly", home / "foreign"}) {
        EXPECT_EQ(asRoot(root, diskOverview), accepted) << root;
        EXPECT_EQ(asRoot(root, overview), refused) << root;
    }
    // Also a mount point, but only the place where disks are mounted and not a disk itself.
    EXPECT_EQ(asRoot("/media", diskOverview), refused);
    // A folder inside the mounted disk is accepted even for the kind `folder`; the limits above
    // hold for the mount point, not for what lies in it.
    fs::create_directory("/media/user/Disk/Photos");
    EXPECT_EQ(asRoot("/media/user/Disk/Photos", folder), accepted);
}

TEST_F(MaintenancePolicyTest, AHomeReachedThroughALinkHasTheSameRules) {
    const Path cache = "/var/home/a/Library/Caches/com.example.App";
    const TemporaryVolume variable("/var");
    // Lays a made-up account list over /etc/passwd. Its one entry is for user 0 and gives a home
    // that goes through `link`, so the home as written differs from its real path, /var/home/a.
    const TemporaryVolume accounts(
        "/etc/passwd", home.file("passwd", "a:x:0:0::" + (home / "link/a").native() + ":/bin/sh\n"),
        TemporaryVolume::Bind());
    if (!variable || !accounts)
        GTEST_SKIP() << "Mounting needs root";
    // Has to follow the mount of /var, or the folders would be made on the real one and then be
    // hidden.
    fs::create_directories(cache);
    fs::create_directory("/var/home/a/Documents");
    fs::create_directory_symlink("/var/home", home / "link");

    const auto refusal = [&](const Path& root, AnalysisKind kind) {
        // The home comes from the account list, through the link, while the roots are given by
        // their real paths. The rules hold only if both are brought to the same form.
        return refusalOf([&] {
            MaintenancePolicy::validateRoot(root, kind, "com.example.App", UserFolders::accountHome());
        });
    };
    EXPECT_EQ(refusal("/var/home/a/Documents", folder), accepted);
    EXPECT_EQ(refusal(cache, caches), accepted);
    // As with a plain home: its Documents may be a `folder` root, the home itself may not, and the
    // parent of all homes suits only a disk overview.
    EXPECT_EQ(refusal("/var/home/a", folder), refused);
    EXPECT_EQ(refusal("/var/home", overview), refused);
    EXPECT_EQ(refusal("/var/home", diskOverview), accepted);
}

TEST_F(MaintenancePolicyTest, InspectionTellsWhatMayMoveFromWhatIsOnlyListed) {
    const auto found = MaintenancePolicy::inspect(home.file("a/b/plain"), home.path(), folder, false, false);
    // The folders between the file and the root, nearest first and without the root itself. Their
    // identities let a caller notice if one of them was replaced later.
    EXPECT_THAT(found.ancestors,
                testing::ElementsAre(FileIdentity::read(home / "a/b"), FileIdentity::read(home / "a")));

    // The file now has two names, so moving one away would free no space. It is listed but may not
    // be moved.
    fs::create_hard_link(home.file("shared"), home / "twin");
    // Execute permission for others alone is enough to count as a program.
    fs::permissions(home.file("tool"), fs::perms::others_exec, fs::perm_options::add);
    std::vector<Path> listedOnly{home / "shared", home / "tool"};
    // Changing the owner takes privileges; without them this case is left out and the other two
    // still run.
    if (giveAway(home.file("foreign")))
        listedOnly.push_back(home / "foreign");
    for (const Path& url : listedOnly) {
        EXPECT_EQ(asFile(url, true), accepted) << url;
        EXPECT_EQ(asFile(url, false), refused) << url;
    }

    const TemporaryFolder outside;
    fs::create_directory_symlink(home / "a", home / "link");
    // Refused even for mere listing: the root itself, a folder, a link, a path through a link or
    // with `..`, a file outside the root, and anything that is a package or lies in one.
    // `file.APP` shows that the case of the ending doesn't matter.
    for (const Path& url : {home.path(), home / "a", home / "link", home / "link/b/plain", home / "a/../tool",
                            outside.file("file"), home.file("x.xcodeproj/file"), home.file("file.APP")})
        EXPECT_EQ(asFile(url, true), refused) << url;
}

TEST_F(MaintenancePolicyTest, AnApplicationIsABundleDirectlyInsideItsRoot) {
    // Passes true where asFile passes false, which makes inspect expect an application bundle
    // instead of a file.
    const auto asApplication = [&](const Path& url, AnalysisKind kind) {
        return refusalOf([&] { MaintenancePolicy::inspect(url, home / "Applications", kind, true, false); });
    };
    EXPECT_EQ(asApplication(home.folder("Applications/Tool.app"), applications), accepted);
    // The very bundle accepted above, so only the kind makes the difference.
    EXPECT_EQ(asApplication(home / "Applications/Tool.app", overview), refused);
    EXPECT_EQ(asApplication(home.folder("Applications/Utilities/Tool.app"), applications), refused);
    EXPECT_EQ(asApplication(home / "Applications/Utilities", applications), refused);
    // Has the right name and place but is a regular file, and a bundle must be a folder.
    EXPECT_EQ(asApplication(home.file("Applications/File.app"), applications), refused);
}

TEST_F(MaintenancePolicyTest, TheTrashAndNelmsOwnFilesAreNeverOfferedWhereverTheEnvironmentPutsThem) {
    const ThrowawayHome account;
    // The settings are reached through a link, so nelm's own folder must be recognised by its real
    // path as well.
    fs::create_directory_symlink(account.folder("real-settings"), account / "settings");
    // Both variables must be set before the calls below, which are meant to put the Trash and the
    // history under `data`.
    qputenv("XDG_DATA_HOME", (account / "data").c_str());
    qputenv("XDG_CONFIG_HOME", (account / "settings").c_str());
    // Moves a real file, so that the Trash holds both the file and its .trashinfo when the scan
    // runs.
    const Path trashed = Trash::move(account.file("Documents/old.txt"));
    // Creates `data/nelm`, one of the folders the scan has to leave out.
    HistoryStore::write({{.name = "old.txt", .moved = true, .trashURL = trashed}},
                        HistoryStore::defaultURL());
    account.file("real-settings/nelm/settings.json", "{}");
    account.file("Documents/kept.txt");

    const auto snapshot = RealAnalyzer::scan(account.path(), overview, std::nullopt,
                                             RealAnalyzer::maximumEntries, {}, {}, account.path());
    EXPECT_THAT(pathsOf(snapshot), testing::ElementsAre("Documents/kept.txt"));
    EXPECT_EQ(snapshot.skipped, 4); // the link, the Trash and the two folders of nelm's own
    for (const char* reserved :
         {"data/Trash", "data/Trash/files", "data/Trash/info", "data/nelm", "real-settings/nelm"}) {
        // No kind opens these folders, not even a disk overview, which is the most lenient
        // elsewhere.
        for (const auto kind : allCases<AnalysisKind>())
            EXPECT_EQ(refusalOf([&] {
                          MaintenancePolicy::validateRoot(account / reserved, kind, {}, account.path());
                      }),
                      refused)
                << reserved;
    }
    // Asked for one by one, the files are refused as well, so a path that didn't come from a scan
    // gains nothing.
    for (const Path& file : {trashed, account / "data/Trash/info/old.txt.trashinfo",
                             HistoryStore::defaultURL(), account / "real-settings/nelm/settings.json"})
        EXPECT_EQ(
            refusalOf([&] { MaintenancePolicy::inspect(file, account.path(), overview, false, false); }),
            refused)
            << file;
}

TEST_F(MaintenancePolicyTest, ASyncOrBackupFolderIsKnownByWhatItHoldsWhateverItsName) {
    // A null configuration means that no `config` file is written. lookedAfter is the expected
    // verdict: true where another program keeps the folder, which must then be closed to scans and
    // as a root.
    struct Case {
        const char* folder;
        std::vector<const char*> markers; // a trailing "/" makes a folder
        const char* configuration;
        bool lookedAfter;
    };
    // For duplicity, two regular files with the same time stamps are enough, even if their
    // prefixes differ, as in `Split`. `Documents` has only one such file, the three in `Copies`
    // have three different times, and in `Unpacked` the volume is a folder. A repository needs its
    // folders and a fitting `config`: in `Notes` the section `[repository]` comes second, so it
    // doesn't count.
    const std::vector<Case> cases{
        {"Shared", {".sync_3f2a9c01d4e5.db"}, nullptr, true},
        {"Phone", {".stfolder/"}, nullptr, true},
        {"Tablet", {".stfolder"}, nullptr, true},
        {"Cloud", {".debris/"}, nullptr, true},
        // duplicity, with and without its prefixes, and its own cache, which keeps no volumes
        {"Weekly",
         {"duplicity-full.20261230T003129Z.manifest.gpg", "duplicity-full.20261230T003129Z.vol1.difftar.gpg",
          "duplicity-full-signatures.20261230T003129Z.sigtar.gpg"},
         nullptr,
         true},
        {"Laptop",
         {"laptop_duplicity-full.20261230T003125Z.manifest",
          "laptop_duplicity-full.20261230T003125Z.vol1.difftar.gz",
          "laptop_duplicity-full-signatures.20261230T003125Z.sigtar.gz"},
         nullptr,
         true},
        {"Evening",
         {"laptop_duplicity-inc.20261230T003125Z.to.20261230T003126Z.manifest",
          "laptop_duplicity-new-signatures.20261230T003125Z.to.20261230T003126Z.sigtar.gz"},
         nullptr,
         true},
        {"Split",
         {"a_duplicity-full.20261230T003127Z.vol1.difftar.gpg",
          "m_duplicity-full.20261230T003127Z.manifest.gpg"},
         nullptr,
         true},
        {"Cut short",
         {"duplicity-inc.20261230T003125Z.to.20261230T003126Z.vol1.difftar.gz",
          "duplicity-inc.20261230T003125Z.to.20261230T003126Z.vol2.difftar.gz"},
         nullptr,
         true},
        {"Repository", {"data/", "index/", "keys/", "locks/", "snapshots/"}, "\x01\x02 sealed", true},
        {"Archive", {"README", "data/", "hints.1"}, "[repository]\nversion = 1\n", true},
        // Look-alikes: a name alone, or the right names made otherwise than the tool makes them.
        {"Downloads", {"duplicity-2.2.3.tar.gz", "duplicity-full.notes.txt"}, nullptr, false},
        {"Unpacked",
         {"duplicity-full.20250101T000000Z.vol1.difftar/", "duplicity-full.20250101T000000Z.manifest",
          "duplicity-inc.2025.gz"},
         nullptr,
         false},
        // One file of a backup copied on its own, files of two backups, and names that only begin like them.
        {"Documents", {"duplicity-full.20261230T003125Z.manifest"}, nullptr, false},
        {"Copies",
         {"duplicity-full.20261230T003125Z.manifest",
          "laptop_duplicity-full.20261230T003127Z.vol1.difftar.gz",
          "duplicity-full-signatures.20261230T003129Z.sigtar.gz"},
         nullptr,
         false},
        {"Drafts",
         {"duplicity-full.20261230T003125Z.txt", "duplicity-full.20261230T003125Z.vol.difftar",
          "duplicity-full-signatures.20261230T003125Z.manifest", "duplicity-full.20261230T003125Z.manifests"},
         nullptr,
         false},
        {"Notes", {"README", "data/"}, "[core]\n[repository]\nname = notes\n", false},
        {"Project", {"data/", "keys/"}, "settings", false},
        {"Readings", {"data", "keys/", "snapshots/"}, "settings", false},
        {"Database", {".sync_log.txt", "sync.db", ".sync_notes.db", ".sync_3f2a.db/"}, nullptr, false},
    };
    // A release of duplicity in the home closes nothing.
    home.file("duplicity-2.2.3.tar.gz");
    for (const Case& each : cases) {
        for (const std::string_view marker : each.markers)
            marker.ends_with('/') ? home.folder(Path(each.folder) / marker)
                                  : home.file(Path(each.folder) / marker);
        if (each.configuration)
            home.file(Path(each.folder) / "config", each.configuration);
        // The same harmless photo goes into every folder, so whether it turns up in the scan shows
        // if the folder was entered.
        home.file(Path(each.folder) / "Album/photo.jpg");
    }

    // One scan covers all the folders, so a closed one must not affect its neighbours.
    const auto listed = pathsOf(scanOf(home.path(), overview));
    for (const Case& each : cases) {
        const Path inner = home / each.folder / "Album";
        EXPECT_EQ(std::ranges::count(listed, (Path(each.folder) / "Album/photo.jpg").native()),
                  each.lookedAfter ? 0 : 1)
            << each.folder;
        EXPECT_EQ(asRoot(home / each.folder, folder), each.lookedAfter ? refused : accepted) << each.folder;
        // `Album` holds no sign itself, so its refusal shows that the folders above a root are
        // examined too.
        EXPECT_EQ(asRoot(inner, folder), each.lookedAfter ? refused : accepted) << each.folder;
    }
}

TEST_F(MaintenancePolicyTest, AFolderWhoseSignCannotBeReadIsNamedAndNeverEntered) {
    // A borg repository whose configuration can't be opened, and a folder that can't be listed.
    home.file("Archive/README");
    // Together with README and the configuration this has the form of the `Archive` case above, so
    // only reading `config` could settle what the folder is.
    home.folder("Archive/data");
    home.file("Archive/config", "[repository]\nversion = 1\n");
    home.file("Archive/Album/photo.jpg");
    home.file("Shut/Album/photo.jpg");
    home.file("Open/photo.jpg");
    // Without read permission but with execute permission, `Shut` can be passed through by name
    // but not listed.
    const std::vector<std::pair<Path, fs::perms>> closed{{home / "Archive/config", fs::perms::none},
                                                         {home / "Shut", fs::perms::owner_exec}};
    for (const auto& [url, permissions] : closed)
        fs::permissions(url, permissions);
    {
        // Permission bits don't hold root back, so the checks have to run as another user. The
        // block ends that before the permissions are restored.
        const OrdinaryUser user(home.path());
        const auto snapshot = scanOf(home.path(), overview);
        EXPECT_THAT(pathsOf(snapshot), testing::ElementsAre("Open/photo.jpg"));
        // Both folders are named because their contents couldn't be judged; leaving them out
        // silently would make the result look whole.
        EXPECT_THAT(snapshot.issues, testing::UnorderedElementsAre("Archive", "Shut"));
        // The one that can't be listed can't be entered either, which the walk names as a folder it couldn't
        // read.
        EXPECT_EQ(snapshot.skipped, 1);
        EXPECT_FALSE(snapshot.complete);
        // Unavailable and not protected: nothing proves that this is a repository, but nothing
        // rules it out either.
        EXPECT_EQ(asRoot(home / "Archive/Album", folder), Refusal(MaintenanceError::unavailable));
        // One that may only be passed through, as a /home of mode 0711, refuses nothing below it.
        EXPECT_EQ(asRoot(home / "Shut/Album", folder), accepted);
    }
    // Gives the permissions back, as a folder that can't be listed couldn't be emptied when the
    // temporary home is removed.
    for (const auto& [url, permissions] : closed)
        fs::permissions(url, fs::perms::owner_all);
}

} // namespace
} // namespace nelm
