// A finished analysis: its proposals, its scope and its export.
#pragma once

#include "DesignSystem/Layout/View.h"
#include "Views/DiagnosticsViews/DashboardState.h"

namespace nelm {

// The report must outlive the view.
View reportView(DashboardState& state, const SystemReport& report);

} // namespace nelm
