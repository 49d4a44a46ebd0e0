// The cleanup section: one real folder, and what to retire from it.
#pragma once

#include "DesignSystem/Layout/View.h"
#include "Views/LiveViews/LiveSectionState.h"

namespace nelm {

View LiveCleanup(LiveSectionState& state);

} // namespace nelm
