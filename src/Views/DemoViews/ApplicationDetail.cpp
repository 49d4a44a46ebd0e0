/*
 * Walks one sample application through choosing components, reviewing them and confirming a
 * simulated uninstall. The flow hangs on the current step and the set of ticked IDs: views read
 * them through closures and the buttons write them. The review list, the selected total and what
 * is finally recorded come from the same filter, so they agree. The last step goes through an
 * alert, whose handler records the simulation in the session and then shows the completed state.
 */
#include "Views/DemoViews/ApplicationDetail.h"

#include "Views/DemoViews/DemoComponents.h"

namespace nelm {
namespace {

// The closures built by body() capture `this`, so the object has to stay alive and in place for as
// long as its views do.
class Uninstall {
public:
    Uninstall(DemoSession& session, DemoApplication application, Action dismiss)
        : session_(session), application_(std::move(application)), dismiss_(std::move(dismiss)) {}

    View body() {
        return Column(20, {
            ModalHeader(application_.name, [this] { return subtitle(); }),
            When(at(Step::completed),
                 InfoNote(tr("Cap aplicació desinstal·lada. Cap fitxer modificat. S’ha afegit un registre de "
                             "demostració a l’historial."), "checkmark.seal"),
                 components()),
            buttons(),
            Alert(confirming_, {
                .title = tr("Simula la desinstal·lació"),
                .message = tr("Aquesta acció completa la demostració. L’aplicació i totes les seves dades es "
                              "conservaran."),
                .confirmTitle = tr("Confirma la simulació"),
                .confirm = [this] {
                    // chosen() is worked out at the moment of confirming, so the record holds what
                    // was on the review list.
                    session_.recordApplicationSimulation(application_, chosen());
                    step_ = Step::completed;
                },
            }),
        }).padding(28);
    }

private:
    enum class Step { choosing, reviewing, completed };

    // Gives a closure and not a plain bool, so that the condition follows step_ after body() has
    // returned.
    Value<bool> at(Step step) const {
        return [this, step] { return step_ == step; };
    }

    // Filters a copy, which keeps the application's own order and leaves application_ whole for
    // going back. A part must be both selectable and ticked: with a, b and c listed, a and c
    // ticked and c not selectable, the result is a alone.
    std::vector<Candidate> chosen() const {
        std::vector<Candidate> parts = application_.components;
        std::erase_if(parts, [this](const Candidate& part) {
            return !part.selectable() || !selectedIDs_.value().contains(part.id);
        });
        return parts;
    }

    QString subtitle() const {
        return step_ == Step::completed   ? tr("Simulació completada")
               : step_ == Step::reviewing ? tr("Revisa els elements seleccionats")
                                          : tr("Analitza els components de mostra");
    }

    View components() {
        // A list for each step, so that each starts at its top.
        const auto list = [this](bool reviewing) {
            // The list is taken when the step is entered. That is enough for the review, because
            // component() shows plain names there and the ticks can't change until the user goes
            // back.
            return ScrollView(350, Column(15, {
                ForEach(reviewing ? chosen() : application_.components,
                        [this](const Candidate& part) { return component(part); }),
            }));
        };
        return Group({
            Row({
                Label(application_.developer, application_.symbol),
                Spacer(),
                Text(Display::bytes(footprint(application_)), Font(13).semibold()),
            }),
            With(at(Step::reviewing), list),
            note(),
            Text([this] { return tr("Total seleccionat: %1").arg(Display::bytes(totalBytes(chosen()))); },
                 Font(13).medium()),
        });
    }

    View component(const Candidate& part) {
        // A protected application overrides the risk of each part, so even a low-risk part gets
        // the protected badge and a disabled toggle.
        const Risk risk = application_.protected_ ? Risk::protected_ : part.risk;
        // The ID is captured by value because `part` is a reference that may be gone when the
        // toggle is read or pressed.
        const Binding<bool> ticked([this, id = part.id] { return selectedIDs_.value().contains(id); },
                                   [this, id = part.id](bool on) { setTicked(id, on); });
        return Column(7, {
            Row({
                When(at(Step::reviewing),
                     Text(part.name, Font(12).medium()),
                     Toggle(part.name, ticked).disabled(risk == Risk::protected_)),
                Spacer(),
                Text(Display::bytes(part.bytes)),
                RiskBadge(risk),
            }).font(Font(12)),
            Text(part.reason, Font(11), Palette::secondary),
            Divider(),
        });
    }

    // Protection can't change while the sheet is open, so it is tested once; the other note
    // follows step_ through its closure.
    View note() const {
        if (application_.protected_)
            return InfoNote(tr("Aquesta aplicació representa un component del sistema. No es pot seleccionar "
                               "ni desinstal·lar."), "lock.shield");
        return InfoNote([this] {
            return step_ == Step::reviewing
                ? tr("Acció prevista: Paperera simulada. Les dades personals i els recursos compartits estan "
                     "exclosos. Cap operació real.")
                : tr("Selecciona explícitament què vols revisar. Cap component es considera prescindible pel "
                     "sol fet d’estar relacionat amb l’aplicació.");
        }, "info.circle");
    }

    // A protected application never gets the advance button, and others lose it once completed.
    // Going back changes the step and nothing else, so the ticks are kept.
    View buttons() {
        const auto closeTitle = [this] { return step_ == Step::completed ? tr("Tanca") : tr("Cancel·la"); };
        const auto advanceTitle = [this] {
            return step_ == Step::reviewing ? tr("Confirma la simulació") : tr("Revisa la selecció");
        };
        return Row({
            QuietButton(closeTitle, dismiss_),
            When(at(Step::reviewing), QuietButton(tr("Enrere"), [this] { step_ = Step::choosing; })),
            Spacer(),
            When([this] { return !application_.protected_ && step_ != Step::completed; },
                 AvailableWhen([this] { return !chosen().empty(); },
                               PrimaryButton(advanceTitle, [this] { advance(); }))),
        });
    }

    // Assigns a new set, so the property registers the change. Ticking an ID that is already in,
    // or clearing one that is not, leaves the same set.
    void setTicked(const QString& id, bool ticked) {
        const QSet<QString> changed{id};
        selectedIDs_ = ticked ? selectedIDs_.value() + changed : selectedIDs_.value() - changed;
    }

    // The first press moves to the review and the second opens the alert. The step stays at
    // reviewing until the alert is confirmed, so declining it loses nothing. Must not be called
    // once completed, since that would lead back to the review.
    void advance() {
        if (step_ == Step::reviewing)
            confirming_ = true;
        else
            step_ = Step::reviewing;
    }

    // Held by reference, so the session must outlive the sheet; the application is a copy and
    // doesn't change under the user.
    DemoSession& session_;
    DemoApplication application_;
    Action dismiss_;
    QProperty<QSet<QString>> selectedIDs_;
    QProperty<Step> step_{Step::choosing};
    QProperty<bool> confirming_{false};
};

} // namespace

// std::ref keeps the session shared, so that the simulation is recorded in the caller's session
// and not in a copy.
View ApplicationDetail(DemoSession& session, const DemoApplication& application, const Action& dismiss) {
    return Stateful<Uninstall>(std::ref(session), application, dismiss);
}

} // namespace nelm
