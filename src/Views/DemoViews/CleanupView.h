// A simulated cleanup in four steps: analyse, understand, review and confirm.
#pragma once

#include "DesignSystem/Layout/View.h"
#include "Views/Environment.h"

namespace nelm {

View CleanupView(const Environment& env);

} // namespace nelm
