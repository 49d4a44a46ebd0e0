// The main window's content: the sidebar, and the selected section under its top bar.
#pragma once

#include "DesignSystem/Layout/View.h"
#include "Views/Environment.h"

namespace nelm {

View RootView(const Environment& env, Action openSettings);

} // namespace nelm
