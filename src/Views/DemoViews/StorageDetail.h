// The sheets that describe the sample disk's nodes.
#pragma once

#include "DesignSystem/Layout/View.h"
#include "Models/StorageNode.h"

namespace nelm {

// Shown while `selected` holds a node below `root`.
View StorageDetail(const StorageNode& root, QProperty<std::optional<StorageNode>>& selected);
View CopyComparison(const StorageNode& root, QProperty<bool>& isPresented);

// The names from the root down to the node.
QStringList location(const StorageNode& node, const StorageNode& root);

} // namespace nelm
