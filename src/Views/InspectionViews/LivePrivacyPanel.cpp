/*
 * Draws the protections, the browser data and the permissions as one column, whose buttons drive
 * two separate background tasks. The protection checks run without choosing a folder, while a
 * browser review needs the consent toggle first and then a profile picked in a panel. Both tasks
 * report back through methods that write the properties shown by the column. Until the panel has
 * checks of its own, it borrows those of the workbench's report.
 */
#include "Views/InspectionViews/LivePrivacyPanel.h"

#include "DesignSystem/DesignSystem.h"
#include "Desktop/Workspace.h"
#include "Platform/BackgroundTask.h"
#include "Services/AdvancedAnalysis/BrowserMetadata.h"
#include "Services/SystemDiagnostics/ProtectionDiagnostics.h"
#include "Views/InspectionViews/ItemControls.h"

namespace nelm {
namespace {

using Checks = std::vector<DiagnosticCheck>;
using Components = std::vector<RelatedComponent>;

// The button's handler holds its own copy of the check, so it does not rely on the reference
// passed in here.
View checkCard(const DiagnosticCheck& check) {
    return Card(22, Column(10, {
        Row({Text(check.title, Font::headline), Spacer(), Text(check.state).color(Palette::accent)}),
        Text(check.detail, Font(12)),
        QuietButton(tr("Obre els ajustos corresponents"), [=] { Workspace::openSettings(check.settings); }),
    })).accessibilityItem(check.title);
}

// Only the last part of the path is shown, to keep the row short; the Finder button still gets the
// whole path. A missing size is stated as not calculated.
View browserRow(const RelatedComponent& entry) {
    return Row(12, {
        Column(3, {
            Text(entry.category),
            Text(Display::oneLine(entry.url.filename()), Font::caption, Palette::secondary),
        }),
        Spacer(),
        Text(entry.bytes ? Display::bytes(*entry.bytes) : tr("No calculada")),
        RevealButton(tr("Finder"), entry.url),
    }).font(Font(12)).accessibilityItem(Display::oneLine(entry.url.filename()));
}

class PrivacyPanel {
public:
    explicit PrivacyPanel(const Environment& env) : env_(env) {}

    View body() {
        return Column(22, {
            PageHeader(tr("06 / PRIVACITAT I PROTECCIÓ"), tr("Accés concret. Control teu."),
                       tr("Consulta les proteccions disponibles i revisa dades del navegador només amb "
                          "consentiment específic.")),
            PrimaryButton(tr("Comprova les proteccions"), [this] { runChecks(); }).disabled(checking_),
            When(checking_, Spinner()),
            MessageNote(checksMessage_),
            ForEach([this] { return shownChecks(); }, checkCard),
            browserData(),
            permissions(),
        });
    }

private:
    // The toggle writes consent_ and the profile button's condition reads it, so the panel cannot
    // be opened from here before consent is given. Withdrawing consent disables the button but
    // leaves a list that is already shown.
    View browserData() {
        return Group({
            SectionTitle(tr("Dades del navegador")),
            InfoNote(tr("Aquesta revisió només consulta noms, ubicacions i mides de bases de dades i "
                        "carpetes conegudes. No llegeix adreces visitades, cookies, contrasenyes ni "
                        "sessions. Les neteges d’aquestes dades es fan als controls del navegador."),
                     "info.circle"),
            Toggle(tr("Autoritzo una revisió de metadades del perfil que seleccioni"), consent_),
            QuietButton(tr("Tria un perfil de navegador…"), [this] { browserProfile(); })
                .disabled([this] { return !consent_; }),
            MessageNote(browserMessage_),
            ForEach([this] { return browserItems_.value(); }, browserRow),
            Text(tr("Per esborrar historial, cookies o sessions, obre el navegador i utilitza el seu apartat "
                    "de privacitat. Això pot tancar sessions; nelm no ho inclou en una neteja general."),
                 Font(12), Palette::secondary),
            Row({
                browserButton("Safari", "com.apple.Safari"),
                browserButton("Chrome", "com.google.Chrome"),
                browserButton("Firefox", "org.mozilla.firefox"),
            }),
        });
    }

    // A browser that cannot be opened is reported in browserMessage_, the same line that the
    // profile review uses, so the later of the two texts replaces the earlier one.
    View browserButton(const QString& name, const QString& bundleID) {
        return QuietButton(name, [this, bundleID] {
            if (!Workspace::openBrowser(bundleID))
                browserMessage_ = tr("Aquest navegador no està instal·lat o no s’ha localitzat.");
        });
    }

