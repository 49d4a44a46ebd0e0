/*
 * Scans a root that the policy accepts and gives a snapshot of its items, largest first. The
 * entries are listed as applications or walked as a tree; each item kept joins the snapshot while
 * its path joins a separate list, and the two are matched by position until the end. Only then are
 * the items sorted and the paths moved into them, so one list must never grow without the other.
 * Trouble with a single entry is counted and named in the snapshot, whereas cancelling, or a root
 * whose identity no longer matches, ends the scan with an exception.
 */
#include "Services/RealMaintenance/RealAnalyzer.h"

#include "Models/Display.h"
#include "Models/Localized.h"
#include "Models/MaintenanceError.h"
#include "Platform/Cancelled.h"
#include "Platform/FileReader.h"
#include "Platform/Files.h"
#include "Platform/FolderWalk.h"
#include "Platform/Parallel.h"
#include "Platform/PropertyList.h"
#include "Platform/Sha256.h"

#include <algorithm>

namespace nelm::RealAnalyzer {
namespace {

// A folder at this level is still entered; a deeper one is skipped and leaves the snapshot
// incomplete.
constexpr std::size_t maximumLevel = 64;
// Caps only the names that `recordProblem` adds: the message about the limit is appended even to a
// full list.
constexpr qsizetype maximumIssueNames = 20;
constexpr qsizetype maximumInfoBytes = 999'999;

// Type and size are asked of the reader that then reads the bytes, not of the path a second time.
QByteArray readApplicationInfo(const Path& url) {
    if (!Files::isFreeOfLinks(url))
        throw MaintenanceError(MaintenanceError::protected_);
    FileReader reader(url);
    if (!reader)
        throw MaintenanceError(MaintenanceError::unavailable);
    const auto status = reader.status();
    if (!status || !status->isRegularFile() || status->size > maximumInfoBytes)
        throw MaintenanceError(MaintenanceError::protected_);

    // One byte more than allowed shows a file that has grown since.
    QByteArray bytes(maximumInfoBytes + 1, Qt::Uninitialized);
    // Cut to what was really read: 999,999 bytes pass the check below, while a full buffer of
    // 1,000,000 is refused.
    bytes.truncate(reader.read({bytes.data(), static_cast<std::size_t>(bytes.size())}));
    if (bytes.size() > maximumInfoBytes)
        throw MaintenanceError(MaintenanceError::protected_);
    return bytes;
}

// Two kinds of failure are kept apart. A list that can't be read or parsed throws, and the
// application is left out; an identifier that is missing or isn't a string gives nothing, and the
// application is listed but blocked.
std::optional<QString> bundleIdentifier(const Path& bundle) {
    const auto info = PropertyList::parse(readApplicationInfo(bundle / "Contents/Info.plist"));
    if (!info)
        throw MaintenanceError(MaintenanceError::unavailable);
    const QVariant identifier = info->toMap().value("CFBundleIdentifier");
    if (identifier.typeId() != QMetaType::QString)
        return std::nullopt;
    return identifier.toString();
}

QString fingerprint(std::vector<std::string> lines) {
    // Sorted so that the same entries give the same digest in whatever order the walk found them.
    std::ranges::sort(lines);
    Sha256 digest;
    // Empty before the first line and a line break from then on: the lines "a" and "b" are
    // digested as "a\nb".
    std::string_view separator;
    for (const std::string& line : lines) {
        digest.add(std::exchange(separator, "\n"));
        digest.add(line);
    }
    return digest.finish();
}

// The text of each item's URL, in the order in which they were found.
using Paths = std::vector<std::string>;
// For each place in the sorted list, the position at which its item was found.
using Order = std::vector<std::size_t>;

// The work at the end of a scan is shared out in pieces of this many items.
constexpr std::size_t itemsPerShare = 6'250;

// Items are large, so small keys are sorted and each item then moves once, straight to its place.
Order largestFirst(const std::vector<RealItem>& items, const Paths& paths) {
    struct Key {
        Bytes bytes;
        // A view into `paths`, whose strings must stay where they are until the order is made.
        std::string_view path;
        std::size_t position;
    };
    std::vector<Key> keys;
    keys.reserve(items.size());
    // The number of keys made so far is the position of the item at hand.
    for (const RealItem& item : items)
        keys.push_back({item.bytes, paths[keys.size()], keys.size()});
    // Sizes are sorted first, which reads no path: the shares apart, then merged. A path lies anywhere in
    // memory, so paths are compared only among the few items of one size.
    const auto larger = [](const Key& a, const Key& b) { return a.bytes > b.bytes; };
    // Rounded up: 15,000 items make three shares, which start at 0, 6,250 and 12,500. No items
    // make no shares.
    const std::size_t shares = (keys.size() + itemsPerShare - 1) / itemsPerShare;
    // Any share past the last starts at the end of the keys, so the merges below may ask for
    // shares that don't exist.
    const auto start = [&](std::size_t share) {
        return keys.begin() + static_cast<std::ptrdiff_t>(std::min(share * itemsPerShare, keys.size()));
    };
    Parallel::forEach(shares, [&](std::size_t share) { std::sort(start(share), start(share + 1), larger); });
    // Each round merges neighbouring sorted stretches of `width` shares. With three shares, the
    // first round merges 0 with 1 and 2 with nothing; the second merges those two results, and the
    // width of 4 ends the loop.
    for (std::size_t width = 1; width < shares; width *= 2) {
        Parallel::forEach((shares + 2 * width - 1) / (2 * width), [&](std::size_t pair) {
            const std::size_t first = pair * 2 * width;
            std::inplace_merge(start(first), start(first + width), start(first + 2 * width), larger);
        });
    }
    // A run of one size belongs to the share in which it begins. Where each share's runs begin is found
    // before any is sorted, since a share would otherwise read keys that the one before it moves.
    std::vector<std::vector<Key>::iterator> runStarts;
    // One place more than there are shares, so that each share also finds its end. If 15,000 keys
    // hold one size from 5,000 up to 13,000, the places are 0, 13,000, 13,000 and 15,000: share 0
    // sorts the whole run, share 1 has nothing to do and share 2 begins after it.
    for (std::size_t share = 0; share <= shares; ++share) {
        auto place = start(share);
        while (place != keys.begin() && place != keys.end() && place->bytes == std::prev(place)->bytes)
            ++place;
        runStarts.push_back(place);
    }
    Parallel::forEach(shares, [&](std::size_t share) {
        const auto end = runStarts[share + 1];
        for (auto run = runStarts[share]; run != end;) {
            const auto next = std::find_if(run, end, [&](const Key& key) { return key.bytes != run->bytes; });
            // Items of one size go by the bytes of their paths, so their order doesn't hang on the
            // order of the walk.
            std::sort(run, next, [](const Key& a, const Key& b) { return a.path < b.path; });
            run = next;
        }
    });
    Order order(keys.size());
    std::ranges::transform(keys, order.begin(), &Key::position);
    return order;
}

// Moves each item once along the cycles of the permutation, with room for a single displaced item.
// For items a, b, c and the source 2, 0, 1, a is set aside, c moves to place 0, b to place 2, and
// a ends in place 1. `source` is used up on the way, hence the copy: `fillInURLs` still needs the
// order.
void arrange(std::vector<RealItem>& items, Order source) {
    for (std::size_t start = 0; start < source.size(); ++start) {
        if (source[start] == start)
            continue;
        RealItem displaced = std::move(items[start]);
        std::size_t place = start;
        for (; source[place] != start; place = std::exchange(source[place], place))
            items[place] = std::move(items[source[place]]);
        items[place] = std::move(displaced);
        // A place that names itself is settled, which lets the outer loop pass over the rest of a
        // finished cycle.
        source[place] = place;
    }
}

// A path keeps each of its components apart, which makes it the dearest field: it is left for last, when
// the items are in place and the work can be shared out.
void fillInURLs(std::vector<RealItem>& items, Paths& paths, const Order& order) {
    // Each position occurs once in the order, so no two shares touch the same item or string. The
    // strings are moved out, and `paths` is of no use afterwards.
    Parallel::forEach((items.size() + itemsPerShare - 1) / itemsPerShare, [&](std::size_t share) {
        const std::size_t end = std::min((share + 1) * itemsPerShare, items.size());
        for (std::size_t place = share * itemsPerShare; place < end; ++place)
            items[place].url = std::move(paths[order[place]]);
    });
}

// Fills in a snapshot whose root has been accepted.
class Scanner {
public:
    Scanner(AnalysisSnapshot& snapshot, std::int64_t limit, const std::vector<Path>& excludedPaths,
            const std::stop_token& stop)
        : snapshot_(snapshot), limit_(limit), stop_(stop) {
        // Exclusions are compared as text with whole paths, so they are brought into standard
        // form, and relative ones are dropped.
        for (const Path& excluded : excludedPaths)
            if (excluded.is_absolute())
                excluded_.push_back(Files::standardized(excluded));
    }

