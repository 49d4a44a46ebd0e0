#include "Views/DiagnosticsViews/ProposalSheets.h"

#include "DesignSystem/DesignSystem.h"
#include "Desktop/Workspace.h"
#include "Views/InspectionViews/ItemControls.h"

namespace nelm {
namespace {

View header(DashboardState& state, const QString& title, const QString& closeTitle) {
    return Row({Text(title, Font::title2), Spacer(), Button(closeTitle, [&state] { state.closeReview(); })});
}

View selectedActionsSheet(DashboardState& state) {
    const auto entry = [&state](const SharedProposal& proposal) {
        return Column(8, {
            Text(proposal->title, Font::headline),
            Text(proposal->detail, Font::callout),
            QuietButton(tr("Revisa aquesta acció"), [&state, proposal] { state.reviewing = proposal; }),
            Divider(),
        }).accessibilityItem(proposal->title);
    };
    return Group({
        header(state, tr("Accions seleccionades"), tr("Tanca")),
        Text(tr("Revisa cada acció abans de fer-la. Seleccionar una proposta no selecciona fitxers ni "
                "executa cap canvi.")).color(Palette::secondary),
        ScrollView(380, LazyList(16, [&state] { return state.selected(); }, entry)),
    });
}

bool folderCanBeReviewed(const LiveSession& live, const RealItem& item) {
    try {
        MaintenancePolicy::validateRoot(item.url.parent_path(), reviewKind(item), std::nullopt, live.home());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

View itemRow(DashboardState& state, const RealItem& item) {
    std::optional<QString> obstacle = item.blockedReason;
    if (!obstacle && !folderCanBeReviewed(state.env.live, item))
        obstacle = tr("Aquesta ubicació només es pot revisar al Finder.");
    const auto review = [&state, &item] {
        state.env.navigation.setGuidedReview(true);
        reviewFolder(state.env, item);
        state.closeReview();
    };
    return Column(6, {
        Text(Display::oneLine(item.relativePath()), Font::callout.medium()).selectable(),
        Text(Display::bytes(item.bytes)).color(Palette::secondary),
        obstacle ? Text(*obstacle, Font::caption) : View(),
        Row({
            RevealButton(tr("Mostra al Finder"), item.url),
            Button(item.isApplication ? tr("Revisa les aplicacions") : tr("Revisa aquesta carpeta"), review)
                .disabled([&state, obstacle] { return obstacle || state.env.isBusy(); }),
        }),
        Divider(),
    }).font(Font::callout).accessibilityItem(Display::oneLine(item.relativePath()));
}

View items(DashboardState& state, const AnalysisProposal& proposal) {
    auto largestFirst = addressesOf(proposal.items);
    std::ranges::stable_sort(largestFirst, std::greater(), &RealItem::bytes);
    const auto row = [&state](const RealItem* item) { return itemRow(state, *item); };
    return Group({
        InfoNote(tr("Obre la carpeta per revisar els elements. Es farà una nova lectura; hauràs de "
                    "seleccionar i confirmar abans d’enviar res a la Paperera."), "info.circle"),
        ScrollView(350, LazyList(12, largestFirst, row)),
    });
}

View detailsStep(DashboardState& state, const AnalysisProposal& proposal) {
    using enum AnalysisProposal::Action;
    const auto open = [&state, &proposal] {
        if (proposal.settings)
            Workspace::openSettings(*proposal.settings);
        else
            state.env.navigation.setSelection(proposal.action == performance ? Section::performance
                                                                             : Section::storage);
        state.closeReview();
    };
    const QString title =
        proposal.action == protection ? tr("Obre els ajustos de macOS") : tr("Consulta els detalls");
    return Group({
        Text(tr("Aquest pas obre la informació detallada. nelm no canvia cap ajust ni tanca cap aplicació."),
             Font::callout),
        PrimaryButton(title, open).disabled([&state] { return state.env.isBusy(); }),
    });
}

View proposalSheet(DashboardState& state, const AnalysisProposal& proposal) {
    return Group({
        header(state, proposal.title, tr("Torna a l’informe")),
        When([&state] { return !state.selected().empty(); },
             Button(tr("Torna a les accions seleccionades"), [&state] { state.reviewing = nullptr; })),
        Text(proposal.detail).color(Palette::secondary),
        proposal.items.empty() ? detailsStep(state, proposal) : items(state, proposal),
    });
}

} // namespace

View ProposalReviewSheet(DashboardState& state) {
    const Binding<bool> isPresented(state.showReview, [&state](bool) { state.closeReview(); });
    return Sheet(tr("Què vols millorar?"), isPresented, 620, Column(18, {
        With([&state] { return state.reviewing.value(); }, [&state](const SharedProposal& proposal) {
            return proposal ? proposalSheet(state, *proposal) : selectedActionsSheet(state);
        }),
    }).padding(28));
}

} // namespace nelm
