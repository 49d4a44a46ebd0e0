/*
 * Builds a settings window with five tabs for a mode that works on sample data. Switches and
 * pickers on the general and cleanup tabs read and write the Preferences object passed in, while
 * the permissions and about tabs are fixed text. The exclusions tab edits a list that lives only
 * in DemoSettings, next to the index of the open tab. That index links the tab bar, which sets it,
 * with the content below, which is rebuilt from it.
 */
#include "Views/SettingsView.h"

#include "DesignSystem/DesignSystem.h"
#include "DesignSystem/NelmMark.h"
#include "Views/SettingsControls.h"

namespace nelm {
namespace {

View generalTab(Preferences& preferences) {
    return Group({
        DisplayPreferences(preferences),
        DetailLine(tr("Idioma"), tr("Català")),
        InfoNote(tr("El català és l’idioma disponible. L’estructura de traducció està preparada per a "
                    "anglès, castellà i francès."), "info.circle"),
        DetailLine(tr("Notificacions"), tr("No disponibles en la demostració")),
        DetailLine(tr("Recordatoris opcionals"), tr("No programats · fase futura")),
    });
}

// The preference stores what is left out, whereas the switch shows what is included, so both
// directions are negated: switching "Aplicacions" off calls setCategoryExcluded("Aplicacions",
// true). The untranslated text is the stored key and only the label goes through tr, so a change
// of language leaves saved choices valid. The closures keep the bare pointer, so pass a string
// literal.
View categoryToggle(Preferences& preferences, const char* category) {
    return Toggle(tr(category), {
        [&preferences, category] { return !preferences.excludedCategories().contains(category); },
        [&preferences, category](bool included) { preferences.setCategoryExcluded(category, !included); },
    });
}

// The category names are keys as well as labels: rewording one also changes what is looked up in
// the excluded categories.
View cleanupTab(Preferences& preferences) {
    return Group({
        Text(tr("Categories de la simulació"), Font::headline),
        categoryToggle(preferences, "Fitxers temporals"),
        categoryToggle(preferences, "Fitxers grans"),
        categoryToggle(preferences, "Aplicacions"),
        Toggle(tr("Preselecciona candidats de baix risc"),
               bound(preferences, &Preferences::preselectLowRisk, &Preferences::setPreselectLowRisk)),
        InfoNote(tr("Els canvis de categoria s’apliquen a la propera anàlisi simulada. Els elements "
                    "personals sempre comencen desmarcats."), "info.circle"),
        DetailLine(tr("Confirmació explícita"), tr("Sempre obligatòria")),
        DetailLine(tr("Destinació prevista"), tr("Paperera (simulada)")),
        DetailLine(tr("Política"), tr("Sense eliminació permanent")),
    });
}

View permissionsTab() {
    return Group({
        Label(tr("Cap permís de sistema sol·licitat"), "checkmark.shield")
            .font(Font(16).medium()).color(Palette::accent),
        DetailLine(tr("Accés complet al disc"), tr("No sol·licitat")),
        DetailLine(tr("Carpetes personals"), tr("Sense accés")),
        DetailLine(tr("Notificacions"), tr("No sol·licitades")),
        DetailLine(tr("Telemetria i xarxa"), tr("Sense connexions")),
        InfoNote(tr("En una fase futura, cada accés s’explicarà abans de demanar-lo. La demostració només "
                    "desa les preferències visuals de nelm."), "info.circle"),
    });
}

View aboutTab() {
    return Group({
        Row(20, {
            NelmMark(true).frame(82, 82),
            Column(5, {
                Text("nelm", Font(32).semibold()),
                Text(tr("El teu Mac, amb criteri.")).color(Palette::secondary),
                Text(tr("Versió 0.1 · Fase 1"), Font(11)),
            }),
        }),
        Text(tr("Una aplicació nativa per cuidar el Mac amb calma, claredat i control."), Font(14)),
        DetailLine(tr("Desenvolupament"), tr("El projecte nelm")),
        DetailLine(tr("Tecnologia"), tr("C++20 · Qt Widgets")),
        DetailLine(tr("Dependències externes"), tr("Qt 6, Qt Charts i OpenSSL")),
        Text(tr("Identitat vectorial original. Qt, OpenSSL, Bootstrap Icons i les tipografies Inter i "
                "JetBrains Mono subjectes a les seves llicències. Prototip de desenvolupament sense "
                "signatura de distribució."), Font(11), Palette::secondary),
    });
}

// State behind the window. The views made by body() hold references to its properties and to
// `this`, so the object has to stay in place for as long as they are shown.
class DemoSettings {
public:
    explicit DemoSettings(Preferences& preferences) : preferences_(preferences) {}

