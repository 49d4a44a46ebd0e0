// What the demonstration's screens list of the sample data, and in which order.
#pragma once

#include "Models/AppFilter.h"
#include "Models/AppSort.h"
#include "Models/DemoApplication.h"
#include "Models/StorageMode.h"
#include "Models/StorageNode.h"

namespace nelm::DemoFilters {

// Those whose name contains `search`, untrimmed, and that pass the filter.
std::vector<DemoApplication> applications(std::vector<DemoApplication> all, const QString& search,
                                          AppFilter filter, AppSort sort);

// The accessible files below the root, largest first. A mode ignores the limit that it doesn't use.
std::vector<StorageNode> files(const StorageNode& root, StorageMode mode, int minimumGB, int olderThanDays);

// The chain from the root to the first node with this identifier, both included.
std::optional<std::vector<StorageNode>> path(const std::string& id, const StorageNode& root);

} // namespace nelm::DemoFilters
