// The privacy section: the system's protections, a browser's data and the accesses granted.
#pragma once

#include "DesignSystem/Layout/View.h"
#include "Views/Environment.h"

namespace nelm {

View LivePrivacyPanel(const Environment& env);

} // namespace nelm
