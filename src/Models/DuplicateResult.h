// What a comparison of one snapshot's files found.
#pragma once

#include "Models/DuplicateSet.h"

namespace nelm {

struct DuplicateResult {
    std::vector<DuplicateSet> groups; // most redundant bytes first
    std::int64_t skipped = 0;
};

} // namespace nelm
