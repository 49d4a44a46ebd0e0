// One scan as a mosaic, as its large and its old files, and as sets of identical copies.
#pragma once

#include "DesignSystem/Layout/View.h"
#include "Models/StorageNode.h"
#include "Views/Environment.h"

namespace nelm {

View LiveStorageExplorer(const Environment& env, const SharedSnapshot& snapshot,
                         const std::shared_ptr<const StorageNode>& tree);

} // namespace nelm
