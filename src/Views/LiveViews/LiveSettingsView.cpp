/*
 * Builds the settings window: five tabs, of which four act on the environment and the last is
 * fixed text. Toggles read a Workbench property and write through its setter, so the window keeps
 * no settings of its own. Its only state is the index of the open tab. Controls that would
 * interfere with running work are disabled while the environment is busy.
 */
#include "Views/LiveViews/LiveSettingsView.h"

#include "DesignSystem/DesignSystem.h"
#include "Desktop/Workspace.h"
#include "Views/SettingsControls.h"

namespace nelm {
namespace {

// Scrolls only when a message or a long list makes it too tall for the window.
View tab(int spacing, Views content) {
    return ScrollView(Column(spacing, std::move(content)).padding(24));
}

// Shows whatever message the Workbench holds, such as one left by a change made in another tab.
View generalTab(const Environment& env) {
    return tab(20, {
        Text(tr("General"), Font::title2),
        DetailLine(tr("Idioma"), tr("Català")),
        Text(tr("Catàleg preparat per incorporar anglès, castellà i francès. Encara no s’ofereixen "
                "traduccions incompletes."), Font::caption, Palette::secondary),
        DisplayPreferences(env.preferences),
        Toggle(tr("Recordatori setmanal: dilluns a les 10 h"),
               bound(env.work, &Workbench::reminderEnabled, &Workbench::setWeeklyReminder)),
        InfoNote(tr("El recordatori només mostra una notificació. No inicia anàlisis ni neteges. macOS "
                    "demanarà permís quan l’activis."), "info.circle"),
        WhenPresent([=] { return env.work.message(); },
                    [](const QString& message) { return Text(message, Font::caption); }),
    });
}

// Disabled as a whole during work, so that what an analysis includes doesn't change under it.
View analysisTab(const Environment& env) {
    return tab(20, {
        Text(tr("Anàlisi i neteja"), Font::title2),
        Toggle(tr("Fitxers de carpetes autoritzades"),
               bound(env.work, &Workbench::includeFiles, &Workbench::setIncludeFiles)),
        Toggle(tr("Inventari d’aplicacions"),
               bound(env.work, &Workbench::includeApplications, &Workbench::setIncludeApplications)),
        Toggle(tr("Diagnòstic de proteccions"),
               bound(env.work, &Workbench::includeProtections, &Workbench::setIncludeProtections)),
        DetailLine(tr("Destinació"), tr("Paperera de macOS")),
        InfoNote(tr("Selecció manual, revisió i confirmació sempre actives. Cap fitxer es considera de baix "
                    "risc només per la mida, l’antiguitat o el nom de la carpeta. No hi ha eliminació "
                    "permanent."), "info.circle"),
        InfoNote(tr("La política de cau conserva els fitxers dels darrers 30 dies. Les dades personals, "
                    "preferències i recursos compartits de les apps es conserven."), "info.circle"),
    }).disabled([=] { return env.isBusy(); });
}

// The closure copies the path, because the button outlives the list element it was built from.
View exclusionRow(const Environment& env, const Path& path) {
    return Row({
        Text(Display::oneLine(path), Font::caption).selectable(),
        Spacer(),
        Button(tr("Retira l’exclusió"), [=] { env.work.removeExclusion(path); }),
    }).accessibilityItem(Display::oneLine(path));
}

// The list follows the Workbench's exclusions, so adding or removing one needs no refresh here.
// Out of the Workbench's messages, only the one about unsaved changes is shown; the general tab
// shows them all.
View exclusionsTab(const Environment& env) {
    return tab(18, {
        Text(tr("Exclusions persistents"), Font::title2),
        Text(tr("S’ometen de les noves anàlisis i de la revisió de correccions. Canviar la llista invalida "
                "les anàlisis actuals."), Font::caption),
        QuietButton(tr("Afegeix un fitxer, carpeta o app…"), [=] {
            // Files may be picked as well as folders, unlike in the panel for an analysis.
            // Cancelling adds nothing.
            if (const auto url = env.panels.open({.canChooseFiles = true}))
                env.work.addExclusion(*url);
        }),
        When([=] { return env.work.message() == Workbench::unsavedMessage(); },
             InfoNote(Workbench::unsavedMessage(), "info.circle")),
        ScrollView(Column(defaultSpacing, {
            ForEach([=] { return env.work.exclusions(); },
                    [=](const Path& path) { return exclusionRow(env, path); }),
        }).padding(QMargins(0, 0, 16, 0))),
    }).disabled([=] { return env.isBusy(); });
}

// Only the button that forgets folders is disabled during work, as a running analysis may still
// depend on them. The texts and the way to the system's settings stay available.
View permissionsTab(const Environment& env) {
    return tab(20, {
        Text(tr("Privacitat i permisos"), Font::title2),
        InfoNote(tr("Les rutes excloses i l’historial es desen localment. Les autoritzacions de carpetes "
                    "duren la sessió, sense bookmarks persistents. Els informes només s’exporten quan ho "
                    "demanes."), "info.circle"),
        Button(tr("Oblida les carpetes autoritzades"), [=] {
            // Folders are kept in two places, the session's own folder and the areas of the
            // Workbench, and both have to be forgotten for the button to keep its word.
            env.live.forgetFolder();
            env.work.forgetAreas();
        }).disabled([=] { return env.isBusy(); }),
        Button(tr("Obre els permisos de macOS"), [] {
            Workspace::openSettings("x-apple.systempreferences:com.apple.preference.security");
        }),
        InfoNote(tr("Sense telemetria, privilegis d’administrador ni accés complet al disc. Algunes "
                    "consultes poden quedar limitades per macOS."), "info.circle"),
    });
}

// The version is written out here and again in the footer of RootView.cpp, so both have to change
// together.
View aboutTab() {
    return tab(20, {
        Text("nelm", Font::largeTitle),
        DetailLine(tr("Versió"), tr("0.3.2 · Desenvolupament")),
        Text(tr("El teu Mac, amb criteri."), Font::title3),
        InfoNote(tr("Una aplicació del projecte nelm. Feta amb Qt 6, Qt Charts i OpenSSL. La demostració es "
                    "conserva en un mode separat."), "info.circle"),
        InfoNote(tr("Signatura de desenvolupament. Developer ID i notarització pendents. Aquesta compilació "
                    "serveix per validar les funcions una a una."), "info.circle"),
    });
}

class LiveSettings {
public:
    // Brings the reminder's state up to date before body() builds the toggle that shows it.
    explicit LiveSettings(const Environment& env) : env_(env) { env.work.refreshReminder(); }

    View body() {
        // A tab's position in this list is its index in tab_. The bar and the content below get
        // the same list, which keeps the title chosen and the tab shown in step.
        const std::vector<SettingsTab> tabs{
            {tr("General"), "gearshape", generalTab(env_)},
            {tr("Anàlisi"), "magnifyingglass", analysisTab(env_)},
            {tr("Exclusions"), "hand.raised", exclusionsTab(env_)},
            {tr("Permisos"), "lock.shield", permissionsTab(env_)},
            {tr("Quant a"), "info.circle", aboutTab()},
        };
        return Column(0, {
            TabBar(tabs, tab_, 5).padding(24, 6).rule(Qt::BottomEdge),
            SelectedTab(tabs, tab_),
        });
    }

private:
    // A copy, so that the window doesn't depend on the lifetime of the caller's Environment
    // object.
    Environment env_;
    // Begins at 0, the general tab.
    QProperty<int> tab_{0};
};

} // namespace

View LiveSettingsView(const Environment& env) {
    return Stateful<LiveSettings>(env);
}

} // namespace nelm
