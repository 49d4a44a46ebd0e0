// The state behind the whole-machine analysis, its report, the resource monitoring and their settings.
#pragma once

#include "Platform/BackgroundTask.h"
#include "Platform/SettingsStore.h"
#include "ViewModels/ScopedFolder.h"
#include "ViewModels/SystemReport.h"
#include "ViewModels/WorkbenchDependencies.h"

#include <QProperty>
#include <QSet>
#include <QTimer>

#include <deque>

namespace nelm {

// No operation throws or waits: a failure becomes the message.
class Workbench {
public:
    using Dependencies = WorkbenchDependencies;

    static constexpr std::size_t maximumSamples = 360;

    explicit Workbench(SettingsStore& defaults, Dependencies dependencies = {});
    // Cancels its work, except for changes to the reminder, which it waits for.
    ~Workbench();

    const Dependencies& dependencies() const { return dependencies_; }
    const Path& home() const { return dependencies_.home; }
    bool isBusy() const { return scanning() || hashing(); }
    std::optional<QString> message() const { return message_.value(); }
    // Of the home folder's volume, as it was at the start.
    Bytes systemTotal() const { return systemTotal_; }
    Bytes systemFree() const { return systemFree_; }
    // Stops the analysis or the comparison, never the monitoring.
    void cancel();

    const std::vector<Path>& exclusions() const { return exclusions_.value(); }
    void addExclusion(const Path& url);
    void removeExclusion(const Path& url);
    // The message after a change to the exclusions that holds for this run only.
    static QString unsavedMessage();

    // Stored and shown; a run covers everything whatever they say.
    bool includeApplications() const { return includeApplications_; }
    bool includeProtections() const { return includeProtections_; }
    bool includeFiles() const { return includeFiles_; }
    void setIncludeApplications(bool include);
    void setIncludeProtections(bool include);
    void setIncludeFiles(bool include);

    const std::vector<Path>& authorizedDisks() const { return authorizedDisks_.value(); }
    bool hasStartupDiskAccess() const;
    bool authorizeDisk(const Path& url);
    void forgetAreas();

    bool scanning() const { return scanning_; }
    QString stage() const { return stage_.value(); }
    double progress() const { return progress_; }
    SharedReport report() const { return report_.value(); }
    void analyze();

    const QSet<QString>& selectedProposalIDs() const { return selectedProposalIDs_.value(); }
    const QSet<QString>& ignoredProposalIDs() const { return ignoredProposalIDs_.value(); }
    // In the report's order.
    std::vector<SharedProposal> selectedProposals() const;
    std::vector<SharedProposal> visibleProposals() const;
    void toggleProposal(const QString& id);
    void ignoreProposal(const QString& id);
    void clearProposalSelection();
    void restoreProposals();

    bool hashing() const { return hashing_; }
    std::shared_ptr<const DuplicateResult> duplicates() const { return duplicates_.value(); }
    // Null unless the result belongs to this snapshot: another may be on screen by the time it arrives.
    std::shared_ptr<const DuplicateResult> duplicatesOf(const QUuid& snapshotID) const;
    void findDuplicates(SharedSnapshot snapshot);
    void clearDuplicates();

    bool monitoring() const { return monitoring_; }
    // Oldest first.
    const std::vector<ResourceSample>& samples() const { return samples_.value(); }
    const std::vector<ProcessSample>& processes() const { return processes_.value(); }
    void startMonitoring();
    void stopMonitoring();

    bool reminderEnabled() const { return reminderEnabled_; }
    void setWeeklyReminder(bool enabled);
    void refreshReminder();

private:
    using ShowStage = std::function<void(const QString&, double)>;
    // Runs in the background and returns what the main thread is to do with its answer.
    using ReminderRequest = std::function<std::function<void()>()>;

    void setExcluded(const Path& url, bool excluded);
    void dropResults();
    void finishAnalysis(Outcome<SharedReport> outcome);
    void takeReadings();
    void appendSample(const ResourceSample& sample);
    void enqueue(ReminderRequest request);
    void sendReminderRequest();

    SettingsStore& defaults_;
    Dependencies dependencies_;
    QProperty<std::optional<QString>> message_;
    Bytes systemTotal_ = 0;
    Bytes systemFree_ = 0;
    QProperty<std::vector<Path>> exclusions_;
    QProperty<bool> includeApplications_;
    QProperty<bool> includeProtections_;
    QProperty<bool> includeFiles_;
    QProperty<std::vector<Path>> authorizedDisks_;
    std::vector<SharedFolder> diskScopes_;

    QProperty<bool> scanning_{false};
    QProperty<QString> stage_;
    QProperty<double> progress_{0};
    QProperty<SharedReport> report_;
    QProperty<QSet<QString>> selectedProposalIDs_;
    QProperty<QSet<QString>> ignoredProposalIDs_;
    std::stop_source cancellation_;
    // A run holds it weakly, because a stage may be announced after the workbench is gone.
    std::shared_ptr<ShowStage> showStage_;

    QProperty<bool> hashing_{false};
    QProperty<std::shared_ptr<const DuplicateResult>> duplicates_;
    QUuid comparedSnapshotID_;

    QProperty<bool> monitoring_{false};
    QProperty<std::vector<ResourceSample>> samples_;
    QProperty<std::vector<ProcessSample>> processes_;
    QTimer monitoringPause_;

    QProperty<bool> reminderEnabled_{false};
    // One at a time, the running one first, so that the last flip of the switch is the one that holds.
    std::deque<ReminderRequest> reminderRequests_;

    BackgroundTask task_;
    BackgroundTask hashingTask_;
    BackgroundTask monitorTask_;
    BackgroundTask reminderTask_;
};

} // namespace nelm
