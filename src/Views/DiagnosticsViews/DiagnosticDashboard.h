// The live home screen: it authorises the disk, follows the analysis and shows its report.
#pragma once

#include "DesignSystem/Layout/View.h"
#include "Views/Environment.h"

namespace nelm {

View DiagnosticDashboard(const Environment& env);

} // namespace nelm
