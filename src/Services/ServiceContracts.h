// The read-only source of the demonstration's sample data.
#pragma once

#include "Models/Candidate.h"
#include "Models/DemoApplication.h"
#include "Models/DemoProcess.h"
#include "Models/DiskCategory.h"
#include "Models/HistoryEntry.h"
#include "Models/PerformancePoint.h"
#include "Models/Protection.h"
#include "Models/StorageNode.h"

#include <vector>

namespace nelm {

// Every read gives equal content, and none fails.
class DemoDataProviding {
public:
    virtual ~DemoDataProviding() = default;

    virtual std::vector<Candidate> candidates() const = 0;
    virtual std::vector<DiskCategory> diskCategories() const = 0;
    virtual StorageNode storage() const = 0;
    virtual std::vector<DemoApplication> applications() const = 0;
    // Minute 0 first.
    virtual std::vector<PerformancePoint> performance() const = 0;
    virtual std::vector<DemoProcess> processes() const = 0;
    virtual std::vector<Protection> protections() const = 0;
    // Newest first.
    virtual std::vector<HistoryEntry> history() const = 0;
};

} // namespace nelm
