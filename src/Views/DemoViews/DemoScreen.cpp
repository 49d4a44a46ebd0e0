/*
 * Picks the demonstration screen for a section and hands it the shared environment; the screens
 * are built on demand, and none is kept here.
 */
#include "Views/DemoViews/DemoScreen.h"

#include "Views/DemoViews/ApplicationsView.h"
#include "Views/DemoViews/CleanupView.h"
#include "Views/DemoViews/HistoryView.h"
#include "Views/DemoViews/HomeView.h"
#include "Views/DemoViews/PerformanceView.h"
#include "Views/DemoViews/PrivacyView.h"
#include "Views/DemoViews/StorageView.h"

namespace nelm {

View DemoScreen(const Environment& env, Section section) {
    switch (section) {
    case Section::home: return HomeView(env);
    case Section::cleanup: return CleanupView(env);
    case Section::storage: return StorageView(env);
    case Section::applications: return ApplicationsView(env);
    case Section::performance: return PerformanceView(env);
    case Section::privacy: return PrivacyView(env);
    case Section::history: return HistoryView(env);
    }
    // Reached for a value outside the cases above, which gives an empty view. Without a default,
    // compilers can warn about an unhandled section.
    return {};
}

} // namespace nelm
