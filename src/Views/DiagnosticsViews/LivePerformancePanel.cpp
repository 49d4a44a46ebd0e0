#include "Views/DiagnosticsViews/LivePerformancePanel.h"

#include "DesignSystem/Chart.h"
#include "DesignSystem/DesignSystem.h"
#include "DesignSystem/MetricCard.h"
#include "Desktop/Workspace.h"

#include <QDateTime>

#include <numeric>
#include <span>

namespace nelm {
namespace {

enum class Resource { processor, memory, swap };

constexpr std::size_t maximumProcessRows = 50;
constexpr const char* loginItems = "x-apple.systempreferences:com.apple.LoginItems-Settings.extension";

QString percent(double amount) {
    return QString::asprintf("%.1f %%", amount);
}

QString bytesOr(const std::optional<Bytes>& bytes, const QString& otherwise) {
    return bytes ? Display::bytes(*bytes) : otherwise;
}

std::optional<double> value(Resource metric, const ResourceSample& sample) {
    if (metric == Resource::processor)
        return sample.cpu;
    const std::optional<Bytes> bytes = metric == Resource::swap ? sample.swap : sample.memoryUsed;
    if (!bytes)
        return std::nullopt;
    const double unit =
        metric == Resource::swap ? 1e9 : static_cast<double>(std::max<Bytes>(sample.memoryTotal, 1)) / 100;
    return static_cast<double>(*bytes) / unit;
}

// A round number of seconds that gives the axis five labels at the most.
double timeStride(double span) {
    for (const double stride : {2, 5, 10, 30, 60, 120, 180, 300, 600, 1800})
        if (span / stride < 5)
            return stride;
    return std::ceil(span / 4 / 3600) * 3600;
}

QString clockTime(double seconds) {
    return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(seconds)).toString("H:mm:ss");
}

QString cpuText(const ProcessSample& process) {
    return process.cpu ? percent(*process.cpu) + " CPU" : tr("CPU no accessible");
}

QString memoryText(const ProcessSample& process) {
    constexpr std::uint64_t largest = std::numeric_limits<Bytes>::max();
    return process.memory ? Display::bytes(static_cast<Bytes>(std::min(*process.memory, largest)))
                          : tr("Memòria no accessible");
}

class PerformancePanel {
public:
    explicit PerformancePanel(const Environment& env) : work_(env.work), live_(env.live) {}

    View body() {
        return Column(22, {
            PageHeader(tr("05 / RECURSOS EN DIRECTE"), tr("Tot al seu ritme."),
                       tr("Mostres locals cada dos segons mentre nelm és activa. No s’aturen processos ni es "
                          "buida la RAM.")),
            monitoringControls(),
            metrics(),
            chartCard(),
            InfoNote([this] { return pressureNote(); }, "info.circle"),
            SectionTitle(tr("Aplicacions i processos accessibles")),
            Toggle(tr("Només aplicacions en segon pla"), backgroundOnly_),
            processRows(),
            InfoNote(tr("La sandbox pot impedir consultar el consum d’altres processos. El percentatge per "
                        "procés pot superar el 100 % si utilitza diversos nuclis. No és un inventari de tots "
                        "els serveis del sistema."), "info.circle"),
            Row({
                QuietButton(tr("Obre el Monitor d’Activitat"), Workspace::openActivityMonitor),
                QuietButton(tr("Revisa els elements d’inici"), [] { Workspace::openSettings(loginItems); }),
            }),
            InfoNote(tr("L’activitat física d’entrada/sortida del disc es consulta al Monitor d’Activitat. "
                        "nelm no presenta pàgines de memòria com si fossin MB/s del disc."), "info.circle"),
        });
    }

private:
    ResourceSample last() const {
        const auto& samples = work_.samples();
        return samples.empty() ? ResourceSample{.pressure = tr("No disponible")} : samples.back();
    }

    QString pressureNote() const {
        return last().pressure == "Normal"
            ? tr("macOS informa de pressió de memòria normal. No cal buidar la RAM.")
            : tr("Valora l’evolució temporal. Una lectura puntual no demostra un problema sostingut.");
    }

    View monitoringControls() {
        const auto title = [this] {
            return work_.monitoring() ? tr("Pausa el monitoratge") : tr("Reprèn el monitoratge");
        };
        return Row({
            QuietButton(title,
                        [this] { work_.monitoring() ? work_.stopMonitoring() : work_.startMonitoring(); }),
            Spacer(),
            Text([this] { return work_.monitoring() ? tr("En directe") : tr("En pausa"); }, Font(12)),
        });
    }

