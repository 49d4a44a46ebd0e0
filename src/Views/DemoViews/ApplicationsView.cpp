/*
 * Lists the sample applications and opens the uninstall sheet for the one pressed. Search text,
 * filter and order live in this screen's own state, and the visible list is derived from them and
 * the session's data. Pressing a row stores that application, which is what the sheet at the end
 * of the page is bound to.
 */
#include "Views/DemoViews/ApplicationsView.h"

#include "ViewModels/DemoFilters.h"
#include "Views/DemoViews/ApplicationDetail.h"
#include "Views/DemoViews/DemoComponents.h"

namespace nelm {
namespace {

// The large figure is the bundle and its data together, with the two parts below: a bundle of 300
// MB with 200 MB of data shows their 500 MB sum above both sizes.
View summary(const DemoApplication& application) {
    return Row(17, {
        Symbol(application.symbol).font(Font(25).light()).color(Palette::accent)
            .frame(51, 51).background(Palette::wash, 4),
        Column(6, {
            Text(application.name, Font(14).semibold()),
            Text(application.developer, Font(11), Palette::secondary),
            When(application.unused, Text(tr("Sense ús recent · dada de mostra"), Font(10), Palette::accent)),
        }),
        Spacer(),
        When(application.protected_, RiskBadge(Risk::protected_)),
        Column(6, Align::trailing, {
            Text(Display::bytes(footprint(application)), Font(16).medium().monospacedDigits()),
            Text(Display::bytes(application.bytes) + " + " + Display::bytes(application.dataBytes),
                 Font(10), Palette::secondary),
        }).fixedSize(),
        Symbol("chevron.right", 10, Palette::secondary).padding(QMargins(9, 0, 0, 0)),
    }).padding(0, 18);
}

// Keeps the state of the controls apart from the session, so searching or sorting here doesn't
// alter the sample data.
class Applications {
public:
    explicit Applications(const Environment& env) : env_(env) {}

    // The sheet supplies the pressed application and the dismiss action; bind_front fills in the
    // session that ApplicationDetail takes before them.
    View body() {
        return Page(env_.preferences, {
            PageHeader(tr("QUEDA’T AMB EL QUE T’APORTA"), tr("Les teves eines, en ordre."),
                       tr("Un inventari fictici per explorar les aplicacions i entendre les dades que les "
                          "acompanyen.")),
            Row(16, {
                TextField(tr("Cerca una aplicació"), search_).maxWidth(260),
                Spacer(),
                MenuPicker(tr("Ordena per"), sort_, optionsOf<AppSort>()).width(220),
            }),
            SegmentedPicker(tr("Filtra aplicacions"), filter_, optionsOf<AppFilter>()),
            Card(22, Column(0, {
                Row({Text(tr("APLICACIÓ")), Spacer(), Text(tr("PAQUET + DADES"))})
                    .font(Font(10).semibold().tracking(1)).color(Palette::secondary)
                    .padding(QMargins(0, 0, 0, 16)),
                With([this] { return visible(); }, [this](const auto& listed) { return list(listed); }),
            })),
            InfoNote(tr("Les aplicacions i els noms d’aquest inventari són ficticis. La informació d’ús real "
                        "només es mostrarà si es pot obtenir de manera fiable."), "info.circle"),
            RecordSheet(selected_, &DemoApplication::name, 640,
                        std::bind_front(ApplicationDetail, std::ref(env_.session))),
        });
    }

private:
    // Derived afresh on each call and not stored, so there is no second list to keep in step with
    // the controls.
    std::vector<DemoApplication> visible() const {
        return DemoFilters::applications(env_.session.data().applications(), search_, filter_, sort_);
    }

    // An inventory with no applications and a search without matches both end in the same empty
    // state.
    View list(const std::vector<DemoApplication>& applications) {
        if (applications.empty())
            return EmptyState(tr("Cap aplicació"), "magnifyingglass", tr("Prova un altre nom o filtre."));
        return DividedRows(applications, [this](const DemoApplication& application) {
            // `=` copies the whole application into the action, since the reference is valid for
            // this call while the press comes later.
            return PlainButton(summary(application), [=, this] { selected_ = application; });
        });
    }

    Environment env_;
    QProperty<QString> search_;
    QProperty<AppFilter> filter_{AppFilter::all};
    QProperty<AppSort> sort_{AppSort::size};
    // Empty until a row is pressed; it then holds a copy of that application, independent of the
    // list, which may be filtered again.
    QProperty<std::optional<DemoApplication>> selected_;
};

} // namespace

View ApplicationsView(const Environment& env) {
    return Stateful<Applications>(env);
}

} // namespace nelm
