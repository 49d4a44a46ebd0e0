// Which of a real scan's items and of the history's records the live screens list, and in what order.
#pragma once

#include "Models/AnalysisSnapshot.h"
#include "Models/OperationResult.h"
#include "Models/RawValue.h"
#include "Models/StorageNode.h"

namespace nelm {

// Keeps its snapshot alive, and equals only the very same item.
using SharedItem = std::shared_ptr<const RealItem>;
using ItemList = std::vector<SharedItem>;

enum class ItemOrder { size, name, modified };
template <>
inline constexpr std::array rawValues<ItemOrder>{"Mida", "Nom", "Modificació"};

enum class HistoryFilter { all, completed, errors };
template <>
inline constexpr std::array rawValues<HistoryFilter>{"Tots", "Completats", "Errors"};

namespace LiveFilters {

inline constexpr std::size_t maximumTiles = 30;

// Largest, first by name or newest first. Ties keep the snapshot's order. Empty without a snapshot.
ItemList sorted(const SharedSnapshot& snapshot, ItemOrder order);

// These keep the order. Both thresholds are inclusive.
ItemList matching(const ItemList& items, const QString& search, int minimumMegabytes);
ItemList olderThan(const ItemList& items, int days, Date moment);
std::vector<OperationResult> records(std::vector<OperationResult> history, HistoryFilter filter);

// The children that get a tile: the first ones that take up any space.
std::vector<const StorageNode*> tiles(const StorageNode& folder);

} // namespace LiveFilters
} // namespace nelm