    void listApplications() {
        for (const Path& entry : Files::visibleEntries(snapshot_.root)) {
            throwIfCancelled(stop_);
            if (isExcluded(entry) || Files::extension(entry.filename().native()) != "app") {
                ++snapshot_.skipped;
                continue;
            }
            try {
                addApplication(entry);
            } catch (const Cancelled&) {
                // A stop noticed while a package is measured must end the scan, not count as one
                // more application that failed.
                throw;
            } catch (const std::exception&) {
                ++snapshot_.skipped;
                recordProblem(entry.filename());
            }
        }
    }

    void walkTree() {
        const auto onFailure = [this](const std::string& name) { recordProblem(name); };
        // Asked on the walk's threads. It answers as `visitFolder` decides; the walk checks the volume.
        const auto willEnter = [this](const FolderWalk::Entry& folder) {
            // Reads only the exclusions and the kind of scan, which stay fixed while the walk
            // runs.
            return folder.level <= maximumLevel && !isLeftOut(folder, FileIdentity{*folder.status});
        };
        // A folder whose signs can't be read is left out as one that may be looked after, and named.
        const auto admit = [this, reserved = MaintenancePolicy::reservedFolders()](
                               const std::string& path, const Descriptor& folder, const auto& names) {
            const std::optional<bool> left =
                MaintenancePolicy::folderIsProtected(path, folder, names, reserved);
            if (!left)
                recordProblem(Path(path).filename());
            // An absent answer doesn't equal false, so it is counted and refused like a true one;
            // only a known false admits the folder.
            snapshot_.skipped += left == false ? 0 : 1;
            return left == false;
        };
        FolderWalk walk(snapshot_.root, FolderWalk::Hidden::skip, onFailure, FolderWalk::FileStatuses::known,
                        willEnter, admit);
        if (!walk)
            throw MaintenanceError(MaintenanceError::unavailable);
        // Growing step by step would hold two copies at once. Pages that stay unused cost nothing.
        snapshot_.items.reserve(std::clamp<std::int64_t>(limit_, 0, maximumEntries));
        paths_.reserve(snapshot_.items.capacity());
        std::int64_t visited = 0;
        while (const auto* entry = walk.next()) {
            throwIfCancelled(stop_);
            // Counts every entry the walk gives, folders and skipped ones too. The entry past the
            // limit is fetched but not visited: with a limit of 100, exactly 100 entries are a
            // complete scan and the 101st makes it incomplete.
            if (++visited > limit_)
                break;
            visit(*entry, walk);
        }
        // A negative limit counts as 0 here, so that an empty folder is still complete.
        if (visited > std::max<std::int64_t>(limit_, 0)) {
            snapshot_.complete = false;
            snapshot_.issues.append(tr("S’ha arribat al límit d’elements. Tria una carpeta més petita."));
        }
        // Shrinking may copy the items into a smaller block, so it is done only when over three
        // quarters of the room is unused.
        if (snapshot_.items.size() < snapshot_.items.capacity() / 4)
            snapshot_.items.shrink_to_fit();
    }

