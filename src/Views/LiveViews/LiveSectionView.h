// The live screen of whichever section is selected.
#pragma once

#include "DesignSystem/Layout/View.h"
#include "Views/Environment.h"

namespace nelm {

View LiveSectionView(const Environment& env);

} // namespace nelm
