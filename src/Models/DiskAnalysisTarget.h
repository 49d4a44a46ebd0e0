// One folder of a disk-wide analysis and how to scan it.
#pragma once

#include "Models/AnalysisKind.h"
#include "Platform/Path.h"

namespace nelm {

struct DiskAnalysisTarget {
    Path url;
    AnalysisKind kind = AnalysisKind::diskOverview;
};

} // namespace nelm
