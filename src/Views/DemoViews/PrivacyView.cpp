/*
 * Shows the sample protections as cards, each with a button that leads to guidance in a sheet, and
 * a card of made-up browser data behind a consent switch. A card's button copies its protection
 * into detail_, which the sheet receives by reference. Two flags control the browser example, and
 * setConsent() keeps them consistent. The protection states come from the session's sample data,
 * the browser lines from literals.
 */
#include "Views/DemoViews/PrivacyView.h"

#include "Views/DemoViews/DemoComponents.h"

namespace nelm {
namespace {

// Chooses by id, not by the displayed name, so a name can be reworded freely. An id other than the
// two tested gets the general directions to the privacy settings.
QString guidance(const Protection& protection) {
    if (protection.id == "updates")
        return tr("Obre Configuració del Sistema → General → Actualització de programari. nelm no obre ni "
                  "modifica aquests ajustos en la demostració.");
    if (protection.id == "firewall")
        return tr("Obre Configuració del Sistema → Xarxa → Firewall. nelm no canvia cap configuració de "
                  "seguretat.");
    return tr("Obre Configuració del Sistema → Privacitat i seguretat per consultar aquesta protecció. "
              "L’estat real no s’ha llegit.");
}

// The title ignores its argument, as it is the same for each protection; the content calls it
// again so that the sheet and its header agree. selected is held by reference and must outlive the
// view.
View guidanceSheet(QProperty<std::optional<Protection>>& selected) {
    const auto title = [](const Protection&) { return tr("Revisió als ajustos de macOS"); };
    const auto content = [title](const Protection& protection, const Action& dismiss) {
        return Column(22, {
            ModalHeader(title(protection), tr("Orientació informativa")),
            Text(guidance(protection), Font(14)),
            ClosingRow(tr("Entesos"), dismiss),
        }).padding(30);
    };
    return RecordSheet(selected, title, 520, content);
}

View browserExample() {
    const QStringList lines{
        tr("Memòries cau · recursos fora de línia per revisar"),
        tr("Historial · 24 entrades fictícies, cap URL real"),
        tr("Cookies i sessions · excloses de la neteja general"),
        tr("Dades temporals · no verificades"),
        tr("Extensions · 2 extensions de mostra, sense diagnòstic real"),
    };
    return ForEach(lines, [](const QString& line) { return Label(line, "eye"); })
        .font(Font(12)).color(Palette::secondary);
}

class Privacy {
public:
    explicit Privacy(const Environment& env) : env_(env) {}

    View body() {
        Views cards;
        // The cards are built here in a plain loop, in the order of the sample data, and not from
        // a lambda that could be evaluated again.
        for (const Protection& protection : env_.session.data().protections())
            cards.push_back(protectionCard(protection));
        return Page(env_.preferences, {
            PageHeader(tr("LA CONFIANÇA COMENÇA AQUÍ"), tr("La teva privacitat, al centre."),
                       tr("Coneix les proteccions natives de macOS i revisa les dades amb criteri.")),
            InfoNote(tr("No s’ha verificat la protecció del teu Mac. Tots els estats següents són exemples o "
                        "indicadors sense verificar."), "eye.slash"),
            AdaptiveGrid(260, 18, cards),
            browserCard(),
            guidanceSheet(detail_),
        });
    }

private:
    // The button's lambda copies the protection, since the parameter is a reference to an element
    // of the list that body() loops over. verifiedInDemo affects just the symbol beside the state;
    // the state's text is shown either way.
    View protectionCard(const Protection& protection) {
        return Card(22, Column(16, {
            Row({
                Symbol(protection.symbol).font(Font(24).light()).color(Palette::accent),
                Spacer(),
                Label(protection.state, protection.verifiedInDemo ? "circle.dotted" : "questionmark.circle")
                    .font(Font(10)).color(Palette::secondary),
            }),
            Text(protection.name, Font(18).semibold()),
            Column(0, {Text(protection.explanation, Font(12), Palette::secondary).minHeight(48), Spacer()}),
            QuietButton(tr("Com revisar-ho a macOS"), [=, this] { detail_ = protection; }),
        })).accessibilityItem(protection.name);
    }

    // The switch goes through setConsent() instead of writing consent_ directly, so that
    // withdrawing consent also hides the example. The button then toggles showBrowser_, and its
    // title is worked out from that flag.
    View browserCard() {
        const auto title = [this] { return showBrowser_ ? tr("Amaga l’exemple") : tr("Revisa l’exemple"); };
        return Card(22, Column(20, {
            SectionTitle(tr("Les dades del navegador també són teves")),
            Text(tr("Les cookies poden mantenir sessions obertes. L’historial pot contenir informació "
                    "sensible. Cap d’aquestes dades forma part d’una neteja general."),
                 Font(13), Palette::secondary),
            Toggle(tr("Vull explorar l’exemple fictici de dades del navegador"),
                   {consent_, [this](bool given) { setConsent(given); }}),
            When(showBrowser_, browserExample()),
            AvailableWhen(consent_, QuietButton(title, [this] { showBrowser_ = !showBrowser_; })),
        }));
    }

    // Giving consent doesn't open the example by itself. Withdrawing it resets showBrowser_, so
    // consenting again later starts with the example hidden.
    void setConsent(bool given) {
        consent_ = given;
        if (!given)
            showBrowser_ = false;
    }

    Environment env_;
    // Holds the protection whose guidance is requested; empty until a card's button is used.
    QProperty<std::optional<Protection>> detail_;
    QProperty<bool> consent_{false};
    QProperty<bool> showBrowser_{false};
};

} // namespace

View PrivacyView(const Environment& env) {
    return Stateful<Privacy>(env);
}

} // namespace nelm
