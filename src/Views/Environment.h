// The shared objects that every screen works with. They outlive every window.
#pragma once

#include "Desktop/Panels.h"
#include "Desktop/SystemAppearance.h"
#include "Navigation/NavigationState.h"
#include "Settings/Preferences.h"
#include "ViewModels/DemoSession.h"
#include "ViewModels/LiveSession.h"
#include "ViewModels/Workbench.h"

namespace nelm {

struct Environment {
    Preferences& preferences;
    DemoSession& session;
    NavigationState& navigation;
    LiveSession& live;
    Workbench& work;
    Panels& panels;
    const SystemAppearance& system;

    bool isBusy() const { return live.isBusy() || work.isBusy(); }
};

} // namespace nelm
