// The duplicate comparison of one analysed folder.
#pragma once

#include "Models/DuplicateResult.h"

namespace nelm {

struct ReportDuplicates {
    Path root;
    DuplicateResult result;
};

} // namespace nelm
