// What the home screen remembers while it is shown, and the actions that its pieces share.
#pragma once

#include "DesignSystem/Binding/Derived.h"
#include "Views/Environment.h"

namespace nelm {

struct DashboardState {
    static constexpr std::size_t proposalPage = 20;

    explicit DashboardState(const Environment& environment) : env(environment) {}

    // Asks for the startup disk first, unless it is authorised already.
    void startAnalysis();
    // Whether the user chose a volume that the workbench accepts.
    bool authorizeDisk(bool startupOnly);
    void export_(SharedReport report);

    // A null proposal opens the list of the ticked ones.
    void openReview(SharedProposal proposal);
    void closeReview();

    const Environment env;
    QProperty<bool> includePaths{false};
    QProperty<std::optional<QString>> exportError;
    QProperty<bool> showAccess{false};
    QProperty<std::size_t> proposalLimit{proposalPage};
    QProperty<SharedProposal> reviewing;
    QProperty<bool> showReview{false};
    QProperty<std::optional<QString>> diskAccessError;

    const Derived<std::vector<SharedProposal>> visible{[this] { return env.work.visibleProposals(); }};
    const Derived<std::vector<SharedProposal>> selected{[this] { return env.work.selectedProposals(); }};
};

} // namespace nelm