    View body() {
        // Each tab scrolls by itself, so the heading and the tab bar stay put above a long page.
        const auto scrolling = [](View content) { return ScrollView(Column(21, {content}).padding(28, 5)); };
        const std::vector<SettingsTab> tabs{
            {tr("General"), "gearshape", scrolling(generalTab(preferences_))},
            {tr("Neteja"), "sparkles", scrolling(cleanupTab(preferences_))},
            {tr("Exclusions"), "hand.raised", scrolling(exclusionsTab())},
            {tr("Permisos"), "lock.shield", scrolling(permissionsTab())},
            {tr("Quant a"), "info.circle", scrolling(aboutTab())},
        };
        // The side padding belongs to the header group here and to the scrolled column above, not
        // to this outer column, so the scroll views reach the window's edges.
        return Column(22, {
            Group({
                Row({Text(tr("Configuració"), Font(24).semibold()), Spacer(), DemoBadge()}),
                TabBar(tabs, tab_, 12),
                Divider(),
            }).padding(28, 0),
            SelectedTab(tabs, tab_),
        }).padding(0, 28);
    }

private:
    View exclusionsTab() {
        Options<QString> examples;
        // The name serves as both the label and the value of an option, so what the picker yields
        // can go into the exclusions as it is.
        for (const QString& name : {tr("Arxiu familiar"), tr("Aplicació Taller"), tr("Fitxer Llibre.pdf")})
            examples.push_back({name, name});
        return Group({
            Text(tr("Exclusions de mostra"), Font::headline),
            InfoNote(tr("Aquest editor valida la presentació de les exclusions. Només conté noms ficticis i "
                        "no selecciona carpetes del Mac. La política real es definirà en una fase "
                        "posterior."), "info.circle"),
            ForEach([this] { return exclusions_.value(); }, [this](const QString& name) {
                // The row's button takes its own copy of the name, because pressing it changes the
                // list that the row was built from.
                return Row({
                    Label(name, "lock"),
                    Spacer(),
                    BorderlessButton(tr("Retira de l’exemple"), [this, name] { setListed(name, false); }),
                }).font(Font(12));
            }),
            Row({
                MenuPicker(tr("Exemple"), excludedExample_, examples),
                Button(tr("Afegeix"), [this] { setListed(excludedExample_, true); })
                    .disabled([this] { return exclusions_.value().contains(excludedExample_.value()); }),
            }),
        });
    }

    // Adds or removes a name, and gives the same result when repeated. Removing it first prevents
    // duplicates: listing "Arxiu familiar" twice leaves one entry, and unlisting an absent name
    // changes nothing.
    void setListed(const QString& name, bool listed) {
        // Works on a copy and assigns it once at the end, so whoever observes the property sees a
        // single change and no half-edited list.
        QStringList names = exclusions_;
        names.removeAll(name);
        if (listed)
            names.append(name);
        // Keeps the list alphabetical whatever the order of the additions. The initial value below
        // is written in that order too.
        names.sort();
        exclusions_ = names;
    }

    Preferences& preferences_;
    QProperty<int> tab_{0};
    QProperty<QStringList> exclusions_{QStringList{tr("Documents personals"), tr("Recursos compartits")}};
    // Must be one of the names offered in exclusionsTab(), or the picker would start on a value
    // that it doesn't list.
    QProperty<QString> excludedExample_{tr("Arxiu familiar")};
};

} // namespace

View SettingsView(Preferences& preferences) {
    // Without std::ref the preferences could be passed on by value; the wrapper hands the
    // constructor a reference to the caller's object, which must outlive the view.
    return Stateful<DemoSettings>(std::ref(preferences));
}

} // namespace nelm
