/*
 * Presents the selected candidates once more and asks for a final confirmation. List, size and
 * count are read from the session, which also handles both ways out: back to the results, or
 * completion of the simulation. The main button merely opens the alert; completion is called from
 * the alert's own confirm action.
 */
#include "Views/DemoViews/CleanupReview.h"

#include "Views/DemoViews/DemoComponents.h"

namespace nelm {
namespace {

// The divider sits outside the padded column, so each candidate, the last included, is closed by a
// line before the totals.
View plannedCandidate(const Candidate& candidate) {
    return Group({
        Column(8, {
            Row({
                Text(candidate.name, Font::body.medium()),
                Spacer(),
                Text(Display::bytes(candidate.bytes)),
                RiskBadge(candidate.risk),
            }),
            Text(contents(candidate), Font(11), Palette::secondary),
            Text(candidate.reason, Font(12), Palette::secondary),
            Text(tr("Acció prevista: Paperera (simulada)"), Font(11), Palette::accent),
        }).padding(0, 8),
        Divider(),
    });
}

class Review {
public:
    explicit Review(DemoSession& session) : session_(session) {}

    View body() {
        // One closure serves both the estimated-space line and the alert, so the two figures can't
        // differ in source or format.
        const auto size = [this] { return Display::bytes(session_.selectedBytes()); };
        return Column(20, {
            Card(22, Column(18, {
                SectionTitle(tr("Abans de confirmar")),
                ForEach([this] { return session_.selected(); }, plannedCandidate),
                DetailLine(tr("Espai estimat"), size),
                DetailLine(tr("Espai real recuperat"), tr("0 B")),
            })),
            InfoNote(tr("Aquesta confirmació només completa el flux visual. Cap fitxer s’enviarà a la "
                        "Paperera i no es modificarà el Mac."), "info.circle"),
            Row({
                QuietButton(tr("Torna a la selecció"), [this] { session_.backToResults(); }),
                Spacer(),
                PrimaryButton(tr("Continua amb la simulació"), [this] { confirmation_ = true; }),
            }),
            Alert(confirmation_, {
                .title = tr("Confirma la simulació"),
                .message = [=, this] {
                    // Each arg() fills the lowest marker left, so the count must come before the
                    // size.
                    return tr("Es representarà l’enviament a la Paperera de %1 fitxers de mostra (%2). No es "
                              "modificarà cap fitxer.").arg(session_.selectedCount()).arg(size());
                },
                .confirmTitle = tr("Confirma la simulació"),
                .confirm = [this] { session_.completeSimulation(); },
            }),
        });
    }

private:
    DemoSession& session_;
    // Set by the main button to ask for the alert; the session is untouched until that is
    // confirmed.
    QProperty<bool> confirmation_{false};
};

} // namespace

View CleanupReview(DemoSession& session) {
    return Stateful<Review>(std::ref(session));
}

} // namespace nelm
