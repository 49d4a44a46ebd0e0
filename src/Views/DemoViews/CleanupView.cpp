/*
 * Runs the simulated cleanup as a set of pages chosen by the session's phase. Buttons call the
 * session to start, cancel, review or complete, and the page is chosen again from the phase that
 * results. Scan progress and stage are also read from the session, so nothing here keeps a copy of
 * the state. The step bar maps the same phase onto four steps, which keeps bar and page in
 * agreement.
 */
#include "Views/DemoViews/CleanupView.h"

#include "DesignSystem/NelmMark.h"
#include "Views/DemoViews/CleanupResults.h"
#include "Views/DemoViews/CleanupReview.h"
#include "Views/DemoViews/DemoComponents.h"

namespace nelm {
namespace {

// Gives a zero-based index into the names in stepBar(). Scanning, cancelled and any other phase
// not listed count as the first step, as the analysis is not finished.
int currentStep(ScanPhase phase) {
    switch (phase) {
    case ScanPhase::results: return 1;
    case ScanPhase::review: return 2;
    case ScanPhase::completed: return 3;
    default: return 0;
    }
}

// Steps up to the current one are in the accent colour, and the current one is also semibold. With
// `current` at 1, the steps numbered 1 and 2 are accented, 2 is bold, and 3 and 4 stay grey. The
// connecting line is added before every step but the first, so four steps have three lines.
View stepBar(int current) {
    const QStringList names{tr("Analitza"), tr("Entén"), tr("Revisa"), tr("Confirma")};
    Views steps;
    for (int step = 0; step < names.size(); ++step) {
        const bool future = current < step;
        if (step > 0)
            steps.push_back(Rectangle(Palette::secondary.opacity(0.15)).height(1).padding(16, 0));
        steps.push_back(Row(8, {
            Text(QString::number(step + 1), Font(11).semibold())
                .frame(25, 25).background(future ? Palette::card : Palette::wash, fullyRounded),
            Text(names[step], step == current ? Font(12).semibold() : Font(12)),
        }).color(future ? Palette::secondary : Palette::accent).fixedSize());
    }
    return Row(0, steps).accessibilityCombined();
}

// Serves both a first visit and a cancelled scan, which differ in the heading alone. The date of
// the last simulation appears when the session has one.
View intro(const Environment& env, bool cancelled) {
    return Card(32, Column(24, {
        Row(24, Align::top, {
            NelmMark(true).frame(86, 86),
            Column(10, {
                Text(cancelled ? tr("Anàlisi cancel·lada. Tot al seu lloc.")
                               : tr("Comencem per entendre què hi ha."), Font(23).semibold()),
                Text(tr("Una demostració de com nelm distingirà els temporals prescindibles dels elements "
                        "que necessiten la teva atenció."), Font(13), Palette::secondary),
                WhenPresent([=] { return env.session.lastScan(); }, [](Date end) {
                    return Text(tr("Última simulació: %1").arg(Display::date(end)), Font(11),
                                Palette::secondary);
                }),
            }),
        }),
        ForEach(env.session.scanStages(), [](const QString& stage) {
            return Row({
                Symbol("checkmark.circle").color(Palette::accent),
                Text(stage),
                Spacer(),
                Text(tr("Simulat")).color(Palette::secondary),
            });
        }),
        Divider(),
        Row({
            PrimaryButton(tr("Inicia l’anàlisi simulada"), [=] { startScan(env); }),
            Spacer(),
            Label(tr("Sense permisos ni accés al disc"), "lock.shield")
                .font(Font(11)).color(Palette::secondary),
        }),
    }));
}

// Expects a zero-based `current`. With four stages and `current` at 2, the first two rows are
// completed, the third is in progress and the last is pending.
View stageRows(const QStringList& stages, int current) {
    Views rows;
    for (int stage = 0; stage < stages.size(); ++stage) {
        // Capturing by reference is fine here, because the lambda is called within the same pass
        // of the loop and doesn't outlive it.
        const auto row = [&](const QString& symbol, Color color, const QString& status) {
            return Row({
                Symbol(symbol).color(color),
                Text(stages[stage]),
                Spacer(),
                Text(status, Font(11), Palette::secondary),
            });
        };
        rows.push_back(stage < current    ? row("checkmark.circle.fill", Palette::accent, tr("Completat"))
                       : stage == current ? row("circle.inset.filled", Palette::accent, tr("En curs"))
                                          : row("circle", Palette::secondary, tr("Pendent")));
    }
    return Column(17, rows);
}

// The percentage is cut and not rounded: a progress of 0.996 shows 99, so 100 doesn't appear
// before the scan has reached its end. The stage name is looked up directly by index, so
// stageIndex() must stay within scanStages(). The rows below depend on the stage alone and not on
// every change of progress. The bar's second closure turns its motion off when the system asks for
// reduced motion.
View scanning(const Environment& env) {
    return Card(32, Column(26, {
        Row({
            Column(8, {
                Text(tr("Observant les dades de mostra…"), Font(23).semibold()),
                Text([=] { return env.session.scanStages()[env.session.stageIndex()]; })
                    .color(Palette::secondary),
            }),
            Spacer(),
            Text([=] { return tr("%1 %").arg(static_cast<int>(env.session.progress() * 100)); },
                 Font(30).light().monospacedDigits()).fixedSize(),
        }),
        ProgressBar([=] { return env.session.progress(); }, [=] { return !env.system.reducedMotion(); })
            .accessibilityLabel(tr("Progrés de l’anàlisi simulada")),
        With([=] { return env.session.stageIndex(); },
             [=](int current) { return stageRows(env.session.scanStages(), current); }),
        Row({
            QuietButton(tr("Cancel·la l’anàlisi"), [=] { env.session.cancel(); }),
            Spacer(),
            Text(tr("Només dades fictícies"), Font(11), Palette::secondary),
        }),
    }));
}

// Count and size come from the session's completed figures, not from the current selection.
// Repeating starts a new scan with the preferences of that moment, while the history button
// changes the section and leaves the session alone.
View completed(const Environment& env) {
    const auto summary = [=] {
        return tr("Has revisat %1 fitxers de mostra, amb un total estimat de %2. L’espai del disc no ha "
                  "canviat.")
            .arg(env.session.completedCount()).arg(Display::bytes(env.session.completedBytes()));
    };
    return Card(38, Column(22, Align::center, {
        Symbol("checkmark.seal").font(Font(48).light()).color(Palette::accent),
        Text(tr("Demostració completada."), Font(28).semibold()),
        Text(tr("No s’ha modificat cap fitxer."), Font(16), Palette::accent),
        Text(summary, Font(13), Palette::secondary).textAlignment(Align::center),
        Row({
            PrimaryButton(tr("Consulta l’historial"), [=] { env.navigation.setSelection(Section::history); }),
            QuietButton(tr("Repeteix la demostració"), [=] { startScan(env); }),
        }),
    }).fillWidth(Align::center).padding(0, 25));
}

// Phases without a page of their own fall back to the introduction, which is told whether a scan
// was cancelled. This fallback goes with step 0 in currentStep(), so a new phase needs a look at
// both.
View region(const Environment& env, ScanPhase phase) {
    switch (phase) {
    case ScanPhase::scanning: return scanning(env);
    case ScanPhase::results: return CleanupResults(env);
    case ScanPhase::review: return CleanupReview(env.session);
    case ScanPhase::completed: return completed(env);
    default: return intro(env, phase == ScanPhase::cancelled);
    }
}

} // namespace

// The closures copy `env`, since they are used after this function has returned. Bar and region
// get the same `phase` argument, so they can't show different moments.
View CleanupView(const Environment& env) {
    // A page for each phase, so that each starts at its top.
    return With([=] { return env.session.phase(); }, [=](ScanPhase phase) {
        return Page(env.preferences, {
            PageHeader(tr("MENYS SOROLL, MÉS ESPAI"), tr("Una neteja amb criteri."),
                       tr("Analitza. Entén. Revisa. Confirma. Tu decideixes a cada pas.")),
            stepBar(currentStep(phase)),
            region(env, phase),
        });
    });
}

} // namespace nelm
