/*
 * Presents the session's plan in a sheet and, after two separate consents, has the session carry
 * it out. The user first ticks the acceptance, which enables the send button, then confirms in an
 * alert; only the alert calls confirm(). Closing, cancelling and confirming all end in the one
 * dismiss action, which drops the session's review and lowers the flag of the sheet.
 */
#include "Views/LiveViews/LiveReview.h"

#include "DesignSystem/DesignSystem.h"

namespace nelm {
namespace {

using SharedPlan = std::shared_ptr<const TrashPlan>;

// Holds the consent for a single plan. It shares ownership of the plan, so the list on screen
// stays whole even if the session lets go of it.
class LiveReview {
public:
    LiveReview(LiveSession& live, SharedPlan plan, Action dismiss)
        : live_(live), plan_(std::move(plan)), dismiss_(std::move(dismiss)) {}

    // Sending needs the tick and a plan that is still the session's own; if the session moves on,
    // the button closes even with the tick set.
    View body() {
        return Column(20, {
            Text(tr("Revisa l’operació real"), Font(25).medium()),
            Text(tr("%1 elements · %2 lògics").arg(plan_->items.size()).arg(Display::bytes(plan_->bytes())),
                 Font(14)),
            ScrollView(260, ListBox(items()).accessibilityLabel(tr("Revisa l’operació real"))),
            InfoNote(tr("Aquests elements s’enviaran realment a la Paperera. Les apps seleccionades deixaran "
                        "d’estar instal·lades en aquesta ubicació. L’espai no s’allibera fins que buides la "
                        "Paperera. Si un element ha canviat o una app està oberta, l’operació s’atura."),
                     "exclamationmark.triangle"),
            Toggle(tr("He revisat tots els elements i vull enviar-los a la Paperera"), accepted_)
                .font(Font(12)),
            Row({
                QuietButton(tr("Cancel·la"), dismiss_),
                Spacer(),
                PrimaryButton(tr("Envia a la Paperera…"), [this] { confirming_ = true; })
                    .disabled([this] { return !accepted_ || !isCurrent(); }),
            }),
            confirmation(),
        }).padding(28);
    }

private:
    // The null test comes first, as the session may have dropped its review while this one is
    // still on screen.
    bool isCurrent() const { return live_.review() && live_.review()->id == plan_->id; }

    // The plan is const, so the rows are built once, without bindings.
    View items() const {
        Views rows;
        for (const RealItem& item : plan_->items) {
            rows.push_back(ListItem(Column(4, {
                Text(Display::oneLine(item.url)).selectable(),
                Text(Display::bytes(item.bytes)).color(Palette::secondary),
            })));
            rows.push_back(Divider());
        }
        return Column(12, rows).font(Font(12));
    }

    View confirmation() {
        return Alert(confirming_, {
            .title = tr("Confirma l’enviament real a la Paperera"),
            .message = tr("Només s’actuarà sobre la llista revisada. No es buidarà la Paperera. Tanca les "
                          "aplicacions afectades abans de continuar."),
            .confirmTitle = tr("Envia els elements confirmats"),
            .confirm = [this] {
                // Confirming comes before dismissing, because dismiss_ makes the session drop the
                // review that this id refers to.
                live_.confirm(plan_->id);
                dismiss_();
            },
            .destructive = true,
        });
    }

    LiveSession& live_;
    SharedPlan plan_;
    Action dismiss_;
    // Starts unticked for each new review.
    QProperty<bool> accepted_{false};
    QProperty<bool> confirming_{false};
};

// Stands in for the review when the session has no plan while the sheet is open, so that the sheet
// can still be closed.
View unavailable(const Action& dismiss) {
    return Column(20, Align::center, {
        Text(tr("La revisió ja no està disponible.")),
        Button(tr("Tanca"), dismiss),
    }).fillWidth(Align::center).padding(30);
}

} // namespace

View LiveReviewSheet(LiveSession& live, QProperty<bool>& isPresented) {
    // Captured by copy wherever it is used below; the session and the flag it refers to must
    // outlive the sheet.
    const Action dismiss = [&live, &isPresented] {
        live.dismissReview();
        isPresented = false;
    };
    // Another plan gets another review, so an acceptance never carries over to a list that wasn't read.
    const auto review = [&live, dismiss](const SharedPlan& plan) {
        // std::ref passes the session on as a reference, which LiveReview keeps as a member.
        return plan ? Stateful<LiveReview>(std::ref(live), plan, dismiss) : unavailable(dismiss);
    };
    // The binding's setter ignores its value and runs dismiss, so a sheet closed from outside the
    // review's own buttons also gives up the plan.
    return Sheet(tr("Revisa l’operació real"), {isPresented, [dismiss](bool) { dismiss(); }}, 650,
                 With([&live] { return live.review(); }, review));
}

} // namespace nelm
