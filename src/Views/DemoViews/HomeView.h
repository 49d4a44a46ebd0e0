// The overview of the sample disk, with ways into the other sections.
#pragma once

#include "DesignSystem/Layout/View.h"
#include "Views/Environment.h"

namespace nelm {

View HomeView(const Environment& env);

} // namespace nelm
