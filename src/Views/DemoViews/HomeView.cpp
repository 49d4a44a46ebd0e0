/*
 * Builds the page that sums up the sample disk and leads on to the storage, applications and
 * cleanup sections. Home keeps its own storage tree and the node picked on the map, and body()
 * arranges the parts around them. Buttons change the shared NavigationState, while the treemap's
 * callback writes selected_, which is also handed to StorageDetail. The disk figures in the texts
 * are literals, not sums over the tree, so they have to be kept in step with the sample data by
 * hand.
 */
#include "Views/DemoViews/HomeView.h"

#include "DesignSystem/Treemap.h"
#include "Views/DemoViews/DemoComponents.h"
#include "Views/DemoViews/StorageDetail.h"

namespace nelm {
namespace {

constexpr int narrowestMap = 355;
constexpr int summaryGap = 28;
constexpr int summaryWidth = 204;
// The map and the summary share a row from 355 + 28 + 204 = 587 wide, which leaves the map exactly
// 355 at the threshold.
constexpr int sideBySideWidth = narrowestMap + summaryGap + summaryWidth;

// Sets the mode before the section, so that whatever reacts to the new selection already reads the
// new mode.
void showStorage(NavigationState& navigation, StorageMode mode) {
    navigation.setStorageMode(mode);
    navigation.setSelection(Section::storage);
}

// The share is fixed: 384 of 512 GB is 0.75, so a bar 204 wide gets 153 of accent colour. The
// accessibility value repeats it as text and has to change with the factor.
View occupancyBar() {
    return Drawing([](QPainter& painter, const QRectF& frame) {
        painter.fillRect(frame, Palette::rule.resolved());
        painter.fillRect(QRectF(0, 0, frame.width() * 0.75, frame.height()), Palette::accent.resolved());
    })
        .height(4)
        .accessibilityRole(QAccessible::ProgressBar)
        .accessibilityLabel(tr("Ocupació del disc de demostració"))
        .accessibilityValue(tr("75 %"));
}

// The lambdas ask for the phase when they run, so a click during a scan just moves to the cleanup
// section, while at other times it also starts one. Capturing by value copies env, so the closures
// don't depend on this function's parameter.
View startButton(const Environment& env) {
    const auto scanning = [=] { return env.session.phase() == ScanPhase::scanning; };
    const auto title = [=] { return scanning() ? tr("Veure l’anàlisi") : tr("Prova una anàlisi"); };
    return PrimaryButton(Row({Text(title), Spacer(), Symbol("arrow.right")}), [=] {
        env.navigation.setSelection(Section::cleanup);
        if (!scanning())
            startScan(env);
    });
}

View diskSummary(const Environment& env) {
    return Column(17, {
        Text(tr("DISC DE DEMOSTRACIÓ"), Font(9).medium().monospaced().tracking(1), Palette::secondary),
        Column(4, {
            Row(6, Align::baseline, {
                Text("128", Font(57).light().tracking(-3)),
                Text(tr("GB"), Font(18), Palette::secondary),
            }),
            Text(tr("lliures de 512 GB"), Font(12), Palette::secondary),
        }).accessibilityCombined(),
        occupancyBar(),
        Row({Text(tr("Ocupat"), Font(11)), Spacer(), Text(tr("75 %"), Font(11).monospacedDigits())})
            .color(Palette::secondary),
        Divider(),
        startButton(env),
        Text(tr("Una anàlisi de mostra.\nCap canvi al teu Mac."), Font(10), Palette::secondary)
            .lineSpacing(3),
    }).padding(QMargins(0, 2, 0, 0));
}

// healthy adds the green checkmark. False shows no symbol and isn't a warning: the processor and
// applications figures use it too.
View resource(const QString& title, const QString& value, const QString& detail, bool healthy) {
    return Column(6, {
        Text(title, Font(10), Palette::secondary),
        Row(6, {
            When(healthy, Symbol("checkmark.circle", 12, Palette::green)),
            Text(value, Font(20).medium().monospacedDigits()),
        }),
        Text(detail, Font(10), Palette::secondary),
    }).accessibilityCombined().fillWidth();
}

View resourceStrip() {
    const View divider = Rectangle(Palette::rule).frame(1, 49);
    return Row(18, Align::top, {
        resource(tr("Memòria"), tr("Baixa"), tr("7,8 GB de 16 GB"), true),
        divider,
        resource(tr("Processador"), tr("18 %"), tr("Activitat simulada"), false),
        divider,
        resource(tr("Aplicacions"), "5", tr("Aplicacions de mostra"), false),
    }).padding(0, 18).rule(Qt::TopEdge | Qt::BottomEdge);
}

View recommendation(const QString& title, const QString& subtitle, const QString& symbol,
                    const QString& value, Action action) {
    return PlainButton(Row(13, {
        Symbol(symbol, 15, Palette::accent).width(22),
        Column(3, {Text(title, Font(12).medium()), Text(subtitle, Font(10), Palette::secondary)}),
        Spacer(),
        Text(value, Font(13).monospaced()),
        Symbol("arrow.up.right", 10, Palette::secondary),
    }).padding(0, 13).rule(Qt::TopEdge), std::move(action));
}

// The lambdas hold navigation by reference, so it must outlive the view. The first entry also sets
// the storage mode, and its 8 GB matches the initial minimum size in StorageView.
View startingPoints(NavigationState& navigation) {
    return Column(0, {
        Row({
            Text(tr("PER REVISAR"), Font(10).medium().monospaced().tracking(1.2)),
            Spacer(),
            Text(tr("Tres punts de partida"), Font(11), Palette::secondary),
        }).padding(QMargins(0, 0, 0, 13)),
        recommendation(tr("Fitxers grans"), tr("Explora què ocupa més"), "doc.text.magnifyingglass",
                       tr("8 GB+"), [&navigation] { showStorage(navigation, StorageMode::large); }),
        recommendation(tr("Aplicacions poc utilitzades"), tr("Exemples per valorar"), "app",
                       "2", [&navigation] { navigation.setSelection(Section::applications); }),
        recommendation(tr("Temporals identificats"), tr("Candidats de demostració"),
                       "line.3.horizontal.decrease",
                       tr("4 GB"), [&navigation] { navigation.setSelection(Section::cleanup); }),
    });
}

class Home {
public:
    explicit Home(const Environment& env) : env_(env), root_(env.session.data().storage()) {}

