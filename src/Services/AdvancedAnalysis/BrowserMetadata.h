// Lists the known files of a browser profile without opening any.
#pragma once

#include "Models/RelatedComponent.h"

#include <stop_token>
#include <vector>

namespace nelm::BrowserMetadata {

// Throws `protected_` unless the profile is a folder reached without links, `unavailable` if it is gone.
std::vector<RelatedComponent> inspect(const Path& profile, const std::stop_token& stop = {});

} // namespace nelm::BrowserMetadata