    View metrics() {
        return AdaptiveGrid(180, 16, {
            MetricCard({
                .title = tr("Processador"),
                .symbol = "cpu",
                .value = [this] { return last().cpu ? percent(*last().cpu) : tr("No disponible"); },
                .detail = tr("Total del sistema"),
                .fraction = [this] { return last().cpu ? std::optional(*last().cpu / 100) : std::nullopt; },
                .note = tr("La primera lectura necessita dues mostres"),
            }),
            MetricCard({
                .title = tr("Memòria"),
                .symbol = "memorychip",
                .value = [this] { return last().pressure; },
                .detail = [this] { return bytesOr(last().memoryUsed, tr("Sense lectura")); },
                .note = [this] { return tr("Swap: %1").arg(bytesOr(last().swap, tr("No disponible"))); },
            }),
            MetricCard({
                .title = tr("Disc"),
                .symbol = "internaldrive",
                .value = [this] { return Display::bytes(live_.volumeFree()); },
                .detail = tr("Espai disponible"),
                .note = tr("No és una mesura de velocitat"),
            }),
        });
    }

    QString unit() const { return metric_ == Resource::swap ? "GB" : "%"; }

    ChartData chartData() const {
        const auto& samples = work_.samples();
        ChartData data{.unit = unit()};
        for (const ResourceSample& sample : std::span(samples).last(std::min(range_.value(), samples.size())))
            data.points.push_back({sample.date.time_since_epoch().count(), value(metric_, sample)});
        data.stride = timeStride(data.points.empty() ? 0 : data.points.back().x - data.points.front().x);
        return data;
    }

    QString spokenReading() const {
        const auto reading = value(metric_, last());
        return !reading ? tr("No disponible")
                        : tr("Hora %1, Mesura %2 %3")
                              .arg(clockTime(last().date.time_since_epoch().count()))
                              .arg(*reading, 0, 'f', 1).arg(unit());
    }

    View chartCard() {
        return Card(22, Column(16, {
            Row(16, {
                SegmentedPicker<Resource>(tr("Recurs"), metric_, {
                    {tr("Processador"), Resource::processor},
                    {tr("Memòria"), Resource::memory},
                    {tr("Swap"), Resource::swap},
                }),
                MenuPicker<std::size_t>(tr("Període"), range_,
                                        {{tr("2 minuts"), 60}, {tr("6 minuts"), 180}, {tr("12 minuts"), 360}})
                    .width(156),
            }),
            Chart([this] { return chartData(); }, {.label = clockTime})
                .accessibilityLabel(tr("Evolució real del recurs seleccionat"))
                .accessibilityValue([this] { return spokenReading(); })
                .height(210),
            Text(tr("Es mostren només les mostres recollides; els buits indiquen que no hi ha una lectura "
                    "disponible."), Font(11), Palette::secondary),
        }));
    }

    std::vector<ProcessSample> listedProcesses() const {
        std::vector<ProcessSample> listed;
        for (const ProcessSample& process : work_.processes())
            if ((process.background || !backgroundOnly_) && listed.size() < maximumProcessRows)
                listed.push_back(process);
        return listed;
    }

    // A row stands for a rank, not for a process, so that a new reading only changes texts.
    View processRows() {
        const auto ranks = [this] {
            std::vector<std::size_t> all(listed_().size());
            std::iota(all.begin(), all.end(), 0);
            return all;
        };
        return ForEach(ranks, [this](std::size_t rank) {
            return Row({
                Text([this, rank] { return Display::oneLine(listed_()[rank].name); }).lineLimit(1),
                Spacer(),
                Text([this, rank] { return cpuText(listed_()[rank]); }).fixedSize(),
                Text([this, rank] { return memoryText(listed_()[rank]); }).width(136, Align::trailing),
            }).font(Font(12)).padding(0, 5);
        });
    }

    Workbench& work_;
    const LiveSession& live_;
    QProperty<Resource> metric_{Resource::processor};
    QProperty<std::size_t> range_{60}; // samples
    QProperty<bool> backgroundOnly_{false};
    Derived<std::vector<ProcessSample>> listed_{[this] { return listedProcesses(); }};
};

} // namespace

View LivePerformancePanel(const Environment& env) {
    return Stateful<PerformancePanel>(env);
}

} // namespace nelm
