// Finds files with identical content in one snapshot.
#pragma once

#include "Models/AnalysisSnapshot.h"
#include "Models/DuplicateResult.h"

#include <stop_token>

namespace nelm::DuplicateAnalyzer {

// Reads at most `maximumBytes`, smallest files first. Throws only `Cancelled`.
DuplicateResult find(const AnalysisSnapshot& snapshot, Bytes maximumBytes, const std::stop_token& stop = {});

} // namespace nelm::DuplicateAnalyzer
