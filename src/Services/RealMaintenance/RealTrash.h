// Plans a reviewed batch and moves it to the Trash, verifying every item before and after.
#pragma once

#include "Models/AnalysisSnapshot.h"
#include "Models/OperationResult.h"
#include "Models/TrashPlan.h"
#include "Services/RealMaintenance/MaintenancePolicy.h"

#include <functional>
#include <set>
#include <stop_token>

namespace nelm::RealTrash {

inline constexpr std::size_t maximumBatchItems = 100;

// The bundle identifiers of the applications that are running at the moment of the call.
using RunningBundleIDs = std::function<std::set<QString>()>;
// Throws if the item must stay after all.
using LastCheck = std::function<void()>;
// Moves an item and returns where it now lies. Calls the last check once the move is ready, straight before
// anything moves.
using Move = std::function<Path(const Path&, const LastCheck&)>;
// Given each record as soon as it is made, before the next item moves. Must not throw.
using KeepRecord = std::function<void(const OperationResult&)>;

// `excluded` holds relative paths. Throws `invalidPlan`.
TrashPlan plan(const AnalysisSnapshot& snapshot, const std::set<QUuid>& selected,
               const std::set<std::string>& excluded);

// Throws unless the item is still what the scan recorded and may still be moved.
void validate(const RealItem& item, const AnalysisSnapshot& snapshot, const std::set<std::string>& excluded,
              const std::stop_token& stop = {}, const Path& home = MaintenancePolicy::userHome());

Path systemTrash(const Path& url, const LastCheck& lastCheck);

// Throws only while nothing has moved. After that, a failure is the last record and ends the batch.
std::vector<OperationResult> execute(const TrashPlan& plan, const AnalysisSnapshot& snapshot,
                                     const std::set<std::string>& excluded,
                                     const RunningBundleIDs& runningBundleIDs, const Move& move = systemTrash,
                                     const KeepRecord& keepRecord = {}, const std::stop_token& stop = {},
                                     const Path& home = MaintenancePolicy::userHome());

} // namespace nelm::RealTrash
