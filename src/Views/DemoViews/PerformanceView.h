// The sample resource figures, their chart and the sample processes.
#pragma once

#include "DesignSystem/Layout/View.h"
#include "Views/Environment.h"

namespace nelm {

View PerformanceView(const Environment& env);

} // namespace nelm
