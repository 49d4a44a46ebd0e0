#include "ViewModels/DemoSession.h"

#include "Models/Localized.h"

#include <algorithm>

namespace nelm {
namespace {

int totalFiles(const std::vector<Candidate>& candidates) {
    int total = 0;
    for (const Candidate& candidate : candidates)
        total += candidate.fileCount;
    return total;
}

std::vector<Candidate> withRisk(std::vector<Candidate> candidates, Risk risk) {
    std::erase_if(candidates, [&](const Candidate& candidate) { return candidate.risk != risk; });
    return candidates;
}

} // namespace

DemoSession::DemoSession(std::shared_ptr<const DemoDataProviding> data)
    : data_(std::move(data)),
      history_(data_->history()), scanStages_{tr("Emmagatzematge"), tr("Fitxers temporals"),
                                              tr("Fitxers grans"), tr("Aplicacions"),
                                              tr("Configuracions i privacitat")} {
    stepTimer_.setSingleShot(true);
    stepTimer_.setTimerType(Qt::PreciseTimer);
    stepTimer_.callOnTimeout([this] { advance(); });
}

std::vector<Candidate> DemoSession::unique(std::vector<Candidate> candidates) {
    QSet<QString> seen;
    std::erase_if(candidates, [&](const Candidate& candidate) {
        const bool repeated = seen.contains(candidate.id);
        seen.insert(candidate.id);
        return repeated;
    });
    return candidates;
}

int DemoSession::stageIndex() const {
    const auto stages = static_cast<int>(scanStages_.size());
    return std::min(stages - 1, static_cast<int>(progress() * stages));
}

std::vector<Candidate> DemoSession::selected() const {
    const QSet<QString>& ticked = selectedIDs();
    std::vector<Candidate> chosen = unique(candidates());
    std::erase_if(chosen, [&](const Candidate& candidate) {
        return !candidate.selectable() || !ticked.contains(candidate.id);
    });
    return chosen;
}

Bytes DemoSession::selectedBytes() const {
    return totalBytes(selected());
}

int DemoSession::selectedCount() const {
    return totalFiles(selected());
}

std::vector<Candidate> DemoSession::lowRisk() const {
    return withRisk(candidates(), Risk::low);
}

std::vector<Candidate> DemoSession::reviewRequired() const {
    return withRisk(candidates(), Risk::review);
}

void DemoSession::start(bool preselect, const QSet<QString>& excluding, std::chrono::milliseconds tick) {
    scan_ = {preselect, excluding};
    stepTimer_.start(tick);
    reset(ScanPhase::scanning);
}

void DemoSession::cancel() {
    if (phase() != ScanPhase::scanning)
        return;
    stepTimer_.stop();
    reset(ScanPhase::cancelled);
}

void DemoSession::toggle(const Candidate& candidate) {
    const bool listed = std::ranges::count(candidates(), candidate.id, &Candidate::id) > 0;
    if (phase() != ScanPhase::results || !candidate.selectable() || !listed)
        return;
    QSet<QString> ticked = selectedIDs();
    if (!ticked.remove(candidate.id))
        ticked.insert(candidate.id);
    selectedIDs_ = ticked;
}

void DemoSession::review() {
    if (phase() == ScanPhase::results && !selected().empty())
        phase_ = ScanPhase::review;
}

void DemoSession::backToResults() {
    if (phase() == ScanPhase::review)
        phase_ = ScanPhase::results;
}

void DemoSession::completeSimulation() {
    const std::vector<Candidate> chosen = selected();
    if (phase() != ScanPhase::review || chosen.empty())
        return;
    completedBytes_ = totalBytes(chosen);
    completedCount_ = totalFiles(chosen);
    record(tr("Neteja simulada"), chosen,
           tr("S’ha completat el flux visual. Cap fitxer modificat. Espai real recuperat: 0 B."));
    phase_ = ScanPhase::completed;
}

void DemoSession::recordApplicationSimulation(const DemoApplication& application,
                                              const std::vector<Candidate>& selected) {
    std::vector<Candidate> chosen = unique(selected);
    std::erase_if(chosen, [&](const Candidate& part) {
        return !part.selectable() || std::ranges::count(application.components, part) == 0;
    });
    if (application.protected_ || chosen.empty())
        return;
    record(
        tr("Desinstal·lació simulada"), chosen,
        tr("Flux visual completat. Cap aplicació desinstal·lada. Les dades personals i compartides s’han exclòs."));
}

void DemoSession::reset(ScanPhase phase) {
    phase_ = phase;
    progress_ = 0;
    selectedIDs_ = QSet<QString>();
    candidates_ = std::vector<Candidate>();
}

void DemoSession::advance() {
    const bool isLast = ++scan_.step == scanSteps;
    if (!isLast)
        stepTimer_.start();
    progress_ = static_cast<double>(scan_.step) / scanSteps;
    if (isLast)
        finishScan();
}

void DemoSession::finishScan() {
    std::vector<Candidate> found = unique(data_->candidates());
    std::erase_if(found,
                  [&](const Candidate& candidate) { return scan_.excluding.contains(candidate.category); });
    candidates_ = std::move(found);

    QSet<QString> ticked;
    if (scan_.preselect)
        for (const Candidate& candidate : lowRisk())
            ticked.insert(candidate.id);
    selectedIDs_ = ticked;
    lastScan_ = now();
    phase_ = ScanPhase::results;
}

void DemoSession::record(const QString& title, const std::vector<Candidate>& parts, const QString& detail) {
    std::vector<HistoryEntry> entries = history();
    entries.insert(entries.begin(), {QUuid::createUuid(), now(), title, totalFiles(parts), totalBytes(parts),
                                     detail, tr("Simulació completada"), tr("Cap error simulat")});
    history_ = std::move(entries);
}

} // namespace nelm
