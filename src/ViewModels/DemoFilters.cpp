#include "ViewModels/DemoFilters.h"

#include "Models/Collation.h"

#include <algorithm>

namespace nelm::DemoFilters {
namespace {

constexpr Bytes gigabyte = 1'000'000'000;

bool passes(const DemoApplication& application, AppFilter filter) {
    return filter == AppFilter::all ||
           (filter == AppFilter::unused ? application.unused : application.remnant);
}

bool precedes(const DemoApplication& first, const DemoApplication& second, AppSort sort) {
    if (sort == AppSort::name)
        return Collation::precedes(first.name, second.name);
    const auto key = [&](const DemoApplication& application) {
        const Bytes total = saturatingSum(application.bytes, application.dataBytes);
        return std::pair(sort == AppSort::size ? -total : application.installedDaysAgo,
                         application.id.toStdString());
    };
    return key(first) < key(second);
}

bool passes(const StorageNode& file, StorageMode mode, int minimumGB, int olderThanDays) {
    switch (mode) {
    case StorageMode::large: return file.bytes >= minimumGB * gigabyte;
    case StorageMode::old: return file.modifiedDaysAgo >= olderThanDays;
    case StorageMode::duplicates: return file.duplicateGroup.has_value();
    case StorageMode::mosaic: break;
    }
    return true;
}

} // namespace

std::vector<DemoApplication> applications(std::vector<DemoApplication> all, const QString& search,
                                          AppFilter filter, AppSort sort) {
    std::erase_if(all, [&](const DemoApplication& application) {
        return !Collation::contains(application.name, search) || !passes(application, filter);
    });
    std::ranges::stable_sort(
        all, [&](const auto& first, const auto& second) { return precedes(first, second, sort); });
    return all;
}

std::vector<StorageNode> files(const StorageNode& root, StorageMode mode, int minimumGB, int olderThanDays) {
    std::vector<StorageNode> nodes = root.descendants();
    std::erase_if(nodes, [&](const StorageNode& node) {
        return node.isFolder() || node.kind == u"Sense accés" ||
               !passes(node, mode, minimumGB, olderThanDays);
    });
    std::ranges::stable_sort(nodes, [](const StorageNode& first, const StorageNode& second) {
        return first.bytes != second.bytes ? first.bytes > second.bytes : first.id < second.id;
    });
    return nodes;
}

std::optional<std::vector<StorageNode>> path(const std::string& id, const StorageNode& root) {
    if (root.id == id)
        return std::vector{root};
    for (const StorageNode& child : root.children) {
        if (auto chain = path(id, child)) {
            chain->insert(chain->begin(), root);
            return chain;
        }
    }
    return std::nullopt;
}

} // namespace nelm::DemoFilters
