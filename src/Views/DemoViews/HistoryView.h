// The sample records and the simulations made since the launch.
#pragma once

#include "DesignSystem/Layout/View.h"
#include "Views/Environment.h"

namespace nelm {

View HistoryView(const Environment& env);

} // namespace nelm
