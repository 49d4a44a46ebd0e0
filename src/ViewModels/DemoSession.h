// The state of the demonstration mode: a simulated cleanup and a history that lives in memory.
#pragma once

#include "Models/ScanPhase.h"
#include "Services/ServiceContracts.h"

#include <QProperty>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <memory>

namespace nelm {

// An operation does nothing in a phase where it doesn't apply.
class DemoSession {
public:
    static constexpr int scanSteps = 50;
    static constexpr std::chrono::milliseconds standardTick{90};

    explicit DemoSession(std::shared_ptr<const DemoDataProviding> data);

    // The first candidate of each identifier, in order.
    static std::vector<Candidate> unique(std::vector<Candidate> candidates);

    const DemoDataProviding& data() const { return *data_; }
    ScanPhase phase() const { return phase_; }
    double progress() const { return progress_; }
    const QSet<QString>& selectedIDs() const { return selectedIDs_.value(); }
    const std::vector<Candidate>& candidates() const { return candidates_.value(); }
    const std::vector<HistoryEntry>& history() const { return history_.value(); }
    std::optional<Date> lastScan() const { return lastScan_.value(); }
    Bytes completedBytes() const { return completedBytes_; }
    int completedCount() const { return completedCount_; }
    const QStringList& scanStages() const { return scanStages_; }

    int stageIndex() const;
    std::vector<Candidate> selected() const;
    Bytes selectedBytes() const;
    // A number of files, not of candidates.
    int selectedCount() const;
    std::vector<Candidate> lowRisk() const;
    std::vector<Candidate> reviewRequired() const;

    // Restarts the scan in any phase. `excluding` holds category names and `tick` is the length of a step.
    void start(bool preselect, const QSet<QString>& excluding, std::chrono::milliseconds tick = standardTick);
    void cancel();
    void toggle(const Candidate& candidate);
    void review();
    void backToResults();
    void completeSimulation();
    // Counts only the application's own, unprotected components among `selected`.
    void recordApplicationSimulation(const DemoApplication& application,
                                     const std::vector<Candidate>& selected);

private:
    struct Scan {
        bool preselect = false;
        QSet<QString> excluding;
        int step = 0;
    };

    void reset(ScanPhase phase);
    void advance();
    void finishScan();
    void record(const QString& title, const std::vector<Candidate>& parts, const QString& detail);

    std::shared_ptr<const DemoDataProviding> data_;
    QProperty<ScanPhase> phase_{ScanPhase::idle};
    QProperty<double> progress_{0};
    QProperty<QSet<QString>> selectedIDs_;
    QProperty<std::vector<Candidate>> candidates_;
    QProperty<std::vector<HistoryEntry>> history_;
    QProperty<std::optional<Date>> lastScan_;
    QProperty<Bytes> completedBytes_{0};
    QProperty<int> completedCount_{0};
    QStringList scanStages_;
    Scan scan_;
    // The one timer serves every scan, so a superseded one has no step left to take.
    QTimer stepTimer_;
};

} // namespace nelm
