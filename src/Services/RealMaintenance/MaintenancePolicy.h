// The rules that decide what may be scanned, compared and moved to the Trash.
#pragma once

#include "Models/AnalysisKind.h"
#include "Models/RealItem.h"

namespace nelm::MaintenancePolicy {

const Path& userHome();

// Whether `url` lies strictly inside `root`.
bool contains(const Path& root, const Path& url);
bool pathIsProtected(const Path& url, AnalysisKind kind);
bool validBundleID(const QString& text);

// Throws unless the folder may be the root of a scan of this kind.
void validateRoot(const Path& root, AnalysisKind kind, const std::optional<QString>& cacheOwner,
                  const Path& home = userHome());

} // namespace nelm::MaintenancePolicy
