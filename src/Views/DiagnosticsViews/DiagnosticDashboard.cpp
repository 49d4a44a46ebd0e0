#include "Views/DiagnosticsViews/DiagnosticDashboard.h"

#include "DesignSystem/DesignSystem.h"
#include "Views/DiagnosticsViews/ProposalSheets.h"
#include "Views/DiagnosticsViews/ReportView.h"

namespace nelm {
namespace {

View progressCard(Workbench& work) {
    const auto stage = [&work] { return Display::oneLine(work.stage()); };
    return Card(22, Column(18, {
        Text(tr("Estem revisant el teu Mac"), Font::title2),
        Column(8, {
            Text(stage).lineLimit(1, Qt::ElideMiddle),
            ProgressBar([&work] { return work.progress(); }).accessibilityLabel(stage),
        }),
        Text(tr("Pots cancel·lar en qualsevol moment. Els teus fitxers es conserven."),
             Font::callout, Palette::secondary),
        QuietButton(tr("Cancel·la l’anàlisi"), [&work] { work.cancel(); }),
    }));
}

View startCard(DashboardState& state) {
    return Group({
        Card(22, Column(22, {
            Symbol("magnifyingglass", 32, Palette::accent),
            Text(tr("Comença amb una anàlisi"), Font(25).medium()),
            Text(tr("Analitzarem el disc d’inici, les aplicacions, el rendiment i les proteccions. Després "
                    "podràs seleccionar les accions que vulguis revisar.")).color(Palette::secondary),
            PrimaryButton(tr("Analitza el Mac"), [&state] { state.startAnalysis(); })
                .disabled([&state] { return state.env.isBusy(); }),
            Text(tr("1. Analitzem  ·  2. T’expliquem les propostes  ·  3. Tu tries"),
                 Font(12), Palette::secondary),
        })),
        Text(tr("Les seccions de l’esquerra continuen disponibles per separat. L’anàlisi global revisa les "
                "dades accessibles de les unitats autoritzades i explica què ha quedat fora."),
             Font::callout, Palette::secondary),
    });
}

View accessSheet(DashboardState& state) {
    const QString title = tr("Autoritza el disc d’inici");
    return Sheet(title, state.showAccess, 560, Column(20, {
        Text(title, Font::title2),
        Text(tr("Per analitzar el Mac, nelm necessita accés al disc d’inici. No has de triar Documents ni "
                "cap altra carpeta: el selector s’obrirà a l’arrel del disc.")),
        Text(tr("Prem Autoritza aquest disc sense entrar en cap carpeta. El permís dura mentre nelm està "
                "oberta. No es modifica res; es llegeixen metadades i el contingut de possibles duplicats, "
                "amb un màxim de 8 GB per anàlisi."), Font::callout, Palette::secondary),
        PrimaryButton(tr("Autoritza el disc i analitza…"), [&state] {
            if (!state.authorizeDisk(true))
                return;
            state.showAccess = false;
            state.env.work.analyze();
        }),
        Text(tr("macOS pot impedir l’accés a algunes zones. Els fitxers de sistema, Library, núvol i còpies "
                "de seguretat continuen exclosos. Els discs externs es poden afegir per separat."),
             Font::caption, Palette::secondary),
        Button(tr("Cancel·la"), [&state] { state.showAccess = false; }),
        MessageNote(state.diskAccessError),
        MessageNote([&state] { return state.env.work.message(); }),
    }).padding(30));
}

class Dashboard {
public:
    explicit Dashboard(const Environment& env) : state_(env) {}

    View body() {
        Workbench& work = state_.env.work;
        const auto title = [&work] {
            return work.report() ? tr("Tu decideixes el següent pas.") : tr("Com està el teu Mac?");
        };
        return Column(24, {
            PageHeader(tr("01 / ANALITZA · REVISA · DECIDEIX"), title,
                       tr("nelm analitza, t’explica què pots millorar i et deixa decidir. No es modifica res "
                          "durant l’anàlisi.")),
            When([&work] { return work.scanning(); },
                 progressCard(work),
                 With([&work] { return work.report(); }, [this](const SharedReport& report) {
                     return report ? reportView(state_, *report) : startCard(state_);
                 })),
            MessageNote(state_.diskAccessError),
            MessageNote([&work] { return work.scanning() ? std::nullopt : work.message(); }),
            accessSheet(state_),
            ProposalReviewSheet(state_),
        });
    }

private:
    DashboardState state_;
};

} // namespace

View DiagnosticDashboard(const Environment& env) {
    return Stateful<Dashboard>(env);
}

} // namespace nelm
