// The candidates that a simulated scan found, to tick and to look into.
#pragma once

#include "DesignSystem/Layout/View.h"
#include "Views/Environment.h"

namespace nelm {

View CleanupResults(const Environment& env);

} // namespace nelm
