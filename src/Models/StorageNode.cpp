/*
 * Flattens a tree depth first; each node is copied with its whole subtree, then followed by its
 * own descendants.
 */
#include "Models/StorageNode.h"

#include <algorithm>

namespace nelm {

std::vector<StorageNode> StorageNode::descendants() const {
    std::vector<StorageNode> nodes;
    for (const StorageNode& child : children) {
        nodes.push_back(child);
        std::ranges::move(child.descendants(), std::back_inserter(nodes));
    }
    return nodes;
}

} // namespace nelm
