// The facts that one whole-machine analysis gathered, each list in the order of the run.
#pragma once

#include "Models/AnalysisArea.h"
#include "Models/AnalysisSnapshot.h"
#include "Models/DiagnosticCheck.h"
#include "Models/ReportDuplicates.h"
#include "Models/ResourceSample.h"

namespace nelm {

struct ReportFindings {
    Date date;
    std::vector<AnalysisArea> areas;
    std::vector<SharedSnapshot> snapshots;
    std::vector<DiagnosticCheck> protections;
    std::optional<ResourceSample> resources;
    Bytes total = 0; // of the home folder's volume; 0 when unknown
    Bytes free = 0;
    std::vector<ReportDuplicates> duplicateResults;
};

} // namespace nelm
