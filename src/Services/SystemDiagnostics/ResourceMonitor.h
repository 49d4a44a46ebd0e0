// Reads how busy the machine and its applications are.
#pragma once

#include "Models/ProcessSample.h"
#include "Models/ResourceSample.h"
#include "Platform/HostStatistics.h"
#include "Platform/RunningApplications.h"

#include <functional>
#include <map>
#include <mutex>

namespace nelm {

// Any thread may call it; calls take turns. A processor figure covers the time since the previous call.
class ResourceMonitor {
public:
    struct Sources {
        std::function<HostStatistics()> host;
        std::function<std::vector<RunningApplications::Application>()> applications;
        std::function<std::chrono::nanoseconds()> uptime;
    };

    ResourceMonitor();
    explicit ResourceMonitor(Sources sources);

    ResourceSample sample();
    // The busiest first, and those without a figure last.
    std::vector<ProcessSample> processes();

private:
    struct Reading {
        std::chrono::nanoseconds processorTime;
        std::chrono::nanoseconds uptime;
    };

    std::optional<double> processorShare(std::int32_t pid, const Reading& current) const;

    std::mutex mutex_;
    Sources sources_;
    std::optional<HostStatistics::Ticks> previousCPU_;
    std::map<std::int32_t, Reading> previousProcesses_;
};

} // namespace nelm
