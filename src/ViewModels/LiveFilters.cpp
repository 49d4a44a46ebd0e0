#include "ViewModels/LiveFilters.h"

#include "Models/Collation.h"

#include <algorithm>

namespace nelm::LiveFilters {
namespace {

constexpr Bytes megabyte = 1'000'000;

template <typename Test>
ItemList keep(const ItemList& items, Test test) {
    ItemList kept;
    for (const SharedItem& item : items)
        if (test(*item))
            kept.push_back(item);
    return kept;
}

} // namespace

ItemList sorted(const SharedSnapshot& snapshot, ItemOrder order) {
    if (!snapshot)
        return {};
    ItemList items;
    items.reserve(snapshot->items.size());
    for (const RealItem& item : snapshot->items)
        items.emplace_back(snapshot, &item);

    // A snapshot is in order of size already.
    if (order == ItemOrder::name)
        std::ranges::stable_sort(items, Collation::precedes, &RealItem::name);
    else if (order == ItemOrder::modified)
        std::ranges::stable_sort(items, std::greater{}, &RealItem::modified);
    return items;
}

ItemList matching(const ItemList& items, const QString& search, int minimumMegabytes) {
    return keep(items, [&](const RealItem& item) {
        return item.bytes >= minimumMegabytes * megabyte &&
               (search.isEmpty() || Collation::contains(QString::fromStdString(item.relativePath()), search));
    });
}

ItemList olderThan(const ItemList& items, int days, Date moment) {
    return keep(items,
                [&](const RealItem& item) { return moment - item.modified >= std::chrono::days(days); });
}

std::vector<OperationResult> records(std::vector<OperationResult> history, HistoryFilter filter) {
    if (filter != HistoryFilter::all)
        std::erase_if(history,
                      [&](const auto& record) { return record.moved == (filter == HistoryFilter::errors); });
    return history;
}

std::vector<const StorageNode*> tiles(const StorageNode& folder) {
    std::vector<const StorageNode*> nodes;
    for (const StorageNode& child : folder.children)
        if (child.bytes > 0 && nodes.size() < maximumTiles)
            nodes.push_back(&child);
    return nodes;
}

} // namespace nelm::LiveFilters
