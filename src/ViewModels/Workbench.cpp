/*
 * Runs analysis, duplicate comparison, resource readings and reminder changes on separate
 * background tasks, and publishes their outcomes as properties. Analysis and comparison exclude
 * one another through `isBusy`, which also blocks changes to exclusions and disks, while
 * monitoring and the reminder run beside them. Starting an analysis or a comparison clears the old
 * result; its handler then stores the new one or a message before it lifts the busy flag. Reminder
 * requests wait in a queue whose front is the running one, and the destructor drains that queue.
 */
#include "ViewModels/Workbench.h"

#include "Platform/Cancelled.h"
#include "Platform/Volumes.h"
#include "Platform/WeeklyReminder.h"
#include "ViewModels/AnalysisRun.h"
#include "ViewModels/PathText.h"

#include <QJsonArray>

#include <algorithm>

namespace nelm {
namespace {

constexpr auto exclusionsKey = "realExclusions";
constexpr auto applicationsKey = "analysisApplications";
constexpr auto protectionsKey = "analysisProtections";
constexpr auto filesKey = "analysisFiles";

// An entry that isn't a path is passed over, and left in the file as it is.
std::vector<Path> pathsIn(const QJsonValue& stored) {
    std::vector<Path> paths;
    for (const QJsonValue entry : stored.toArray())
        if (entry.isString())
            paths.push_back(PathText::decode(entry.toString()));
    return paths;
}

// Compares decoded paths, so an entry matches whether it was stored as plain text or as a file
// URL.
bool isPath(const QJsonValue& entry, const Path& url) {
    return entry.isString() && PathText::decode(entry.toString()) == url;
}

bool holds(const std::vector<Path>& paths, const Path& url) {
    return std::ranges::find(paths, url) != paths.end();
}

// Those whose id is `listed`, or isn't, in `ids`.
std::vector<SharedProposal> proposalsOf(const SharedReport& report, const QSet<QString>& ids, bool listed) {
    // Each pointer addresses a proposal inside the report but shares ownership of the whole
    // report, so it stays valid after `dropResults`. Without a report the list is empty.
    std::vector<SharedProposal> proposals;
    if (report)
        for (const AnalysisProposal& proposal : report->proposals())
            if (ids.contains(proposal.id) == listed)
                proposals.emplace_back(report, &proposal);
    return proposals;
}

} // namespace

Workbench::Workbench(SettingsStore& defaults, Dependencies dependencies)
    : defaults_(defaults), dependencies_(std::move(dependencies)),
      exclusions_(pathsIn(defaults.value(exclusionsKey))),
      includeApplications_(defaults.boolean(applicationsKey).value_or(true)),
      includeProtections_(defaults.boolean(protectionsKey).value_or(true)),
      includeFiles_(defaults.boolean(filesKey).value_or(true)) {
    // When the capacity can't be read, both figures stay zero.
    if (const auto capacity = Volumes::capacity(home())) {
        systemTotal_ = capacity->total;
        systemFree_ = capacity->free;
    }
    // The workbench holds the sole lasting reference. Once it is gone, the weak pointers in
    // `analyze` no longer lock and late stages are dropped, so capturing `this` is fine here.
    showStage_ = std::make_shared<ShowStage>([this](const QString& stage, double progress) {
        stage_ = stage;
        progress_ = progress;
    });
    // Single-shot, because the next pause begins when readings have arrived; a slow reading
    // therefore never overlaps with another.
    monitoringPause_.setSingleShot(true);
    monitoringPause_.setTimerType(Qt::PreciseTimer);
    monitoringPause_.callOnTimeout([this] { takeReadings(); });
}

Workbench::~Workbench() {
    cancel();
    // One `finish` isn't enough: when an outcome arrives, its request is popped and the next one
    // starts on the same task. The loop ends once the queue is empty.
    while (!reminderRequests_.empty())
        reminderTask_.finish();
}

// Only asks for a stop. The busy flags stay set until the handlers have run, so nothing new can
// start before that.
void Workbench::cancel() {
    cancellation_.request_stop();
    hashingTask_.cancel();
}

void Workbench::addExclusion(const Path& url) {
    if (isBusy())
        return;
    // A path with a trailing slash has no filename: "/a/b/" is stored as "/a/b", so both spellings
    // make one entry. The root "/" is its own parent and stays as it is.
    setExcluded(url.has_filename() ? url : url.parent_path(), true);
    // The results were worked out under the old exclusions.
    dropResults();
}

void Workbench::removeExclusion(const Path& url) {
    if (!isBusy())
        setExcluded(url, false);
}

void Workbench::setExcluded(const Path& url, bool excluded) {
    const bool saved = defaults_.update(exclusionsKey, [url, excluded](const QJsonValue& stored) {
        // Compared as bytes: here two spellings of an accent are two folders, and each needs its own entry.
        QJsonArray entries;
        // Adding keeps all entries; removing drops every entry that decodes to this path. Entries
        // that aren't paths survive both.
        for (const QJsonValue entry : stored.toArray())
            if (excluded || !isPath(entry, url))
                entries.append(entry);
        // Adding a path that is already listed changes nothing.
        if (excluded &&
            std::ranges::none_of(entries, [&](const QJsonValue& entry) { return isPath(entry, url); }))
            entries.append(PathText::encode(url));
        return entries;
    });
    // Read back from the store instead of edited here, so the list shown and the stored value
    // can't drift apart.
    exclusions_ = pathsIn(defaults_.value(exclusionsKey));
    // A successful save withdraws an earlier warning about saving, but leaves any other message on
    // screen.
    if (!saved)
        message_ = unsavedMessage();
    else if (message() == unsavedMessage())
        message_ = std::nullopt;
}

QString Workbench::unsavedMessage() {
    return tr("No s’ha pogut desar la configuració.");
}

void Workbench::setIncludeApplications(bool include) {
    defaults_.set(applicationsKey, include);
    includeApplications_ = include;
}

void Workbench::setIncludeProtections(bool include) {
    defaults_.set(protectionsKey, include);
    includeProtections_ = include;
}

void Workbench::setIncludeFiles(bool include) {
    defaults_.set(filesKey, include);
    includeFiles_ = include;
}

bool Workbench::hasStartupDiskAccess() const {
    return holds(authorizedDisks(), DiskAnalysis::startupDisk());
}

bool Workbench::authorizeDisk(const Path& url) {
    if (isBusy())
        return false;
    auto folder = std::make_shared<const ScopedFolder>(url);
    try {
        DiskAnalysis::validateVolume(url);
    } catch (const std::exception&) {
        message_ = tr(
            "Has triat una carpeta o una ubicació no compatible. Cal seleccionar l’arrel d’una unitat local, com Macintosh HD.");
        return false;
    }
    // A disk that is already authorised isn't added again, yet the call still succeeds and clears
    // the message. The scope and the path are added together, so both lists cover the same disks.
    if (!holds(authorizedDisks(), url)) {
        diskScopes_.push_back(std::move(folder));
        std::vector<Path> disks = authorizedDisks();
        disks.push_back(url);
        authorizedDisks_ = std::move(disks);
    }
    message_ = std::nullopt;
    return true;
}

void Workbench::forgetAreas() {
    if (isBusy())
        return;
    diskScopes_.clear();
    authorizedDisks_.setValue({});
    dropResults();
    clearProposalSelection();
}

void Workbench::dropResults() {
    report_ = nullptr;
    duplicates_ = nullptr;
}

void Workbench::analyze() {
    if (isBusy())
        return;
    // A stop request can't be taken back, so a new run needs a new source; otherwise it would
    // start out cancelled.
    cancellation_ = std::stop_source();
    scanning_ = true;
    message_ = std::nullopt;
    progress_ = 0;
    dropResults();
    restoreProposals();
    clearProposalSelection();

    // Stages and outcome go through the same queue, so they arrive in order.
    const auto announce = [receiver = std::weak_ptr(showStage_)](const QString& stage, double progress) {
        const auto deliver = [receiver, stage, progress] {
            if (const auto show = receiver.lock())
                (*show)(stage, progress);
        };
        // The run calls this from the background, while `stage_` and `progress_` belong to the
        // main thread, hence the queued call.
        QMetaObject::invokeMethod(QCoreApplication::instance(), deliver, Qt::QueuedConnection);
    };
    // The request shares its stop state with `cancellation_`, which is how `cancel` reaches the
    // run.
    const AnalysisRun::Request request{diskScopes_, exclusions(), dependencies_, announce, cancellation_};
    task_.start([request](const std::stop_token& stop) { return AnalysisRun::perform(request, stop); },
                [this](Outcome<SharedReport> outcome) { finishAnalysis(std::move(outcome)); });
}

void Workbench::finishAnalysis(Outcome<SharedReport> outcome) {
    try {
        // Asked here, since the user may cancel while a finished report is still on its way.
        throwIfCancelled(cancellation_.get_token());
        report_ = outcome.get();
        progress_ = 1;
        message_ = tr("Informe preparat. No s’ha modificat cap fitxer.");
    } catch (const Cancelled&) {
        message_ = tr("Anàlisi cancel·lada. No s’ha modificat cap fitxer.");
    } catch (const std::exception&) {
        message_ = tr("No s’ha pogut completar la lectura.");
    }
    // Cleared last and after every outcome, so an observer of this flag finds the report and the
    // message already set.
    scanning_ = false;
}

std::vector<SharedProposal> Workbench::selectedProposals() const {
    return proposalsOf(report(), selectedProposalIDs(), true);
}

std::vector<SharedProposal> Workbench::visibleProposals() const {
    return proposalsOf(report(), ignoredProposalIDs(), false);
}

void Workbench::toggleProposal(const QString& id) {
    // An id that the current report doesn't hold is ignored, so a stale row can't enter the
    // selection.
    if (isBusy() || !report() || std::ranges::count(report()->proposals(), id, &AnalysisProposal::id) == 0)
        return;
    QSet<QString> ids = selectedProposalIDs();
    // `remove` tells whether the id was there: with {a}, toggling a leaves the set empty, and
    // toggling it again restores {a}.
    if (!ids.remove(id))
        ids.insert(id);
    selectedProposalIDs_ = std::move(ids);
}

void Workbench::ignoreProposal(const QString& id) {
    const QSet<QString> ignored{id};
    ignoredProposalIDs_ = ignoredProposalIDs() + ignored;
    // Deselected as well, because `selectedProposals` doesn't look at the ignored ids.
    selectedProposalIDs_ = selectedProposalIDs() - ignored;
}

void Workbench::clearProposalSelection() {
    selectedProposalIDs_.setValue({});
}

void Workbench::restoreProposals() {
    ignoredProposalIDs_.setValue({});
}

std::shared_ptr<const DuplicateResult> Workbench::duplicatesOf(const QUuid& snapshotID) const {
    const auto result = duplicates();
    return snapshotID == comparedSnapshotID_ ? result : nullptr;
}

void Workbench::findDuplicates(SharedSnapshot snapshot) {
    if (isBusy())
        return;
    hashing_ = true;
    duplicates_ = nullptr;
    // Set at the start, so `duplicatesOf` can tell which snapshot the coming result belongs to.
    comparedSnapshotID_ = snapshot->id;
    // The task holds the snapshot itself, so it stays alive even if the caller lets go of it.
    hashingTask_.start(
        [snapshot, find = dependencies_.findDuplicates](const std::stop_token& stop) {
            return find(*snapshot, AnalysisRun::maximumComparedBytes, stop);
        },
        [this](Outcome<DuplicateResult> outcome) {
            try {
                // `get` throws when the comparison failed or was stopped; the result then stays
                // null, as it was cleared at the start.
                duplicates_ = std::make_shared<const DuplicateResult>(outcome.get());
                message_ =
                    tr("Comparació completada per contingut SHA-256. Cap còpia seleccionada automàticament.");
            } catch (const std::exception&) {
                message_ = tr("Comparació interrompuda. Torna a analitzar abans de continuar.");
            }
            hashing_ = false;
        });
}

void Workbench::clearDuplicates() {
    if (!hashing())
        duplicates_ = nullptr;
}

void Workbench::startMonitoring() {
    if (monitoring())
        return;
    takeReadings();
    monitoring_ = true;
}

void Workbench::stopMonitoring() {
    // Monitoring alternates between a reading and a pause, so both must end, or the one left would
    // start the next round. The samples taken so far stay.
    monitorTask_.abandon();
    monitoringPause_.stop();
    monitoring_ = false;
}

void Workbench::takeReadings() {
    monitorTask_.start(
        [monitor = dependencies_.monitor](const std::stop_token&) {
            return std::pair{monitor->sample(), monitor->processes()};
        },
        [this](auto outcome) {
            try {
                auto [sample, processes] = outcome.get();
                // First, so that an observer who stops the monitoring stops this pause too.
                monitoringPause_.start(dependencies_.monitoringPause);
                appendSample(sample);
                processes_ = std::move(processes);
            } catch (const std::exception&) {
                stopMonitoring();
                message_ = tr("No s’ha pogut completar la lectura.");
            }
        });
}

void Workbench::appendSample(const ResourceSample& sample) {
    std::vector<ResourceSample> kept = samples();
    // With 360 samples kept, the new one makes 361 and the oldest goes. The work is done on a
    // copy, so observers see a single change.
    kept.push_back(sample);
    if (kept.size() > maximumSamples)
        kept.erase(kept.begin());
    samples_ = std::move(kept);
}

void Workbench::setWeeklyReminder(bool enabled) {
    // Switching off shows at once. Switching on shows only when scheduling has succeeded, since
    // notifications may be refused.
    if (!enabled) {
        reminderEnabled_ = false;
        enqueue([this, run = dependencies_.runTool] {
            WeeklyReminder::remove(run);
            // Again, because a request that was ahead of this one may have switched it on.
            return [this] { reminderEnabled_ = false; };
        });
        return;
    }
    enqueue([this, run = dependencies_.runTool] {
        const auto outcome = WeeklyReminder::schedule(
            tr("Una mirada al teu Mac"),
            tr("Obre nelm quan et vagi bé per revisar l’espai i els recursos. No s’executarà cap neteja automàtica."),
            run);
        return [this, outcome] {
            if (outcome == WeeklyReminder::Outcome::scheduled)
                reminderEnabled_ = true;
            else if (outcome == WeeklyReminder::Outcome::refused)
                message_ =
                    tr("Les notificacions no estan autoritzades. Pots revisar-ho als ajustos de macOS.");
            else
                message_ = tr("No s’ha pogut programar el recordatori.");
        };
    });
}

void Workbench::refreshReminder() {
    enqueue([this, run = dependencies_.runTool] {
        // The query runs in the background, while the capture is being built; only the assignment
        // is left for the main thread. Being queued, it sees the effect of the changes requested
        // before it.
        return [this, scheduled = WeeklyReminder::isScheduled(run)] { reminderEnabled_ = scheduled; };
    });
}

void Workbench::enqueue(ReminderRequest request) {
    reminderRequests_.push_back(std::move(request));
    // The running request stays at the front until its outcome arrives, so a size of one means
    // that nothing was running. A second request makes it two and just waits.
    if (reminderRequests_.size() == 1)
        sendReminderRequest();
}

void Workbench::sendReminderRequest() {
    reminderTask_.start([request = reminderRequests_.front()](const std::stop_token&) { return request(); },
                        [this](Outcome<std::function<void()>> outcome) {
                            // The queue moves on before the answer is applied, so a failed request
                            // can't hold up those behind it.
                            reminderRequests_.pop_front();
                            if (!reminderRequests_.empty())
                                sendReminderRequest();
                            try {
                                // `get` rethrows a failure of the background part; the second call
                                // runs the part meant for the main thread.
                                outcome.get()();
                            } catch (const std::exception&) {
                                message_ = tr("No s’ha pogut programar el recordatori.");
                            }
                        });
}

} // namespace nelm