    // To be called once, when nothing more will be added: it empties `paths_`.
    void finishItems() {
        const Order order = largestFirst(snapshot_.items, paths_);
        arrange(snapshot_.items, order);
        fillInURLs(snapshot_.items, paths_, order);
    }

private:
    using SharedAncestors = std::shared_ptr<const RealItem::Ancestors>;

    void visit(const FolderWalk::Entry& entry, FolderWalk& walk) {
        // Drops the folders that the walk has left. Entries directly in the root are at level 1,
        // which keeps just the root's empty list.
        levels_.resize(entry.level);
        if (entry.status && entry.status->isDirectory())
            visitFolder(entry, {*entry.status}, walk);
        else
            visitFile(entry, levels_.back());
    }

    void visitFolder(const FolderWalk::Entry& entry, const FileIdentity& identity, FolderWalk& walk) {
        if (isLeftOut(entry, identity)) {
            ++snapshot_.skipped;
        } else if (identity.isOnVolumeOf(snapshot_.rootIdentity) && entry.level <= maximumLevel) {
            // Nearest folder first and without the root, the order in which
            // `MaintenancePolicy::inspect` gathers them: a file in a/b has the ancestors b, a.
            RealItem::Ancestors inner{identity};
            inner.insert(inner.end(), levels_.back()->begin(), levels_.back()->end());
            levels_.push_back(std::make_shared<const RealItem::Ancestors>(std::move(inner)));
            walk.enter();
        } else {
            ++snapshot_.skipped;
            // Unlike a folder left out by rule, one on another volume or too deep means that the
            // scan didn't cover everything.
            snapshot_.complete = false;
        }
    }

