#include "ViewModels/LiveSession.h"

#include "Models/Localized.h"
#include "Models/MaintenanceError.h"
#include "Platform/Cancelled.h"
#include "Platform/RunningApplications.h"
#include "Platform/Volumes.h"
#include "Services/HistoryStore.h"

#include <algorithm>

namespace nelm {
namespace {

using Records = std::vector<OperationResult>;

// Only the engine's own errors have a text for the user.
QString describe(const std::exception& error, const MaintenanceError& otherwise) {
    const auto* known = dynamic_cast<const MaintenanceError*>(&error);
    return (known ? *known : otherwise).errorDescription();
}

Records newestFirst(Records batch, const Records& earlier) {
    batch.insert(batch.end(), earlier.begin(), earlier.end());
    return batch;
}

// Writes the first records of the list over a file that holds no others, or else sets that file aside.
bool save(const Records& records, const Records& known, const Path& url) {
    try {
        // The file may have been out of reach at the start, or written since by a second copy of nelm.
        HistoryStore::protectUnknown(known, url);
        HistoryStore::write(records, url);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

LiveSession::LiveSession(Path historyURL) : LiveSession(std::move(historyURL), Dependencies()) {}

LiveSession::LiveSession(Path historyURL, Dependencies dependencies)
    : historyURL_(std::move(historyURL)), dependencies_(std::move(dependencies)),
      history_(HistoryStore::read(historyURL_)) {
    refreshVolume();
}

const std::vector<RealItem>& LiveSession::knownApps() const {
    static const std::vector<RealItem> none;
    const SharedSnapshot& applications = applications_.value();
    return applications ? applications->items : none;
}

void LiveSession::refreshVolume() {
    if (const auto capacity = Volumes::capacity(access_ ? access_->url() : home())) {
        volumeTotal_ = capacity->total;
        volumeFree_ = capacity->free;
    }
}

void LiveSession::analyze(Path root, AnalysisKind kind, std::optional<QString> cacheOwner,
                          std::vector<Path> excludedPaths) {
    if (isBusy())
        return;
    const auto folder = std::make_shared<const ScopedFolder>(std::move(root));
    try {
        MaintenancePolicy::validateRoot(folder->url(), kind, cacheOwner, home());
    } catch (const std::exception& error) {
        message_ = describe(error, MaintenanceError::unavailable);
        return;
    }
    protectedPaths_ = std::move(excludedPaths);
    access_ = folder;
    dropSnapshot();
    isScanning_ = true;
    scanner_.start(
        [folder, kind, cacheOwner, excluded = protectedPaths_,
         with = dependencies_](const std::stop_token& stop) {
            return std::make_shared<const AnalysisSnapshot>(with.scan(
                folder->url(), kind, cacheOwner, RealAnalyzer::maximumEntries, excluded, stop, with.home));
        },
        [this](Outcome<SharedSnapshot> outcome) { finishScan(std::move(outcome)); });
}

void LiveSession::finishScan(Outcome<SharedSnapshot> outcome) {
    try {
        const SharedSnapshot result = outcome.get();
        snapshot_ = result;
        if (result->kind == AnalysisKind::applications)
            applications_ = result;
        refreshVolume();
    } catch (const Cancelled&) {
        message_ = tr("Anàlisi cancel·lada. No s’ha modificat cap element.");
    } catch (const std::exception& error) {
        message_ = describe(error, MaintenanceError::unavailable);
    }
    isScanning_ = false;
}

void LiveSession::rescan() {
    if (const SharedSnapshot last = snapshot())
        analyze(last->root, last->kind, last->cacheOwner, protectedPaths_);
}

void LiveSession::cancel() {
    scanner_.cancel();
    operation_.cancel();
}

void LiveSession::clearHistory() {
    if (isBusy())
        return;
    if (save({}, history(), historyURL_))
        history_ = Records();
    else
        message_ = tr("No s’ha pogut desar l’historial.");
}

void LiveSession::forgetFolder() {
    if (isBusy())
        return;
    access_ = nullptr;
    applications_ = nullptr;
    dropSnapshot();
}

void LiveSession::dropSnapshot() {
    snapshot_ = nullptr;
    selected_.setValue({});
    excluded_.setValue({});
    review_ = nullptr;
    message_ = std::nullopt;
}

void LiveSession::toggle(RealItem item) {
    const SharedSnapshot current = snapshot();
    if (isBusy() || !item.selectable() || excluded().contains(item.relativePath()) || !current ||
        std::ranges::find(current->items, item.id, &RealItem::id) == current->items.end())
        return;
    review_ = nullptr;
    std::set<QUuid> ids = selected();
    if (ids.erase(item.id) == 0)
        ids.insert(item.id);
    if (ids.size() > RealTrash::maximumBatchItems)
        message_ = tr("Revisa com a màxim 100 elements per operació.");
    else
        selected_ = std::move(ids);
}

void LiveSession::exclude(RealItem item) {
    if (isBusy())
        return;
    review_ = nullptr;
    std::set<QUuid> ids = selected();
    ids.erase(item.id);
    selected_ = std::move(ids);
    std::set<std::string> paths = excluded();
    paths.insert(item.relativePath());
    excluded_ = std::move(paths);
}

void LiveSession::clearSelection() {
    if (isBusy())
        return;
    selected_.setValue({});
    review_ = nullptr;
}

void LiveSession::prepareReview() {
    if (isBusy() || !snapshot())
        return;
    try {
        review_ = std::make_shared<const TrashPlan>(RealTrash::plan(*snapshot(), selected(), excluded()));
        message_ = std::nullopt;
    } catch (const MaintenanceError& error) {
        message_ = error.errorDescription();
    }
}

void LiveSession::dismissReview() {
    review_ = nullptr;
}

void LiveSession::confirm(QUuid planID) {
    const auto plan = review();
    const SharedSnapshot scanned = snapshot();
    if (isBusy() || !plan || plan->id != planID || !scanned || !access_)
        return;
    review_ = nullptr;
    isExecuting_ = true;
    selected_.setValue({});
    message_ = std::nullopt;
    operation_.start(
        [plan, scanned, excluded = excluded(), folder = access_, earlier = history(), url = historyURL_,
         with = dependencies_](const std::stop_token& stop) {
            // On the disk before the next item moves, so that a crash loses at most the item in flight.
            HistoryStore::BatchWriter history(earlier, url);
            const auto keepRecord = [&](const OperationResult& record) {
                try {
                    history.add(record);
                } catch (const std::exception&) {
                    // The write after the batch tries again, and says so if it fails too.
                }
            };
            return with.execute(*plan, *scanned, excluded, RunningApplications::bundleIDs,
                                RealTrash::systemTrash, keepRecord, stop, with.home);
        },
        [this, count = plan->items.size()](Outcome<Records> outcome) {
            finishBatch(std::move(outcome), count);
        });
}

void LiveSession::endBatch() {
    operation_.cancel();
    operation_.finish();
}

void LiveSession::finishBatch(Outcome<Records> outcome, std::size_t plannedCount) {
    try {
        recordBatch(outcome.get(), plannedCount);
    } catch (const Cancelled&) {
        // Stopped while an application was being verified, before the first move: nothing has failed.
        recordBatch({}, plannedCount);
    } catch (const std::exception& error) {
        recordRefusal(describe(error, MaintenanceError::trashFailed));
    }
    snapshot_ = nullptr;
    isExecuting_ = false;
    refreshVolume();
}

void LiveSession::recordBatch(Records records, std::size_t plannedCount) {
    const bool allMoved =
        std::cmp_equal(std::ranges::count_if(records, &OperationResult::moved), plannedCount);
    records = newestFirst(std::move(records), history());
    const bool saved = save(records, records, historyURL_);
    if (records.size() > HistoryStore::maximumRecords)
        records.resize(HistoryStore::maximumRecords);
    history_ = std::move(records);

    if (!saved)
        message_ = tr(
            "Operació feta, però no s’ha pogut desar l’historial. Revisa la Paperera abans de tancar nelm.");
    else if (allMoved)
        message_ = tr(
            "Operació completada. Consulta l’historial; l’espai no s’allibera fins que buides la Paperera.");
    else
        message_ =
            tr("Operació aturada o parcial. Consulta l’historial i torna a analitzar abans de continuar.");
}

void LiveSession::recordRefusal(const QString& reason) {
    message_ = reason;
    Records records =
        newestFirst({{.name = tr("Lot aturat abans de completar-se"), .detail = reason}}, history());
    // Nothing has moved, so the reason matters more than a failure to save it.
    save(records, records, historyURL_);
    history_ = std::move(records);
}

} // namespace nelm
