/*
 * Gathers entries into batches, has Parallel::start read the statuses of each full one, and passes
 * the results to onRead_ in the order of adding. The futures wait in underWay_, oldest first;
 * taking the front one keeps that order and limits how many are under way. A drain must follow the
 * last add, or a batch that never filled is not handed back.
 */
#include "Platform/StatusQueue.h"

#include "Platform/Files.h"
#include "Platform/Parallel.h"

namespace nelm {
namespace {

constexpr std::size_t maximumBatchEntries = 512;
// An entry keeps its folder open until it is handed back.
constexpr std::size_t maximumBatchFolders = 24;
constexpr std::size_t maximumBatchesUnderWay = 3;

std::vector<FolderWalk::Entry> withStatuses(std::vector<FolderWalk::Entry> batch) {
    for (FolderWalk::Entry& entry : batch)
        entry.status = Files::knownStatus(*entry.deferredIn, entry.name);
    return batch;
}

} // namespace

void StatusQueue::add(const FolderWalk::Entry& entry) {
    // Counts changes of folder, not different folders: entries from A, B and A again count as
    // three.
    if (waiting_.empty() || waiting_.back().deferredIn != entry.deferredIn)
        ++waitingFolders_;
    waiting_.reserve(maximumBatchEntries);
    waiting_.push_back(entry);
    if (waiting_.size() < maximumBatchEntries && waitingFolders_ < maximumBatchFolders)
        return;
    if (underWay_.size() == maximumBatchesUnderWay)
        handBackOldest();
    underWay_.push_back(Parallel::start(
        [batch = std::exchange(waiting_, {})]() mutable { return withStatuses(std::move(batch)); }));
    waitingFolders_ = 0;
}

void StatusQueue::drain() {
    // The unfilled batch is read on the calling thread while the others finish, but handed back
    // after them, as its entries are the newest.
    const Batch last = withStatuses(std::exchange(waiting_, {}));
    waitingFolders_ = 0;
    while (!underWay_.empty())
        handBackOldest();
    handBack(last);
}

void StatusQueue::handBack(const Batch& batch) {
    for (const FolderWalk::Entry& entry : batch)
        onRead_(entry);
}

void StatusQueue::handBackOldest() {
    const Batch oldest = underWay_.front().get();
    underWay_.pop_front();
    handBack(oldest);
}

} // namespace nelm
