/*
 * Shows simulated resource figures: fixed metric cards, a chart with a choice of resource and
 * period, and a process list with a filter. The Performance object keeps the choices in QProperty
 * members that the pickers receive, and the lambdas given to the texts, the chart and the list
 * read them when evaluated. resource() turns the chosen index into a Resource, whose member
 * pointer tells samples() which quantity to take from each point. Nothing here measures the
 * machine.
 */
#include "Views/DemoViews/PerformanceView.h"

#include "DesignSystem/DesignSystem.h"
#include "DesignSystem/MetricCard.h"

#include <QLocale>

#include <span>

namespace nelm {
namespace {

// The chart position labelled as zero minutes ago. Labels count back from it, so position 12 reads
// as −11 min.
constexpr int lastMinute = 23;

enum class ProcessFilter { all, background, login };

// A quantity of the sample series, and how its chart reads.
struct Resource {
    QString name;
    // A pointer to member, so one loop in samples() can read the processor, memory or disk figure
    // without a branch for each.
    double PerformancePoint::*value;
    // The top of the chart's scale, in the resource's own unit: 100 for the percentages, 20 for
    // the disk's MB/s.
    double maximum;
    QString unit;
    QString unitLine;
    QString note;
};

// The order matters: metric_ is an index into this array, and the picker's names are listed in the
// same order. The texts are translated when the function is called.
std::array<Resource, 3> resources() {
    return {{
        {tr("Processador"), &PerformancePoint::cpu, 100, tr("%"), tr("% · dades simulades"),
         tr("L’activitat és moderada en aquest exemple. No hi ha indicis simulats d’un consum elevat "
            "sostingut.")},
        {tr("Memòria"), &PerformancePoint::memory, 100, tr("%"), tr("% · dades simulades"),
         tr("La pressió de memòria és baixa en aquest exemple; no cal fer cap acció. Buidar la RAM no és una "
            "optimització necessària.")},
        {tr("Disc"), &PerformancePoint::disk, 20, tr("MB/s"), tr("MB/s · dades simulades"),
         tr("Hi ha espai disponible en aquest exemple. L’activitat del disc és fictícia i no indica cap "
            "problema.")},
    }};
}

// The disk card's fraction is the free share, 128 / 512 = 0.25, not the occupied one, in line with
// its text.
View metricGrid() {
    return AdaptiveGrid(140, 16, {
        MetricCard({tr("Processador"), "cpu", tr("18 %"), tr("activitat de mostra"), 0.18,
                    tr("Sense càrrega sostinguda")}),
        MetricCard({tr("Memòria"), "memorychip", tr("Baixa"), tr("pressió de mostra"), 0.35,
                    tr("Swap de mostra: 0 B")}),
        MetricCard({tr("Disc"), "internaldrive", tr("128 GB"), tr("disponibles de 512 GB"), 0.25,
                    tr("E/S de mostra: 4 MB/s")}),
    });
}

// The default QLocale writes the decimal sign, so 2.5 reads as 2,5 in a Catalan locale. The memory
// figure is already text and is shown as it stands.
View processRow(const DemoProcess& process) {
    return Group({
        Row({
            Symbol("app").color(Palette::accent),
            Text(process.name),
            Spacer(),
            Text(tr("%1 % CPU").arg(QLocale().toString(process.cpu, 'f', 1)), Font(12).monospacedDigits()),
            Text(process.memory).color(Palette::secondary).width(85, Align::trailing),
        }).font(Font(12)).padding(0, 5),
        Divider(),
    });
}

class Performance {
public:
    explicit Performance(const Environment& env) : env_(env) {}

    View body() {
        return Page(env_.preferences, {
            PageHeader(tr("ENTENDRE ABANS D’ACTUAR"), tr("Tot al seu ritme."),
                       tr("Una lectura tranquil·la dels recursos, sense promeses d’acceleració ni accions "
                          "innecessàries.")),
            metricGrid(),
            resourceCard(),
            processCard(),
        });
    }

private:
    // at() throws on an index outside the array instead of reading past it. The reference stays
    // valid because resources_ is a const member.
    const Resource& resource() const { return resources_.at(metric_); }

