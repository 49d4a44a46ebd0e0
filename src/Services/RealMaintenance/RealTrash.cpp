#include "Services/RealMaintenance/RealTrash.h"

#include "Models/Localized.h"
#include "Models/MaintenanceError.h"
#include "Platform/FileCoordinator.h"
#include "Platform/Trash.h"
#include "Services/RealMaintenance/RealAnalyzer.h"

#include <algorithm>

namespace nelm::RealTrash {
namespace {

using enum MaintenanceError::Case;

constexpr Seconds planLifetime{300};

void require(bool holds, MaintenanceError::Case otherwise) {
    if (!holds)
        throw MaintenanceError(otherwise);
}

bool isBatchSize(std::size_t count) {
    return count >= 1 && count <= maximumBatchItems;
}

bool mayBeChosen(const RealItem& item, const std::set<std::string>& excluded) {
    return item.selectable() && !excluded.contains(item.relativePath());
}

bool sameAncestors(const RealItem& item, const RealItem::Ancestors& present) {
    if (!item.ancestors)
        return present.empty();
    return std::ranges::equal(present, *item.ancestors, &FileIdentity::rootMatches);
}

// The one test of whether an object is the reviewed item, before its move and after it: the same object in
// the state that the scan recorded, and for an application with the same contents. Away from the item's own
// place, it has been renamed, which sets the change time and nothing else.
void requireAsReviewed(const RealItem& item, const FileIdentity& present, const Path& location,
                       const std::stop_token& stop) {
    FileIdentity expected = item.identity;
    if (location != item.url) {
        expected.changedSeconds = present.changedSeconds;
        expected.changedNanos = present.changedNanos;
    }
    require(present == expected, changed);
    if (!item.isApplication)
        return;
    const auto package = RealAnalyzer::packageSize(location, RealAnalyzer::maximumEntries, stop);
    require(package.complete && item.packageFingerprint == package.fingerprint, changed);
}

OperationResult failure(const RealItem& item, const MaintenanceError& error) {
    return {.name = item.name(), .detail = error.errorDescription()};
}

// The last check cannot be one step with the rename, so what arrived is checked as fully as what left.
OperationResult arrival(const RealItem& item, const Path& location) {
    bool same = true;
    try {
        // The item has moved whatever happens now, so its record must not depend on a stop.
        requireAsReviewed(item, FileIdentity::read(location), location, {});
    } catch (const std::exception&) {
        same = false;
    }
    return {.name = item.name(),
            .moved = same,
            .detail = same ? tr("Enviat a la Paperera. L’espai no s’allibera fins que la buides.")
                           : MaintenanceError(verification).errorDescription(),
            .trashURL = location};
}

} // namespace

TrashPlan plan(const AnalysisSnapshot& snapshot, const std::set<QUuid>& selected,
               const std::set<std::string>& excluded) {
    require(snapshot.kind != AnalysisKind::overview && snapshot.kind != AnalysisKind::diskOverview,
            invalidPlan);
    std::vector<RealItem> items;
    for (const RealItem& item : snapshot.items) {
        if (selected.contains(item.id)) {
            require(mayBeChosen(item, excluded), invalidPlan);
            items.push_back(item);
        }
    }
    require(isBatchSize(items.size()) && items.size() == selected.size(), invalidPlan);
    return {QUuid::createUuid(), snapshot.id, now(), std::move(items)};
}

void validate(const RealItem& item, const AnalysisSnapshot& snapshot, const std::set<std::string>& excluded,
              const std::stop_token& stop, const Path& home) {
    MaintenancePolicy::validateRoot(snapshot.root, snapshot.kind, snapshot.cacheOwner, home);
    require(mayBeChosen(item, excluded), changed);
    require(std::ranges::find(snapshot.items, item.id, &RealItem::id) != snapshot.items.end(), changed);
    require(FileIdentity::read(snapshot.root).rootMatches(snapshot.rootIdentity), changed);

    const auto present =
        MaintenancePolicy::inspect(item.url, snapshot.root, snapshot.kind, item.isApplication, false);
    require(sameAncestors(item, present.ancestors), changed);
    requireAsReviewed(item, present.identity, item.url, stop);
    if (snapshot.kind == AnalysisKind::caches)
        require(!MaintenancePolicy::cacheIsRecent(item.modified), protected_);
}

Path systemTrash(const Path& url, const LastCheck& lastCheck) {
    return Trash::move(url, lastCheck);
}

std::vector<OperationResult> execute(const TrashPlan& plan, const AnalysisSnapshot& snapshot,
                                     const std::set<std::string>& excluded,
                                     const RunningBundleIDs& runningBundleIDs, const Move& move,
                                     const KeepRecord& keepRecord, const std::stop_token& stop,
                                     const Path& home) {
    require(plan.snapshotID == snapshot.id && now() - plan.created < planLifetime &&
                isBatchSize(plan.items.size()),
            invalidPlan);

    // In full, before a move: where the item lies and whether it may still go, as well as what it is.
    const auto verify = [&](const RealItem& item) {
        validate(item, snapshot, excluded, stop, home);
        require(!item.bundleID || !runningBundleIDs().contains(*item.bundleID), running);
    };
    // Prepare, check, rename, and check what arrived. Preparing the Trash can take seconds on a slow disk, so
    // the check waits until it is done.
    const auto moveOne = [&](const RealItem& item) {
        Path location;
        try {
            FileCoordinator::coordinateWriting(item.url,
                                               [&] { location = move(item.url, [&] { verify(item); }); });
        } catch (const MaintenanceError& error) {
            return failure(item, error);
        } catch (const std::exception&) {
            return failure(item, trashFailed);
        }
        return location.empty() ? failure(item, verification) : arrival(item, location);
    };

    std::ranges::for_each(plan.items, verify);
    std::vector<OperationResult> records;
    for (const RealItem& item : plan.items) {
        if (stop.stop_requested())
            break;
        records.push_back(moveOne(item));
        if (keepRecord)
            keepRecord(records.back());
        if (!records.back().moved)
            break;
    }
    return records;
}

} // namespace nelm::RealTrash
