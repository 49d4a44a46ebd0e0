#include "Views/DiagnosticsViews/ReportView.h"

#include "DesignSystem/DesignSystem.h"
#include "Views/DiagnosticsViews/DiskMap.h"

namespace nelm {
namespace {

Value<bool> busy(const DashboardState& state) {
    return [&state] { return state.env.isBusy(); };
}

View proposalCard(DashboardState& state, const SharedProposal& proposal) {
    Workbench& work = state.env.work;
    const QString id = proposal->id;
    const Binding<bool> ticked([&work, id] { return work.selectedProposalIDs().contains(id); },
                               [&work, id](bool) { work.toggleProposal(id); });
    return Card(22, Column(12, {
        Toggle(proposal->title, ticked).font(Font(18).medium()).disabled(busy(state)),
        Text(proposal->category(), Font::caption, Palette::secondary),
        proposal->root ? Text(Display::oneLine(proposal->root->filename()), Font::caption, Palette::secondary)
                       : View(),
        Text(proposal->detail, Font::callout, Palette::secondary),
        When(!proposal->items.empty(), Group({
            Text(tr("Mida dels elements a revisar: %1").arg(Display::bytes(proposal->bytes())),
                 Font::callout),
            Text(tr("És mida lògica, no espai recuperable garantit."), Font::caption, Palette::secondary),
        })),
        Row({
            PrimaryButton(tr("Veure detalls"), [&state, proposal] { state.openReview(proposal); }),
            QuietButton(tr("Ignora"), [&work, id] { work.ignoreProposal(id); }),
        }).disabled(busy(state)),
    })).accessibilityItem(proposal->title);
}

View selectionBar(DashboardState& state) {
    return Row({
        Text([&state] { return tr("%1 accions seleccionades").arg(state.selected().size()); }, Font::callout),
        Spacer(),
        Row({
            Button(tr("Desmarca les accions"), [&state] { state.env.work.clearProposalSelection(); }),
            PrimaryButton(tr("Revisa les accions seleccionades"), [&state] { state.openReview(nullptr); }),
        }).disabled([&state] { return state.env.isBusy() || state.selected().empty(); }),
    });
}

View proposals(DashboardState& state, const SystemReport& report) {
    Workbench& work = state.env.work;
    const QString noneVisible = report.proposals().empty()
        ? tr("No hem trobat cap proposta amb les dades revisades. Això no garanteix que tot estigui bé: "
             "consulta l’abast de l’informe.")
        : tr("Has ignorat totes les propostes d’aquest informe. No s’ha modificat res.");
    return Group({
        SectionTitle(tr("Què vols millorar?")),
        Text(tr("Marca les accions que vulguis fer i prem Revisa les accions seleccionades. Després "
                "decidiràs els fitxers o ajustos concrets; ara no s’executa cap canvi."),
             Font::callout, Palette::secondary),
        When([&state] { return state.visible().empty(); }, InfoNote(noneVisible, "info.circle")),
        LazyList(24, [&state] { return firstOf(state.visible(), state.proposalLimit); },
                 [&state](const SharedProposal& proposal) { return proposalCard(state, proposal); }),
        selectionBar(state),
        When([&state] { return state.visible().size() > state.proposalLimit; },
             Button(tr("Mostra més propostes"),
                    [&state] { state.proposalLimit = state.proposalLimit + DashboardState::proposalPage; })),
        When([&work] { return !work.ignoredProposalIDs().isEmpty(); },
             Button(tr("Torna a mostrar les propostes ignorades"), [&work] { work.restoreProposals(); })),
    });
}

View favorableChecks(const QStringList& texts) {
    return When(!texts.isEmpty(), DisclosureGroup(tr("Comprovacions favorables"), Column(10, {
        ForEach(texts, [](const QString& text) {
            return Row(7, Align::baseline, {Symbol("checkmark.circle").color(Palette::green), Text(text)});
        }),
    }).font(Font::callout).padding(QMargins(0, 10, 0, 0))));
}

View scopeCard(DashboardState& state, const SystemReport& report) {
    const bool onlyApplications = std::ranges::all_of(report.snapshots, [](const SharedSnapshot& snapshot) {
        return snapshot->kind == AnalysisKind::applications;
    });
    return Card(22, Column(12, {
        Text(tr("Què hem pogut revisar?"), Font::headline),
        Text(tr("L’informe cobreix les àrees accessibles, amb exclusions de protecció. No és una revisió "
                "completa de tot el disc."), Font::callout, Palette::secondary),
        When(onlyApplications, InfoNote(tr("Els teus fitxers personals no s’han analitzat."), "info.circle")),
        DisclosureGroup(tr("Mostra l’abast i les limitacions"), Column(12, {
            ForEach(report.areas, [](const AnalysisArea& area) {
                return Column(3, {
                    Label(Display::oneLine(area.title), area.completed ? "checkmark.circle" : "info.circle"),
                    Text(area.detail).color(Palette::secondary),
                });
            }),
        }).font(Font::callout).padding(QMargins(0, 10, 0, 0))),
        QuietButton(tr("Afegeix una altra unitat a l’anàlisi…"), [&state] {
            if (state.authorizeDisk(false))
                state.env.work.analyze();
        }).disabled(busy(state)),
    }));
}

View details(DashboardState& state, const SystemReport& report) {
    return DisclosureGroup(tr("Detalls, gràfics i exportació"), Column(18, {
        DiskMap(state.env, report),
        VolumeCard(state.env, report),
        QuietButton(tr("Exporta l’informe…"), [&state] { state.export_(state.env.work.report()); }),
        Toggle(tr("Inclou les rutes de les carpetes a l’informe exportat"), state.includePaths)
            .font(Font::caption),
        WhenPresent([&state] { return state.exportError.value(); },
                    [](const QString& error) { return Text(error).color(Palette::secondary); }),
    }).padding(QMargins(0, 14, 0, 0)));
}

} // namespace

View reportView(DashboardState& state, const SystemReport& report) {
    return Group({
        Row({
            Label(tr("Anàlisi acabada · cap canvi fet"), "checkmark.circle").font(Font::headline),
            Spacer(),
            QuietButton(tr("Torna a analitzar"), [&state] { state.startAnalysis(); }).disabled(busy(state)),
        }),
        Text(Display::date(report.date), Font::caption, Palette::secondary),
        Text(tr("Després de fer canvis, torna a analitzar per actualitzar les propostes."),
             Font::caption, Palette::secondary),
        proposals(state, report),
        favorableChecks(report.favorable()),
        scopeCard(state, report),
        details(state, report),
    });
}

} // namespace nelm
