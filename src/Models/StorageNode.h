// One file, folder or category of a storage tree.
#pragma once

#include "Models/Bytes.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace nelm {

struct StorageNode {
    std::string id; // in a real tree, the raw bytes of a path
    QString name;
    Bytes bytes = 0;
    QString kind;
    std::int64_t modifiedDaysAgo = 0;
    std::vector<StorageNode> children;
    std::optional<QString> duplicateGroup;

    bool isFolder() const { return !children.empty(); }
    // Every node below this one, each before its own children.
    std::vector<StorageNode> descendants() const;

    bool operator==(const StorageNode&) const = default;
};

} // namespace nelm
