// One whole-machine analysis, step by step. It blocks its thread and changes nothing on disk.
#pragma once

#include "ViewModels/ScopedFolder.h"
#include "ViewModels/SystemReport.h"
#include "ViewModels/WorkbenchDependencies.h"

namespace nelm::AnalysisRun {

// What one run, or one comparison on its own, may read in search of duplicates.
inline constexpr Bytes maximumComparedBytes = 8'000'000'000;

struct Request {
    std::vector<SharedFolder> disks;
    std::vector<Path> exclusions;
    WorkbenchDependencies dependencies;
    // Told each step as it begins, on the run's thread.
    std::function<void(const QString& stage, double progress)> announce;
    // Stops scans and comparisons; disk listings and protection checks that have begun run to their end.
    std::stop_source cancellation;
};

// Null once cancelled. A step that fails becomes an area of the report. `abandoned` stops the tools as well.
SharedReport perform(Request request, const std::stop_token& abandoned);

} // namespace nelm::AnalysisRun
