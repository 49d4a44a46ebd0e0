// The storage section: the choice of a scan to explore.
#pragma once

#include "DesignSystem/Layout/View.h"
#include "Views/LiveViews/LiveSectionState.h"

namespace nelm {

View LiveStorage(LiveSectionState& state);

} // namespace nelm
