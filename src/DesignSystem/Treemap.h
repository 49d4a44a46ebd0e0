// A mosaic of storage nodes, each a button whose area stands for its size.
#pragma once

#include "DesignSystem/Layout/View.h"
#include "Models/StorageNode.h"

#include <span>

namespace nelm {

class Treemap : public View {
public:
    using Nodes = std::vector<const StorageNode*>;

    struct Tile {
        const StorageNode* node;
        QRectF rect;
        std::size_t index; // the node's position in the list
    };

    // Fills the frame it is given. The nodes must outlive it.
    Treemap(Nodes nodes, std::function<void(const StorageNode&)> action);

    // Halves the list by size, again and again, keeping its order.
    static std::vector<Tile> tiles(std::span<const StorageNode* const> nodes, const QRectF& rect,
                                   std::size_t firstIndex = 0);
};

// The symbol of a folder, of an area without access, or of a file.
QString symbol(const StorageNode& node);

} // namespace nelm