    void visitFile(const FolderWalk::Entry& entry, SharedAncestors ancestors) {
        if (!entry.status) {
            ++snapshot_.skipped;
            recordProblem(entry.name);
        } else if (const FileIdentity identity{*entry.status};
                   isLeftOut(entry, identity) ||
                   !MaintenancePolicy::fileIsListable(identity, snapshot_.rootIdentity)) {
            ++snapshot_.skipped;
        } else {
            RealItem& item = addItem(entry.path, identity, std::move(ancestors));
            // A negative size counts as 0.
            item.bytes = std::max<Bytes>(identity.size, 0);
            item.bundleID = snapshot_.cacheOwner;
            // A blocked file is still listed, with its reason, whereas one left out is only
            // counted.
            item.blockedReason = blockedReason(identity);
        }
    }

    bool isLeftOut(const FolderWalk::Entry& entry, const FileIdentity& identity) const {
        return isExcluded(entry.path) || Files::isPackage(entry.name, identity) ||
               MaintenancePolicy::nameIsProtected(entry.name, snapshot_.kind) ||
               MaintenancePolicy::hasProtectedExtension(entry.name);
    }

    bool isExcluded(const std::string& path) const {
        // The match must end at a whole component: "/a/b" excludes "/a/b" and "/a/b/c" but not
        // "/a/bc". "/" needs its own case because it already ends in the slash.
        return std::ranges::any_of(excluded_, [&](const std::string& excluded) {
            return path.starts_with(excluded) &&
                   (path.size() == excluded.size() || path[excluded.size()] == '/' || excluded == "/");
        });
    }

    // Gives the first reason that applies. Links, owner and executable bit are also what
    // `MaintenancePolicy::inspect` checks before a file may be moved, so the two should change
    // together.
    std::optional<QString> blockedReason(const FileIdentity& file) const {
        if (file.links >= 2)
            return tr("Fitxer compartit amb enllaços físics: protegit.");
        if (file.owner != user_)
            return tr("Fitxer d’un altre propietari: protegit.");
        if (file.isExecutable())
            return tr("Fitxer executable: protegit.");
        if (snapshot_.kind == AnalysisKind::caches && MaintenancePolicy::cacheIsRecent(file.modified()))
            return tr("Memòria cau recent: es conserva.");
        return std::nullopt;
    }

    // The reference holds only until the next item is added, which may move them all. The caller
    // fills in the remaining fields; the URL comes last, from `paths_`.
    RealItem& addItem(const std::string& path, const FileIdentity& identity, SharedAncestors ancestors) {
        RealItem& item = snapshot_.items.emplace_back();
        // Counted up from one random value, since drawing each costs a system call.
        ++lastID_.data1;
        item.id = lastID_;
        paths_.push_back(path);
        // Skips the root and the slash after it: for the root "/home/u/Docs" it is 13, where
        // "a.txt" begins in "/home/u/Docs/a.txt". "/" itself, which would break the sum, is
        // refused as a root by the policy.
        item.relativeStart = snapshot_.root.native().size() + 1;
        item.modified = identity.modified();
        item.identity = identity;
        item.ancestors = std::move(ancestors);
        return item;
    }

