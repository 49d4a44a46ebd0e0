// Finds what applications keep in the user's Library, from names and sizes alone.
#pragma once

#include "Models/RelatedComponent.h"
#include "Services/RealMaintenance/MaintenancePolicy.h"

#include <set>
#include <stop_token>
#include <vector>

namespace nelm::RelatedInspector {

// The places named after one application. Throws `protected_` for any Library but the user's own.
std::vector<RelatedComponent> inspect(const Path& library, const QString& bundleID,
                                      const std::stop_token& stop = {},
                                      const Path& home = MaintenancePolicy::userHome());

// The caches named after an application that isn't installed, by name. Also throws the listing's error.
std::vector<RelatedComponent> remnants(const Path& library, const std::set<QString>& installed,
                                       const std::stop_token& stop = {},
                                       const Path& home = MaintenancePolicy::userHome());

} // namespace nelm::RelatedInspector
