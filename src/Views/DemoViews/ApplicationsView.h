// The sample applications, to search, filter and sort.
#pragma once

#include "DesignSystem/Layout/View.h"
#include "Views/Environment.h"

namespace nelm {

View ApplicationsView(const Environment& env);

} // namespace nelm
