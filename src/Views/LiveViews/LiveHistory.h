// The history section: every real operation, newest first.
#pragma once

#include "DesignSystem/Layout/View.h"
#include "Views/LiveViews/LiveSectionState.h"

namespace nelm {

View LiveHistory(LiveSectionState& state);

} // namespace nelm
