/*
 * Owns the state shared by the live sections and shows the page of the selected one. The
 * navigation's selection drives the choice of page, and content() maps it to a view. The two
 * sheets sit beside the page, not in it, and are opened by properties that the pages set:
 * appDetail and showReview.
 */
#include "Views/LiveViews/LiveSectionView.h"

#include "DesignSystem/DesignSystem.h"
#include "Views/DiagnosticsViews/DiagnosticDashboard.h"
#include "Views/DiagnosticsViews/LivePerformancePanel.h"
#include "Views/InspectionViews/ApplicationInspection.h"
#include "Views/InspectionViews/LivePrivacyPanel.h"
#include "Views/LiveViews/LiveApplications.h"
#include "Views/LiveViews/LiveCleanup.h"
#include "Views/LiveViews/LiveHistory.h"
#include "Views/LiveViews/LiveReview.h"
#include "Views/LiveViews/LiveStorage.h"

namespace nelm {
namespace {

class LiveSections {
public:
    explicit LiveSections(const Environment& env) : state_(env) {}

    // Only the page is replaced when the selection changes; the sheets and state_ stay.
    View body() {
        const Environment& env = state_.env;
        return Column(0, {
            // A page for each section, so that each is entered at its top.
            With([=] { return env.navigation.selection(); },
                 [this](Section section) { return Page(state_.env.preferences, {content(section)}); }),
            ApplicationInspectionSheet(env, state_.appDetail),
            LiveReviewSheet(env.live, state_.showReview),
        });
    }

private:
    // There is no default case, so a compiler that checks enum switches can point out a section
    // without a page. The empty view covers values outside the enumerators.
    View content(Section section) {
        switch (section) {
        case Section::home: return DiagnosticDashboard(state_.env);
        case Section::cleanup: return LiveCleanup(state_);
        case Section::storage: return LiveStorage(state_);
        case Section::applications: return LiveApplications(state_);
        case Section::performance: return LivePerformancePanel(state_.env);
        case Section::privacy: return LivePrivacyPanel(state_.env);
        case Section::history: return LiveHistory(state_);
        }
        return {};
    }

    // The pages hold references to this, so it has to live as long as they do.
    LiveSectionState state_;
};

} // namespace

View LiveSectionView(const Environment& env) {
    return Stateful<LiveSections>(env);
}

} // namespace nelm
