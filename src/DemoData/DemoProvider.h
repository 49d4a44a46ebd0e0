// The built-in sample data of the demonstration mode.
#pragma once

#include "Services/ServiceContracts.h"

namespace nelm {

class DemoProvider : public DemoDataProviding {
public:
    // 2 November 2026, 11:00 UTC: the sample history reads the same on every day.
    static constexpr Date referenceDate{Seconds(1'793'617'200)};
    static constexpr Bytes gb = 1'000'000'000;

    std::vector<Candidate> candidates() const override;
    std::vector<DiskCategory> diskCategories() const override;
    StorageNode storage() const override;
    std::vector<DemoApplication> applications() const override;
    std::vector<PerformancePoint> performance() const override;
    std::vector<DemoProcess> processes() const override;
    std::vector<Protection> protections() const override;
    std::vector<HistoryEntry> history() const override;
};

} // namespace nelm
