/*
 * Shows what the simulated scan found, in a low-risk group and a group that needs review, with a
 * footer that leads to the review. The ticks belong to the session: checkboxes read and toggle
 * them there, and the footer takes its totals from the same place. The screen itself keeps just
 * the candidate whose detail sheet is open.
 */
#include "Views/DemoViews/CleanupResults.h"

#include "Views/DemoViews/DemoComponents.h"

namespace nelm {
namespace {

// The planned action follows selectable(), so a candidate that can't be ticked is described as
// excluded. The candidate is a sample record, and its path is shown as text without being opened.
View CandidateDetail(const Candidate& candidate, const Action& dismiss) {
    return Column(22, {
        ModalHeader(candidate.name, tr("Candidat fictici · cap accés al fitxer")),
        RiskBadge(candidate.risk),
        Text(candidate.reason, Font(14)),
        Column(defaultSpacing, {
            DetailLine(tr("Ubicació de mostra"), candidate.path),
            DetailLine(tr("Categoria"), candidate.category),
            DetailLine(tr("Mida estimada"), Display::bytes(candidate.bytes)),
            DetailLine(tr("Acció prevista"),
                       candidate.selectable() ? tr("Paperera (simulada)") : tr("Cap acció · exclòs")),
        }),
        ClosingRow(tr("Tanca"), dismiss),
    }).padding(30);
}

// The closures hold their own copy of `env` and ask the session each time, so size, count and
// button follow the ticks. With nothing selected, the button is disabled and the review can't be
// opened from here.
View selectionFooter(const Environment& env) {
    return Row({
        Column(4, {
            Text([=] { return tr("%1 seleccionats").arg(Display::bytes(env.session.selectedBytes())); },
                 Font(19).semibold()),
            Text([=] { return tr("%1 fitxers de demostració").arg(env.session.selectedCount()); },
                 Font(11), Palette::secondary),
        }),
        Spacer(),
        AvailableWhen([=] { return !env.session.selected().empty(); },
                      PrimaryButton(tr("Revisa la selecció"), [=] { env.session.review(); })),
    }).padding(20).background(Palette::wash, 4);
}

// Ticks made here survive the step to the review and back, because they are kept in the session
// and not in this object.
class Results {
public:
    explicit Results(const Environment& env) : env_(env) {}

    // When there are no candidates at all, both groups leave out their cards and the note explains
    // why the page is bare.
    View body() {
        return Column(20, {
            Row({
                Column(6, {
                    Text(tr("Una mica d’ordre, amb tota la informació."), Font(19).semibold()),
                    Text(tr("Els elements personals comencen desmarcats."), Font(12), Palette::secondary),
                }),
                Spacer(),
                QuietButton(tr("Torna a analitzar"), [this] { startScan(env_); }),
            }),
            When([this] { return env_.session.candidates().empty(); },
                 InfoNote(tr("No hi ha candidats per a les categories activades. Pots canviar-les a "
                             "Configuració."), "info.circle")),
            candidateGroup(tr("Candidats de baix risc"),
                           tr("Regles verificades només en l’escenari de mostra"),
                           [this] { return env_.session.lowRisk(); }),
            candidateGroup(tr("La teva revisió importa"), tr("Dades personals o efectes que cal valorar"),
                           [this] { return env_.session.reviewRequired(); }),
            selectionFooter(env_),
            InfoNote(tr("Els components crítics, les dades de Time Machine, iCloud i els recursos compartits "
                        "queden fora d’aquesta demostració."), "lock.shield"),
            RecordSheet(detail_, &Candidate::name, 540, CandidateDetail),
        });
    }

private:
    // Takes the candidates as a value to be asked for, so the card is built from the current list.
    // An empty group shows neither card nor title, which avoids a heading with nothing under it.
    View candidateGroup(const QString& title, const QString& subtitle, Value<std::vector<Candidate>> values) {
        return With(std::move(values), [=, this](const std::vector<Candidate>& candidates) {
            return When(!candidates.empty(), Card(22, Column(16, {
                SectionTitle(title),
                Text(subtitle, Font(11), Palette::secondary),
                DividedRows(candidates, [this](const Candidate& candidate) { return row(candidate); }),
            })));
        });
    }

    // The checkbox has no state of its own. Its getter looks the ID up in the session, and its
    // setter ignores the new bool because toggle() works from the candidate alone. Pressing the
    // text opens the details and leaves the tick as it was.
    View row(const Candidate& candidate) {
        // Shared by the text and the info button. It copies the candidate, because the reference
        // belongs to the list being built and the press comes later.
        const auto open = [=, this] { detail_ = candidate; };
        return Row(12, {
            Checkbox(candidate.name, {[=, this] { return env_.session.selectedIDs().contains(candidate.id); },
                                      [=, this](bool) { env_.session.toggle(candidate); }}),
            PlainButton(Column(5, {
                Text(candidate.name, Font(13).medium()),
                Text(contents(candidate), Font(11), Palette::secondary),
            }).fillWidth(), open),
            RiskBadge(candidate.risk),
            Text(Display::bytes(candidate.bytes), Font(13).medium().monospacedDigits())
                .width(65, Align::trailing),
            PlainButton(Symbol("info.circle").color(Palette::secondary), open)
                .accessibilityLabel(tr("Detalls de %1").arg(candidate.name)),
        }).padding(0, 6);
    }

    Environment env_;
    // Empty while no detail is open; otherwise a copy of the candidate shown.
    QProperty<std::optional<Candidate>> detail_;
};

} // namespace

// The state starts empty with each new Results, while the ticks come from the session.
View CleanupResults(const Environment& env) {
    return Stateful<Results>(env);
}

} // namespace nelm
