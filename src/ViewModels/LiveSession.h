// The state of the live mode: one authorised folder, its scan, a reviewed batch and the history.
#pragma once

#include "Platform/BackgroundTask.h"
#include "Services/RealMaintenance/RealAnalyzer.h"
#include "Services/RealMaintenance/RealTrash.h"
#include "ViewModels/ScopedFolder.h"

#include <QProperty>

namespace nelm {

// No operation throws: a failure becomes the message. While the session is busy, only `cancel`,
// `endBatch` and `dismissReview` act.
class LiveSession {
public:
    struct Dependencies {
        Path home = MaintenancePolicy::userHome();
        std::function<decltype(RealAnalyzer::scan)> scan = RealAnalyzer::scan;
        std::function<decltype(RealTrash::execute)> execute = RealTrash::execute;
    };

    explicit LiveSession(Path historyURL);
    LiveSession(Path historyURL, Dependencies dependencies);
    ~LiveSession() { endBatch(); }

    const Path& home() const { return dependencies_.home; }
    bool isDemo() const { return isDemo_; }
    SharedSnapshot snapshot() const { return snapshot_.value(); }
    const std::set<QUuid>& selected() const { return selected_.value(); }
    // Relative paths within the scanned folder.
    const std::set<std::string>& excluded() const { return excluded_.value(); }
    std::shared_ptr<const TrashPlan> review() const { return review_.value(); }
    bool isScanning() const { return isScanning_; }
    bool isExecuting() const { return isExecuting_; }
    bool isBusy() const { return isScanning() || isExecuting(); }
    std::optional<QString> message() const { return message_.value(); }
    // Newest first.
    const std::vector<OperationResult>& history() const { return history_.value(); }
    // The items of the last scan of applications.
    const std::vector<RealItem>& knownApps() const;
    // Of the volume that holds the authorised folder, or else the home folder.
    Bytes volumeTotal() const { return volumeTotal_; }
    Bytes volumeFree() const { return volumeFree_; }

    void setIsDemo(bool isDemo) { isDemo_ = isDemo; }
    void refreshVolume();

    // Arguments are copies wherever a change of state may remove the row or the snapshot that they came from.
    void analyze(Path root, AnalysisKind kind, std::optional<QString> cacheOwner,
                 std::vector<Path> excludedPaths);
    // With the excluded paths of the last scan.
    void rescan();
    void cancel();
    void clearHistory();
    void forgetFolder();

    void toggle(RealItem item);
    void exclude(RealItem item);
    void clearSelection();
    void prepareReview();
    void dismissReview();
    void confirm(QUuid planID);
    // Stops a running batch after its current item, and waits to record what has moved.
    void endBatch();

private:
    using Records = std::vector<OperationResult>;

    void dropSnapshot();
    void finishScan(Outcome<SharedSnapshot> outcome);
    void finishBatch(Outcome<Records> outcome, std::size_t plannedCount);
    void recordBatch(Records records, std::size_t plannedCount);
    void recordRefusal(const QString& reason);

    Path historyURL_;
    Dependencies dependencies_;
    QProperty<bool> isDemo_{false};
    QProperty<SharedSnapshot> snapshot_;
    QProperty<std::set<QUuid>> selected_;
    QProperty<std::set<std::string>> excluded_;
    QProperty<std::shared_ptr<const TrashPlan>> review_;
    QProperty<bool> isScanning_{false};
    QProperty<bool> isExecuting_{false};
    QProperty<std::optional<QString>> message_;
    QProperty<Records> history_;
    QProperty<SharedSnapshot> applications_;
    QProperty<Bytes> volumeTotal_{0};
    QProperty<Bytes> volumeFree_{0};
    SharedFolder access_;
    std::vector<Path> protectedPaths_;
    BackgroundTask scanner_;
    BackgroundTask operation_;
};

} // namespace nelm
