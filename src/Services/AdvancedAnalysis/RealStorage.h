// Turns scans into the trees and size categories that the storage screens draw.
#pragma once

#include "Models/AnalysisSnapshot.h"
#include "Models/StorageNode.h"

namespace nelm::RealStorage {

StorageNode tree(const AnalysisSnapshot& snapshot);
// One node per category, largest first. A file that several snapshots hold counts once.
std::vector<StorageNode> categories(const std::vector<SharedSnapshot>& snapshots);
QString category(const RealItem& item);

} // namespace nelm::RealStorage