    // Everything that may refuse the application runs before `addItem`, so a failure there leaves
    // no half-filled item behind. The limit applies to the entries inside each package, not to the
    // number of applications.
    void addApplication(const Path& url) {
        const auto inspection = MaintenancePolicy::inspect(url, snapshot_.root, snapshot_.kind, true, false);
        const auto bundleID = bundleIdentifier(url);
        const PackageSize package = packageSize(url, limit_, stop_);

        // Applications lie directly in the root, so they share its empty list of ancestors.
        RealItem& item = addItem(url, inspection.identity, levels_.front());
        item.bytes = package.bytes;
        item.isApplication = true;
        item.bundleID = bundleID;
        item.packageFingerprint = package.fingerprint;
        if (!MaintenancePolicy::usableBundleID(bundleID))
            item.blockedReason = tr("Aplicació protegida o identificador no verificat.");
        else if (!package.complete)
            item.blockedReason = tr("Paquet incomplet o massa gran per verificar-lo.");
    }

    void recordProblem(const std::string& name) {
        // Set even when the list of names is full, so a problem that isn't named still shows.
        snapshot_.complete = false;
        if (snapshot_.issues.size() < maximumIssueNames)
            snapshot_.issues.append(Display::path(name));
    }

    AnalysisSnapshot& snapshot_;
    std::int64_t limit_;
    std::stop_token stop_;
    std::vector<std::string> excluded_;
    Paths paths_;
    // For each folder that the walk is in, from the root down, the ancestors that its files share.
    std::vector<SharedAncestors> levels_{std::make_shared<RealItem::Ancestors>()};
    std::uint32_t user_ = Files::currentUser();
    QUuid lastID_ = QUuid::createUuid();
};

} // namespace

AnalysisSnapshot scan(const Path& root, AnalysisKind kind, const std::optional<QString>& cacheOwner,
                      std::int64_t limit, const std::vector<Path>& excludedPaths, const std::stop_token& stop,
                      const Path& home) {
    MaintenancePolicy::validateRoot(root, kind, cacheOwner, home);
    AnalysisSnapshot snapshot{.id = QUuid::createUuid(),
                              .root = root,
                              .kind = kind,
                              .cacheOwner = cacheOwner,
                              .rootIdentity = FileIdentity::read(root)};
    // The scanner keeps a reference to the snapshot and fills it in place.
    Scanner scanner(snapshot, limit, excludedPaths, stop);
    if (kind == AnalysisKind::applications)
        scanner.listApplications();
    else
        scanner.walkTree();

    // Read again after the walk and before the sorting: items gathered under a root that has since
    // been replaced must not be returned.
    if (!FileIdentity::read(root).rootMatches(snapshot.rootIdentity))
        throw MaintenanceError(MaintenanceError::changed);
    scanner.finishItems();
    snapshot.date = now();
    return snapshot;
}

// Hidden entries count too. A folder that fails in the walk only marks the result incomplete, but
// an entry without a status throws.
PackageSize packageSize(const Path& url, std::int64_t maximum, const std::stop_token& stop) {
    PackageSize package;
    FolderWalk walk(url, FolderWalk::Hidden::include, [&](const std::string&) { package.complete = false; });
    if (!walk)
        throw MaintenanceError(MaintenanceError::unavailable);

    std::vector<std::string> lines;
    while (const auto* entry = walk.next()) {
        throwIfCancelled(stop);
        // A package of exactly `maximum` entries is still complete. One more gives the bytes
        // summed so far and no fingerprint.
        if (std::ssize(lines) >= maximum)
            return {.bytes = package.bytes, .complete = false};
        if (!entry->status)
            throw MaintenanceError(MaintenanceError::unavailable);
        const FileIdentity identity{*entry->status};
        // The path is cut to the part below the package, such as "/Contents/Info.plist", so the
        // package's own location doesn't enter the line. An entry that is neither file nor folder
        // adds a line but no bytes.
        lines.push_back(entry->path.substr(url.native().size()) + '|' + identity.text());
        if (identity.isRegularFile())
            package.bytes = saturatingSum(package.bytes, identity.size);
        else if (identity.isDirectory())
            walk.enter();
    }
    package.fingerprint = fingerprint(std::move(lines));
    return package;
}

} // namespace nelm::RealAnalyzer
