// The live performance section: the latest readings, their chart and the running processes.
#pragma once

#include "DesignSystem/Layout/View.h"
#include "Views/Environment.h"

namespace nelm {

View LivePerformancePanel(const Environment& env);

} // namespace nelm
