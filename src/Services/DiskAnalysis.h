// Splits an authorised disk into the folders that a whole-machine analysis scans.
#pragma once

#include "Models/DiskAnalysisTarget.h"

#include <vector>

namespace nelm::DiskAnalysis {

const Path& startupDisk();

// Throws unless `url` is the root of a local volume.
void validateVolume(const Path& url);
std::vector<DiskAnalysisTarget> startupTargets(const Path& url);
std::vector<DiskAnalysisTarget> targets(const Path& url);

} // namespace nelm::DiskAnalysis