    View resourceCard() {
        QStringList names;
        for (const Resource& offered : resources_)
            names.append(offered.name);
        return Card(22, Column(22, {
            Row({
                IndexPicker(PickerStyle::segmented, tr("Recurs"), names, metric_).maxWidth(350),
                Spacer(),
                Picker<int>(PickerStyle::menuWithoutLabel, tr("Període"), range_,
                            {{tr("12 minuts"), 12}, {tr("24 minuts"), 24}}).width(125),
            }),
            Row({
                Text([this] { return resource().name; }, Font(16).semibold()),
                Spacer(),
                Text([this] { return resource().unitLine; }, Font(11), Palette::secondary),
            }),
            chart().height(205).accessibilityLabel(tr("Evolució de demostració del recurs seleccionat")),
            InfoNote([this] { return resource().note; }, "checkmark.circle"),
        }));
    }

    View chart() {
        // The cast drops the decimals, so 18.7 is shown as 18 with the unit of the resource chosen
        // at that moment.
        const auto annotation = [this](double value) {
            return QString("%1 %2").arg(static_cast<int>(value)).arg(resource().unit);
        };
        return Chart([this] { return samples(); }, {
            .label = [](double minute) { return tr("−%1 min").arg(lastMinute - qRound(minute)); },
            .fill = ChartOptions::Fill::gradient,
            .lineWidth = 2.5,
            .selection = ChartSelection{selectedMinute_, annotation},
        });
    }

    // Takes the newest points from the end of the series. With 24 points and a range of 12 it
    // skips the first 12; the minimum with the series size keeps last() within bounds when there
    // are fewer points than asked for.
    ChartData samples() const {
        const std::vector<PerformancePoint> series = env_.session.data().performance();
        ChartData data{.stride = 4, .maximum = resource().maximum};
        // Each point keeps its id as the horizontal position instead of being renumbered from
        // zero, so its minute label is the same in both periods.
        for (const auto& point : std::span(series).last(std::min<std::size_t>(range_, series.size())))
            data.points.push_back({static_cast<double>(point.id), point.*resource().value});
        return data;
    }

    View processCard() {
        return Card(22, Column(16, {
            Row({
                SectionTitle(tr("Aplicacions i processos")),
                Picker<ProcessFilter>(PickerStyle::menuWithoutLabel, tr("Tipus de procés"), processFilter_, {
                    {tr("Tots"), ProcessFilter::all},
                    {tr("En segon pla"), ProcessFilter::background},
                    {tr("A l’inici"), ProcessFilter::login},
                }).width(160),
            }),
            ForEach([this] { return processes(); }, processRow),
            Text(tr("Els elements d’inici es mostren com a exemple. No s’aturen processos ni es modifica "
                    "l’inici de sessió."), Font(11), Palette::secondary),
        }));
    }

    // Filters a local list, so the session's data isn't changed. With the filter at all, neither
    // condition holds and nothing is erased; a process marked both background and login passes
    // either filter.
    std::vector<DemoProcess> processes() const {
        std::vector<DemoProcess> listed = env_.session.data().processes();
        std::erase_if(listed, [filter = processFilter_.value()](const DemoProcess& process) {
            return (filter == ProcessFilter::background && !process.background) ||
                   (filter == ProcessFilter::login && !process.login);
        });
        return listed;
    }

    Environment env_;
    const std::array<Resource, 3> resources_ = resources();
    // Index into resources_; it starts at the processor.
    QProperty<int> metric_{0};
    QProperty<int> range_{24};
    QProperty<ProcessFilter> processFilter_{ProcessFilter::all};
    // Shared with the chart's selection; empty while no minute is selected.
    QProperty<std::optional<double>> selectedMinute_;
};

} // namespace

View PerformanceView(const Environment& env) {
    return Stateful<Performance>(env);
}

} // namespace nelm
