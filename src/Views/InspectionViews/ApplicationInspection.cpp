/*
 * Builds the sheet for one application out of two independent background jobs. The signature check
 * starts as soon as the sheet's object is constructed, while the search for associated data waits
 * for a button and for a folder that the user picks. Each job works on copies of the values it
 * needs, and its outcome comes back through a method that writes the properties the body reads. A
 * failed job shows up as an exception when its outcome is read, and ends as a text on the sheet.
 */
#include "Views/InspectionViews/ApplicationInspection.h"

#include "DesignSystem/DesignSystem.h"
#include "Platform/BackgroundTask.h"
#include "Services/AdvancedAnalysis/AppAttribution.h"
#include "Services/AdvancedAnalysis/RelatedInspector.h"
#include "Views/InspectionViews/ItemControls.h"

namespace nelm {
namespace {

// A component without a byte count gets the partial-size text, so an unknown size is not mistaken
// for zero bytes.
View componentRow(const RelatedComponent& component) {
    return Group({
        Column(5, {
            Row({
                Text(component.category, Font::body.medium()),
                Spacer(),
                Text(component.bytes ? Display::bytes(*component.bytes) : tr("Mida parcial")),
            }),
            Text(Display::oneLine(component.url), Font::caption).selectable(),
            Text(component.note, Font::caption, Palette::secondary),
            RevealButton(tr("Mostra al Finder"), component.url),
        }),
        Divider(),
    }).accessibilityItem(Display::oneLine(component.url));
}

class ApplicationInspection {
public:
    ApplicationInspection(const Environment& env, RealItem item, Action dismiss)
        : env_(env), item_(std::move(item)), dismiss_(std::move(dismiss)) {
        // All members are initialised before the constructor's body runs, so signer_ already holds
        // its "checking" text and signatureCheck_ exists by now. The job takes its own copy of the
        // URL and does not touch this object; only the completion does.
        signatureCheck_.start(
            [url = item_.url](const std::stop_token& stop) { return AppAttribution::signer(url, stop); },
            [this](Outcome<QString> outcome) { showSigner(std::move(outcome)); });
    }

    View body() {
        return Column(18, {
            Row(12, {
                ApplicationIcon(item_.url, 48),
                Text(Display::oneLine(item_.name()), Font::title2).lineLimit(3),
                Spacer(),
                Button(tr("Tanca"), dismiss_),
            }),
            DetailLine(tr("Paquet principal"), Display::bytes(item_.bytes)),
            DetailLine(tr("Identificador"), Display::oneLine(item_.bundleID.value_or(tr("No verificat")))),
            DetailLine(tr("Signatura del desenvolupador"), signer_),
            DetailLine(tr("Freqüència d’ús"), tr("No disponible amb fiabilitat")),
            Text(Display::oneLine(item_.url), Font::caption).selectable(),
            InfoNote(tr("La data de modificació no demostra quan es va instal·lar o utilitzar l’app. La "
                        "desinstal·lació de nelm mou només el paquet principal; els auxiliars poden requerir "
                        "el desinstal·lador oficial."), "info.circle"),
            QuietButton(tr("Analitza dades associades amb permís…"), [this] { inspect(); })
                .disabled([this] { return !item_.bundleID || loading_; }),
            When(loading_, Spinner()),
            MessageNote(message_),
            ScrollView(230, Column(12, {ForEach([this] { return related_.value(); }, componentRow)})),
            InfoNote(tr("Dades personals, contenidors i recursos compartits es conserven. La llista només "
                        "cerca coincidències exactes d’identificador en ubicacions conegudes i pot ser "
                        "incompleta."), "info.circle"),
        }).padding(28);
    }

private:
    // Reading the outcome throws if the check failed, so the placeholder text is replaced on both
    // paths.
    void showSigner(Outcome<QString> outcome) {
        try {
            signer_ = Display::oneLine(outcome.get());
        } catch (const std::exception&) {
            signer_ = tr("Signatura no verificada");
        }
    }

    void inspect() {
        // The button is already disabled without an identifier, but the dereference below relies
        // on this test and not on the button.
        if (!item_.bundleID)
            return;
        const SharedFolder library = askForLibrary(env_,
            tr("Autoritza Library per consultar només metadades de les ubicacions associades a aquesta app. "
               "No es llegiran documents ni s’eliminarà res."));
        // Nothing has been changed yet, so declining the panel leaves the earlier list and message
        // as they were.
        if (!library)
            return;
        // Set only once a folder is in hand, since a declined panel would otherwise leave the
        // spinner on. It also disables the button until show() runs.
        loading_ = true;
        inspection_.start(
            [library, bundleID = *item_.bundleID, home = env_.live.home()](const std::stop_token& stop) {
                // The captured pointer keeps the folder object alive for as long as the job's
                // closure exists. The identifier and the home path are captured before the start,
                // so the job reads nothing from the view.
                return RelatedInspector::inspect(library->url(), bundleID, stop, home);
            },
            [this](Outcome<std::vector<RelatedComponent>> outcome) { show(std::move(outcome)); });
    }

    void show(Outcome<std::vector<RelatedComponent>> outcome) {
        try {
            // If this throws, the assignment does not happen: the previous list stays and only the
            // message changes.
            related_ = outcome.get();
            message_ = std::nullopt;
            // Finding nothing is a success with its own message, distinct from the failure below.
            if (related_.value().empty())
                message_ = tr("No s’han trobat components accessibles amb coincidència exacta.");
        } catch (const std::exception&) {
            message_ = tr("No s’ha pogut consultar aquesta ubicació. Cal autoritzar la carpeta Library de "
                          "l’usuari.");
        }
        // Reached after success and after a caught failure alike; without it the button would stay
        // disabled.
        loading_ = false;
    }

    // A copy of a struct of references, so it still refers to the same shared objects.
    Environment env_;
    RealItem item_;
    Action dismiss_;
    QProperty<std::vector<RelatedComponent>> related_;
    QProperty<bool> loading_{false};
    QProperty<QString> signer_{tr("Comprovant la signatura…")};
    QProperty<std::optional<QString>> message_;
    // Members are destroyed in reverse order of declaration, so both tasks go before the
    // properties that their completions write. Keep them last.
    BackgroundTask signatureCheck_;
    BackgroundTask inspection_;
};

} // namespace

// The content closure captures by value, which copies the Environment behind the reference, so it
// does not depend on the caller's argument. The item property is passed on by reference and has to
// outlive the sheet.
View ApplicationInspectionSheet(const Environment& env, QProperty<SharedItem>& item) {
    const auto name = [](const RealItem& application) { return Display::oneLine(application.name()); };
    return RecordSheet(item, name, 650, [=](const RealItem& application, const Action& dismiss) {
        return Stateful<ApplicationInspection>(env, application, dismiss);
    });
}

} // namespace nelm
