// The sheet in which a plan is read, accepted and confirmed: the only way to the Trash.
#pragma once

#include "DesignSystem/Layout/View.h"
#include "ViewModels/LiveSession.h"

namespace nelm {

// Shows the session's plan. However it closes, the plan is dismissed.
View LiveReviewSheet(LiveSession& live, QProperty<bool>& isPresented);

} // namespace nelm
