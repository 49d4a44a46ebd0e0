#include "Services/RealMaintenance/MaintenancePolicy.h"

#include "Models/MaintenanceError.h"
#include "Platform/FileReader.h"
#include "Platform/Files.h"
#include "Platform/SettingsStore.h"
#include "Platform/Trash.h"
#include "Platform/UserFolders.h"
#include "Platform/Volumes.h"
#include "Services/HistoryStore.h"

#include <QStringList>

#include <algorithm>
#include <functional>
#include <mutex>

namespace nelm::MaintenancePolicy {
namespace {

using enum AnalysisKind;

constexpr qsizetype maximumBundleIDLength = 199;
constexpr std::chrono::days minimumCacheAge{30};

// Nextcloud and ownCloud name their journal after the account that it follows: ".sync_", lowercase
// hexadecimal digits, ".db".
bool isSyncJournal(std::string_view name) {
    constexpr std::string_view start = ".sync_";
    constexpr std::string_view end = ".db";
    const auto isHexDigit = [](char letter) {
        return (letter >= '0' && letter <= '9') || (letter >= 'a' && letter <= 'f');
    };
    return name.size() > start.size() + end.size() && name.starts_with(start) && name.ends_with(end) &&
           std::ranges::all_of(name.substr(start.size(), name.size() - start.size() - end.size()),
                               isHexDigit);
}

// Takes `shape` off the front of `text`, where "0" stands for any digit.
bool take(std::string_view& text, std::string_view shape) {
    const auto fits = [](char shape, char letter) {
        return shape == '0' ? letter >= '0' && letter <= '9' : letter == shape;
    };
    if (text.size() < shape.size() || !std::ranges::equal(shape, text.substr(0, shape.size()), fits))
        return false;
    text.remove_prefix(shape.size());
    return true;
}

bool takeNumber(std::string_view& text) {
    const std::size_t digits = std::min(text.find_first_not_of("0123456789"), text.size());
    text.remove_prefix(digits);
    return digits > 0;
}

// duplicity names each file of a backup by its part in it and the time of that backup, after whatever prefix
// it is given, as in laptop_duplicity-full.20240101T120000Z.vol1.difftar.gpg or
// duplicity-new-signatures.….to.….sigtar.gz. Gives that time: one for a full backup, two for an incremental.
std::optional<std::string_view> duplicityTime(std::string_view name) {
    struct Part {
        std::string_view start;
        bool incremental;
        bool signatures;
    };
    static constexpr auto parts = std::to_array<Part>({{"duplicity-full.", false, false},
                                                       {"duplicity-inc.", true, false},
                                                       {"duplicity-full-signatures.", false, true},
                                                       {"duplicity-new-signatures.", true, true}});
    constexpr std::string_view common = "duplicity-";
    constexpr std::string_view timeStamp = "00000000T000000Z";
    for (std::size_t at = name.find(common); at != std::string_view::npos; at = name.find(common, at + 1)) {
        for (const Part& part : parts) {
            std::string_view rest = name.substr(at);
            if (!take(rest, part.start))
                continue;
            const std::string_view time = rest;
            if (!take(rest, timeStamp) ||
                (part.incremental && !(take(rest, ".to.") && take(rest, timeStamp))))
                continue;
            const std::size_t timeSize = time.size() - rest.size();
            const bool named = part.signatures
                                   ? take(rest, ".sigtar")
                                   : take(rest, ".manifest") ||
                                         (take(rest, ".vol") && takeNumber(rest) && take(rest, ".difftar"));
            if (named && (rest.empty() || rest.front() == '.'))
                return time.substr(0, timeSize);
        }
    }
    return std::nullopt;
}

// A duplicity backup is two of the files it writes for one backup, told by their time whatever their
// prefixes, since each kind of file may be given its own. Any two, since the manifest comes last and a backup
// cut short holds its volumes alone. One stray file is none.
std::optional<bool> holdsDuplicityBackup(const Descriptor& folder, const std::vector<std::string>& names) {
    std::vector<std::pair<std::string_view, const std::string*>> timed;
    for (const std::string& name : names)
        if (const auto time = duplicityTime(name))
            timed.emplace_back(*time, &name);
    std::ranges::sort(timed, {}, &std::pair<std::string_view, const std::string*>::first);
    std::optional<bool> found = false;
    for (auto first = timed.begin(); first != timed.end();) {
        const auto end =
            std::find_if(first, timed.end(), [&](const auto& each) { return each.first != first->first; });
        int files = 0;
        int unknown = 0;
        for (auto each = first; each != end && files < 2; ++each) {
            const auto status = Files::knownStatus(folder, *each->second);
            files += status && status->isRegularFile() ? 1 : 0;
            unknown += status ? 0 : 1;
        }
        if (files >= 2)
            return true;
        if (files + unknown >= 2)
            found = std::nullopt;
        first = end;
    }
    return found;
}

// What a synchronisation or backup tool writes in a folder that it looks after, named and made as that tool
// does it: a false sign would close every folder below it.
struct Mark {
    enum Kind { file, folder, fileOrFolder };
    std::function<bool(std::string_view)> named;
    Kind kind;
};

Mark named(std::string_view name, Mark::Kind kind) {
    return {[name](std::string_view found) { return found == name; }, kind};
}

// Every mark is there. The start, if given, is how the file "config" begins.
struct Sign {
    std::vector<Mark> marks;
    std::string_view configurationStart;
};

const std::vector<Sign>& syncAndBackupSigns() {
    using enum Mark::Kind;
    static const std::vector<Sign> signs{
        // Nextcloud and ownCloud
        {{{isSyncJournal, file}}},
        // Syncthing, whose early versions made a file of it
        {{named(".stfolder", fileOrFolder)}},
        // MEGA
        {{named(".debris", folder)}},
        // a restic repository
        {{named("config", file), named("data", folder), named("keys", folder), named("snapshots", folder)}},
        // a borg repository
        {{named("README", file), named("config", file), named("data", folder)}, "[repository]"},
    };
    return signs;
}

// Both hold; absent when neither is known not to.
std::optional<bool> both(std::optional<bool> first, std::optional<bool> second) {
    if (first == false || second == false)
        return false;
    if (!first || !second)
        return std::nullopt;
    return true;
}

// One of them holds; absent when neither is known to and one isn't known not to.
std::optional<bool> either(std::optional<bool> first, std::optional<bool> second) {
    if (first == true || second == true)
        return true;
    if (!first || !second)
        return std::nullopt;
    return false;
}

void require(bool allowed) {
    if (!allowed)
        throw MaintenanceError(MaintenanceError::protected_);
}

bool isSystemPath(const Path& url) {
    static const std::set<Path> topLevelNames{
        "System", "Network", "private", "dev", "bin", "sbin",  "usr",   "cores",  "proc", "sys",
        "run",    "boot",    "etc",     "var", "lib", "lib32", "lib64", "libx32", "snap", "lost+found"};
    return topLevelNames.contains(*std::next(url.begin())) && !contains("/run/media", url) &&
           url != "/var/home" && !contains("/var/home", url);
}

bool holdsHomes(const Path& url) {
    return url == "/Users" || url == "/home" || url == "/var/home";
}

bool holdsVolumes(const Path& url) {
    return url == "/Volumes" || url == "/media" || url == "/run/media";
}

bool isMountPoint(const Path& url, const Volumes::Volume& volume) {
    return holdsVolumes(url.parent_path()) ||
           (url == volume.root &&
            (contains("/media", url) || contains("/run/media", url) || contains("/mnt", url)));
}

void validateLocation(const Path& url, AnalysisKind kind) {
    require(Files::isStandard(url) && Files::isFreeOfLinks(url) && !pathIsProtected(url, kind));
}

// Absent when it can't be read. Only a file of the folder's own volume is read: one mounted over it may be a
// server's that no longer answers.
std::optional<bool> configurationStarts(const Descriptor& folder, std::string_view text) {
    const auto here = Files::status(folder);
    const auto file = Files::knownStatus(folder, "config");
    if (!here || !file)
        return std::nullopt;
    if (!file->isRegularFile())
        return false;
    if (!file->isOnVolumeOf(*here))
        return std::nullopt;
    FileReader reader(folder, "config");
    std::string start(text.size(), '\0');
    try {
        if (!reader)
            return std::nullopt;
        start.resize(reader.read(start));
    } catch (const std::system_error&) {
        return std::nullopt;
    }
    return start == text;
}

// From the top down, as each folder on the way is one component of the path. One whose signs can't be read
// may be looked after as well as not: the path is then unavailable. A folder on the way that the user may
// pass through but not list, as a /home of mode 0711, holds nothing they could read, and refuses nothing
// below it.
void requireOutsideSyncOrBackup(const Path& url) {
    const auto requireOutside = [](const Descriptor& folder, bool onTheWay) {
        const std::optional<bool> lookedAfter = isSyncOrBackup(folder);
        if (!lookedAfter && onTheWay && Files::mayOnlyPass(folder))
            return;
        if (!lookedAfter)
            throw MaintenanceError(MaintenanceError::unavailable);
        require(!*lookedAfter);
    };
    Descriptor folder = Files::openFolder("/");
    for (const Path& component : url.relative_path()) {
        requireOutside(folder, true);
        folder = Files::openFolder(folder, component.native());
    }
    requireOutside(folder, false);
}

bool isMovable(const FileIdentity& file) {
    return file.links == 1 && file.owner == Files::currentUser() && !file.isExecutable();
}

} // namespace

const Path& userHome() {
    static const Path home = UserFolders::accountHome();
    return home;
}

const std::set<std::string>& protectedExtensions() {
    static const std::set<std::string> extensions{
        "app",           "framework",    "bundle",       "plugin",       "kext",         "appex",
        "photoslibrary", "photolibrary", "musiclibrary", "sparsebundle", "backupbundle", "backupdb",
        "pvm",           "vmwarevm",     "xcodeproj",    "xcworkspace"};
    return extensions;
}

bool contains(const Path& root, const Path& url) {
    const Path outer = Files::standardized(root);
    const Path inner = Files::standardized(url);
    const auto [outerRest, innerRest] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return !outer.empty() && outerRest == outer.end() && innerRest != inner.end();
}

bool pathIsProtected(const Path& url, AnalysisKind kind) {
    const Path standard = Files::standardized(url);
    const auto reserved = [&](const Path& folder) {
        return standard == folder || contains(folder, standard);
    };
    return !standard.is_absolute() || !standard.has_relative_path() || isSystemPath(standard) ||
           std::any_of(standard.begin(), standard.end(),
                       [&](const Path& name) { return nameIsProtected(name.native(), kind); }) ||
           std::ranges::any_of(reservedFolders(), reserved);
}

std::vector<Path> reservedFolders() {
    const std::vector<Path> folders{Trash::homeFolder(), HistoryStore::defaultURL().parent_path(),
                                    SettingsStore::defaultURL().parent_path()};
    // Resolving the links reads every folder on the way, and the policy is asked for each file that is
    // compared or moved: the answer is kept for as long as the environment names the same folders.
    static std::mutex mutex;
    static std::vector<Path> named;
    static std::vector<Path> resolved;
    const std::scoped_lock lock(mutex);
    if (folders != named) {
        resolved = folders;
        for (Path& folder : resolved) {
            std::error_code unreadable;
            if (Path real = std::filesystem::weakly_canonical(folder, unreadable); !unreadable)
                folder = std::move(real);
        }
        named = folders;
    }
    return resolved;
}

std::optional<bool> isSyncOrBackup(const Descriptor& folder) {
    const auto listing = Files::list(folder);
    if (!listing || !listing->complete)
        return std::nullopt;
    return isSyncOrBackup(folder, listing->names);
}

std::optional<bool> isSyncOrBackup(const Descriptor& folder, const std::vector<std::string>& names) {
    const auto listed = [&](const Mark& mark) { return std::ranges::any_of(names, mark.named); };
    // A status is asked for only once every name of the sign has been found.
    const auto present = [&](const Mark& mark) {
        std::optional<bool> found = false;
        for (const std::string& name : names) {
            if (!mark.named(name))
                continue;
            const auto status = Files::knownStatus(folder, name);
            if (!status)
                found = std::nullopt;
            else if (mark.kind == Mark::file     ? status->isRegularFile()
                     : mark.kind == Mark::folder ? status->isDirectory()
                                                 : status->isRegularFile() || status->isDirectory())
                return std::optional(true);
        }
        return found;
    };
    // duplicity and Déjà Dup
    std::optional<bool> lookedAfter = holdsDuplicityBackup(folder, names);
    for (const Sign& sign : syncAndBackupSigns()) {
        if (lookedAfter == true || !std::ranges::all_of(sign.marks, listed))
            continue;
        std::optional<bool> shown = true;
        for (const Mark& mark : sign.marks)
            shown = both(shown, present(mark));
        if (shown != false && !sign.configurationStart.empty())
            shown = both(shown, configurationStarts(folder, sign.configurationStart));
        lookedAfter = either(lookedAfter, shown);
    }
    return lookedAfter;
}

bool validBundleID(const QString& text) {
    const auto allowed = [](QChar letter) {
        return letter == u'-' || letter == u'.' || (letter.unicode() < 0x80 && letter.isLetterOrNumber());
    };
    return text.size() <= maximumBundleIDLength && text.contains(u'.') &&
           std::ranges::all_of(text, allowed) && !text.split(u'.').contains(QString());
}

bool usableBundleID(const std::optional<QString>& text) {
    return text && validBundleID(*text) && !text->startsWith(u"com.apple.");
}

bool cacheIsRecent(Date modified) {
    return now() - modified < minimumCacheAge;
}

void validateRoot(const Path& root, AnalysisKind kind, const std::optional<QString>& cacheOwner,
                  const Path& home) {
    validateLocation(root, kind);
    const auto identity = FileIdentity::read(root);
    const std::string name = root.filename();
    require(identity.isDirectory());
    require(identity.owner == Files::currentUser() || kind == diskOverview || kind == applications);
    require(root != home || kind == overview || kind == diskOverview);
    require(!holdsHomes(root) || kind == diskOverview);
    require(!holdsVolumes(root));
    // A cache folder bears its owner's identifier, and one such as com.example.App doesn't make it a bundle.
    const bool namedAfterOwner = kind == caches && Files::extension(name) == "app";
    for (const Path& component : namedAfterOwner ? root.parent_path() : root)
        require(!hasProtectedExtension(component.native()) &&
                !Files::isPackage(component.native(), identity));

    requireOutsideSyncOrBackup(root);

    const auto volume = Volumes::holding(root);
    require(volume.isLocal);
    require((!volume.isReadOnly && !isMountPoint(root, volume)) || kind == diskOverview);

    if (kind == applications)
        require(name == "Applications");
    if (kind == caches)
        require(cacheOwner && usableBundleID(cacheOwner) &&
                root == home / "Library/Caches" / cacheOwner->toStdString());
}

Inspection inspect(const Path& url, const Path& root, AnalysisKind kind, bool application, bool readOnly) {
    require(Files::isStandard(root) && contains(root, url));
    validateLocation(url, kind);
    const auto rootIdentity = FileIdentity::read(root);

    RealItem::Ancestors ancestors;
    for (Path parent = url.parent_path(); parent != root; parent = parent.parent_path()) {
        const auto identity = FileIdentity::read(parent);
        require(identity.isDirectory() && identity.isOnVolumeOf(rootIdentity) &&
                !hasProtectedExtension(parent.filename().native()));
        ancestors.push_back(identity);
    }

    const auto identity = FileIdentity::read(url);
    const std::string name = url.filename();
    if (application) {
        require(identity.isOnVolumeOf(rootIdentity) && !identity.isLocked());
        require(kind == applications && ancestors.empty() && identity.isDirectory() &&
                Files::extension(name) == "app");
    } else {
        require(fileIsListable(identity, rootIdentity) && !hasProtectedExtension(name));
        require(readOnly || isMovable(identity));
    }
    return {identity, std::move(ancestors)};
}

bool nameIsProtected(std::string_view name, AnalysisKind kind) {
    static constexpr auto names =
        std::to_array<std::string_view>({"System", "Mobile Documents", "CloudStorage", "Time Machine Backups",
                                         "Dropbox", "OneDrive", "Google Drive"});
    return Files::isHidden(name) || std::ranges::find(names, name) != names.end() ||
           name.ends_with(".backupdb") || (name == "Library" && kind != caches) ||
           (name == "Applications" && kind == folder);
}

bool hasProtectedExtension(std::string_view name) {
    return protectedExtensions().contains(Files::extension(name));
}

bool fileIsListable(const FileIdentity& file, const FileIdentity& root) {
    return file.isRegularFile() && file.isOnVolumeOf(root) && !file.isLocked();
}

std::optional<bool> folderIsProtected(const Path& url, const Descriptor& folder,
                                      const std::vector<std::string>& names,
                                      const std::vector<Path>& reserved) {
    if (std::ranges::find(reserved, url) != reserved.end())
        return true;
    return isSyncOrBackup(folder, names);
}

} // namespace nelm::MaintenancePolicy
