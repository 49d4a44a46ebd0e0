// The sample protections, and an example of browser data that is shown only on request.
#pragma once

#include "DesignSystem/Layout/View.h"
#include "Views/Environment.h"

namespace nelm {

View PrivacyView(const Environment& env);

} // namespace nelm