    // Forgetting the accesses is blocked while the live session or the workbench is busy, so that
    // a folder is not forgotten in the middle of their work.
    View permissions() {
        return Group({
            SectionTitle(tr("Permisos de nelm")),
            DetailLine(tr("Xarxa i telemetria"), tr("Sense connexions")),
            DetailLine(tr("Accés complet al disc"), tr("No sol·licitat")),
            Button(tr("Oblida els accessos de sessió"), [this] { forgetAccesses(); })
                .disabled([this] { return env_.isBusy(); }),
            Button(tr("Obre Privacitat i seguretat"), [] {
                Workspace::openSettings("x-apple.systempreferences:com.apple.preference.security");
            }),
        });
    }

    // The panel's own checks win as soon as there is at least one. Before that, or after a run
    // that returned none, the report's protections are used, and with no report either the list is
    // empty.
    Checks shownChecks() const {
        const auto report = env_.work.report();
        return checks_.value().empty() && report ? report->protections : checks_.value();
    }

    // The flag goes up before the start, which disables the button and shows the spinner;
    // showChecks() takes it down again.
    void runChecks() {
        checking_ = true;
        checkRun_.start([](const std::stop_token& stop) { return ProtectionDiagnostics::checks(stop); },
                        [this](Outcome<Checks> outcome) { showChecks(std::move(outcome)); });
    }

    void showChecks(Outcome<Checks> outcome) {
        try {
            // A failed run throws here, before the assignment, so the checks from an earlier run
            // remain visible beside the error message.
            checks_ = outcome.get();
            checksMessage_ = std::nullopt;
        } catch (const std::exception&) {
            checksMessage_ = tr("No s’ha pogut completar la lectura.");
        }
        // Placed after the try block so that a failure also frees the button for another attempt.
        checking_ = false;
    }

    void browserProfile() {
        const auto profile = env_.panels.open({
            .message = tr("Selecciona el perfil concret del navegador. Es consultaran només metadades de "
                          "fitxers coneguts; no se’n llegirà el contingut."),
        });
        // Cancelling the panel returns before anything is touched: a review already under way goes
        // on, and its message stays.
        if (!profile)
            return;
        // Shared with the job's closure, so the folder object outlives this method and lasts as
        // long as the job needs it.
        const auto scope = std::make_shared<ScopedFolder>(*profile);
        // Written before the start, so that the result's message replaces this one and not the
        // other way round.
        browserMessage_ = tr("Llegint metadades del perfil autoritzat…");
        // The review of a profile chosen before is dropped: its files must not be listed as this one's.
        profileReview_.start(
            [scope](const std::stop_token& stop) { return BrowserMetadata::inspect(scope->url(), stop); },
            [this](Outcome<Components> outcome) { showProfile(std::move(outcome)); });
    }

    // The same message line carries success, an empty result and failure. The choice between the
    // first two reads the list that has just been stored, so the assignment has to come first.
    void showProfile(Outcome<Components> outcome) {
        try {
            browserItems_ = outcome.get();
            browserMessage_ = browserItems_.value().empty()
                ? tr("No s’han identificat fitxers coneguts en aquest perfil.")
                : tr("Revisió de metadades completada. Cap dada modificada.");
        } catch (const std::exception&) {
            browserMessage_ = tr("No s’ha pogut llegir el perfil. Comprova la ubicació i els permisos.");
        }
    }

    // Clears the session's folder, the workbench's areas and the browser rows, which came from a
    // folder the user had granted. The protection checks and the consent toggle are left as they
    // are.
    void forgetAccesses() {
        env_.live.forgetFolder();
        env_.work.forgetAreas();
        browserItems_ = Components();
    }

    Environment env_;
    QProperty<Checks> checks_;
    QProperty<bool> checking_{false};
    QProperty<std::optional<QString>> checksMessage_;
    QProperty<Components> browserItems_;
    QProperty<std::optional<QString>> browserMessage_;
    QProperty<bool> consent_{false};
    // Declared after the properties so that both tasks are destroyed before what their completions
    // write to.
    BackgroundTask checkRun_;
    BackgroundTask profileReview_;
};

} // namespace

View LivePrivacyPanel(const Environment& env) {
    return Stateful<PrivacyPanel>(env);
}

} // namespace nelm
