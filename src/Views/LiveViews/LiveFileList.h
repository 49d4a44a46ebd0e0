// The current scan's summary and its items, from which a selection goes to the review.
#pragma once

#include "DesignSystem/Layout/View.h"
#include "Views/LiveViews/LiveSectionState.h"

namespace nelm {

// Nothing while the session holds no snapshot.
View LiveFileList(LiveSectionState& state);

} // namespace nelm