    View body() {
        return Page(env_.preferences, {
            PageHeader(tr("01 / VISIÓ GENERAL"), tr("Un lloc per a cada cosa."),
                       tr("Coneix el teu espai. Decideix amb calma què vols conservar.")),
            Measured([this](const QProperty<QSize>& size) {
                // Both arrangements are built as arguments and the condition picks one from the
                // measured width: 587 gives the row, 586 the column. diskMap() therefore runs
                // twice, and both maps write the same selected_.
                return When([&size] { return size.value().width() >= sideBySideWidth; },
                            Row(summaryGap, Align::top, {diskMap(), diskSummary(env_).width(summaryWidth)}),
                            Column(24, {diskMap(), diskSummary(env_)}));
            }),
            resourceStrip(),
            startingPoints(env_.navigation),
            Row(7, {
                Symbol("lock.shield"),
                Text(tr("Local, privat i sota el teu control.")),
                Spacer(),
                Text(tr("Cap fitxer llegit ni modificat")),
            }).font(Font(10)).color(Palette::secondary),
            StorageDetail(root_, selected_),
        });
    }

private:
    // A folder picked here goes into selected_ just as a file does, whereas StorageView steps into
    // the folder.
    View diskMap() {
        return Column(13, {
            Row({
                Label(tr("Mapa del disc"), "square.split.2x2").font(Font(12).medium()),
                Spacer(),
                Text(tr("384 GB ocupats"), Font(11).monospaced(), Palette::secondary),
            }),
            Treemap(addressesOf(root_.children), [this](const StorageNode& node) { selected_ = node; })
                .height(272),
            Row({
                Text(tr("Cada àrea representa la seva mida."), Font(10), Palette::secondary),
                Spacer(),
                BorderlessButton(Label(tr("Explora el mosaic"), "arrow.up.right").font(Font(11).medium()),
                                 [this] { showStorage(env_.navigation, StorageMode::mosaic); }),
            }),
        });
    }

    Environment env_;
    // Const and held by value: the treemap receives the addresses of its children, which must stay
    // valid while the view is in use.
    const StorageNode root_;
    QProperty<std::optional<StorageNode>> selected_;
};

} // namespace

View HomeView(const Environment& env) {
    return Stateful<Home>(env);
}

} // namespace nelm
