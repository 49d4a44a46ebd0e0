// The processes that are running, and the applications that they belong to.
#pragma once

#include "Platform/Path.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace nelm {

class DesktopEntries;

namespace RunningApplications {

struct Usage {
    std::chrono::nanoseconds processorTime{};
    std::uint64_t footprintBytes = 0;
};

struct Application {
    std::int32_t pid = 0;
    QString name;           // empty when it has none
    bool isRegular = false; // in a bundle, or in the desktop's menu
    std::optional<Usage> usage;
};

// The user's own processes, by rising identifier. It touches none of their files.
std::vector<Application> list(const DesktopEntries& entries, const Path& proc = "/proc");

// The identifiers of the bundles in which some process of the user's has its executable or its script, or
// from which an interpreter of the user's loads the code it runs, read afresh. Of a process that hides what
// it runs, its command line tells. Of the disk it reads only the bundles' own descriptions.
std::set<QString> bundleIDs();

} // namespace RunningApplications
} // namespace nelm
