// The result of one real scan.
#pragma once

#include "Models/AnalysisKind.h"
#include "Models/RealItem.h"

#include <QStringList>

#include <vector>

namespace nelm {

struct AnalysisSnapshot {
    QUuid id;
    Date date;
    Path root;
    AnalysisKind kind = AnalysisKind::folder;
    std::vector<RealItem> items; // largest first, then by relative path
    std::int64_t skipped = 0;
    QStringList issues;
    bool complete = true;
    std::optional<QString> cacheOwner;
    FileIdentity rootIdentity;

    Bytes bytes() const { return totalBytes(items); }
};

using SharedSnapshot = std::shared_ptr<const AnalysisSnapshot>;

} // namespace nelm
