// One point of the sample resource series.
#pragma once

namespace nelm {

struct PerformancePoint {
    int id = 0;        // its position in the series
    double cpu = 0;    // percent
    double memory = 0; // percent
    double disk = 0;   // megabytes per second

    bool operator==(const PerformancePoint&) const = default;
};

} // namespace nelm
