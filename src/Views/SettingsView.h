// The settings window of the demonstration mode.
#pragma once

#include "DesignSystem/Layout/View.h"
#include "Settings/Preferences.h"

namespace nelm {

inline constexpr QSize settingsSize{630, 570};

View SettingsView(Preferences& preferences);

} // namespace nelm
