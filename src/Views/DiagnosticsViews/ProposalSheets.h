// The sheet that lists the ticked proposals, or the items of one of them.
#pragma once

#include "DesignSystem/Layout/View.h"
#include "Views/DiagnosticsViews/DashboardState.h"

namespace nelm {

View ProposalReviewSheet(DashboardState& state);

} // namespace nelm
