// The applications section: the installed bundles, and what removed ones may have left.
#pragma once

#include "DesignSystem/Layout/View.h"
#include "Views/LiveViews/LiveSectionState.h"

namespace nelm {

View LiveApplications(LiveSectionState& state);

} // namespace nelm
