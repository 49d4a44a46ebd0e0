// The settings window of the live mode.
#pragma once

#include "DesignSystem/Layout/View.h"
#include "Views/Environment.h"

namespace nelm {

inline constexpr QSize liveSettingsSize{700, 490};

View LiveSettingsView(const Environment& env);

} // namespace nelm
