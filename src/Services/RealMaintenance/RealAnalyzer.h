// The scan of one real folder. It changes nothing on disk.
#pragma once

#include "Models/AnalysisSnapshot.h"
#include "Services/RealMaintenance/MaintenancePolicy.h"

#include <stop_token>

namespace nelm::RealAnalyzer {

inline constexpr std::int64_t maximumEntries = 50'000;

struct PackageSize {
    Bytes bytes = 0;
    bool complete = true;
    QString fingerprint; // changes with anything inside; empty when the walk passed its maximum
};

// Failures of single entries are counted in the snapshot; a refused or replaced root is thrown.
AnalysisSnapshot scan(const Path& root, AnalysisKind kind, const std::optional<QString>& cacheOwner,
                      std::int64_t limit, const std::vector<Path>& excludedPaths,
                      const std::stop_token& stop = {}, const Path& home = MaintenancePolicy::userHome());

// Walks at most `maximum` entries of a folder, hidden ones included. Throws `unavailable`.
PackageSize packageSize(const Path& url, std::int64_t maximum, const std::stop_token& stop = {});

} // namespace nelm::RealAnalyzer
