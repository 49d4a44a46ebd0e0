// The last look at the ticked candidates, and the confirmation that completes the simulation.
#pragma once

#include "DesignSystem/Layout/View.h"
#include "ViewModels/DemoSession.h"

namespace nelm {

View CleanupReview(DemoSession& session);

} // namespace nelm
