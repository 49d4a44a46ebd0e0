// What a real scan looks at.
#pragma once

#include "Models/RawValue.h"

namespace nelm {

enum class AnalysisKind { folder, caches, applications, overview, diskOverview };

template <>
inline constexpr std::array rawValues<AnalysisKind>{"folder", "caches", "applications", "overview",
                                                    "diskOverview"};

} // namespace nelm
