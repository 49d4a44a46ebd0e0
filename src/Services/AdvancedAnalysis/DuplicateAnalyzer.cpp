#include "Services/AdvancedAnalysis/DuplicateAnalyzer.h"

#include "Models/Display.h"
#include "Models/MaintenanceError.h"
#include "Platform/Cancelled.h"
#include "Platform/FileReader.h"
#include "Platform/Parallel.h"
#include "Platform/Sha256.h"
#include "Services/RealMaintenance/MaintenancePolicy.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>

namespace nelm::DuplicateAnalyzer {
namespace {

// Most files without a twin differ from the others of their size within their first bytes.
constexpr Bytes firstBlockBytes = 4'096;
// Files of one size are compared again after each such block.
constexpr Bytes blockBytes = 1'048'576;
// Small enough to be still in the processor's cache when it is hashed.
constexpr Bytes maximumReadBytes = 131'072;

struct Comparison {
    const RealItem* item = nullptr;
    std::optional<Sha256> hash; // while the file is being read
    Bytes hashed = 0;
    QByteArray hashedSoFar;        // the digest of the bytes hashed so far
    bool alone = false;            // no other file of its size begins with those bytes
    std::optional<QString> digest; // the whole file's, once it has been read and checked again
    bool skipped = false;          // over the budget, or its reading failed
};

// The files that share their size with another, smallest first.
std::vector<Comparison> comparisonsOf(const AnalysisSnapshot& snapshot) {
    std::map<Bytes, std::vector<const RealItem*>> bySize;
    // Two paths to one file are no copies: moving either takes the only one.
    std::set<std::pair<std::uint64_t, std::uint64_t>> seen;
    for (const RealItem& item : snapshot.items)
        if (!item.isApplication && item.selectable() && item.bytes > 0 &&
            seen.emplace(item.identity.device, item.identity.inode).second)
            bySize[item.bytes].push_back(&item);

    std::vector<Comparison> comparisons;
    for (const auto& [bytes, members] : bySize)
        if (members.size() > 1)
            for (const RealItem* item : members)
                comparisons.push_back({.item = item});
    return comparisons;
}

void requireUnchanged(bool condition) {
    if (!condition)
        throw MaintenanceError(MaintenanceError::changed);
}

FileReader opened(const RealItem& item) {
    FileReader file(item.url);
    if (!file)
        throw MaintenanceError(MaintenanceError::unavailable);
    // The name may have passed to another object since it was last looked at.
    const auto status = file.status();
    requireUnchanged(status && status->device == item.identity.device &&
                     status->inode == item.identity.inode && status->isRegularFile());
    return file;
}

// Hashes the file's next block, or all that is left of it. Once no other file of its size begins alike, the
// rest is not read, but the file is still checked as after its last read, so that it fails as it would have.
void readOn(Comparison& comparison, const AnalysisSnapshot& snapshot, const std::stop_token& stop) {
    const RealItem& item = *comparison.item;
    throwIfCancelled(stop);
    if (comparison.alone) {
        requireUnchanged(FileIdentity::read(item.url) == item.identity);
        comparison.hash.reset();
        return;
    }
    if (!comparison.hash) {
        const auto inspection = MaintenancePolicy::inspect(item.url, snapshot.root, snapshot.kind,
                                                           /*application=*/false, /*readOnly=*/false);
        requireUnchanged(inspection.identity == item.identity);
        comparison.hash.emplace();
    }
    // Opened again for each block, so that a large group of files holds no more descriptors than threads.
    const FileReader file = opened(item);
    // One byte past the recorded size, to see the file end where it should.
    const Bytes end =
        std::min(item.bytes + 1, comparison.hashed + (comparison.hashed == 0 ? firstBlockBytes : blockBytes));
    const auto buffer =
        std::make_unique_for_overwrite<char[]>(std::min(end - comparison.hashed, maximumReadBytes));
    while (comparison.hashed < end) {
        const auto wanted = static_cast<std::size_t>(std::min(end - comparison.hashed, maximumReadBytes));
        const std::size_t length = file.readAt(comparison.hashed, {buffer.get(), wanted});
        if (length > 0) {
            throwIfCancelled(stop);
            comparison.hashed += static_cast<Bytes>(length);
            requireUnchanged(comparison.hashed <= item.bytes);
            comparison.hash->add({buffer.get(), length});
        }
        if (length < wanted) {
            requireUnchanged(comparison.hashed == item.bytes &&
                             FileIdentity::read(item.url) == item.identity);
            comparison.digest = comparison.hash->finish();
            comparison.hash.reset();
            return;
        }
    }
    comparison.hashedSoFar = comparison.hash->soFar();
}

// Files of one size that have begun alike. Once each has read its next block, they are compared again.
struct Alike {
    std::vector<Comparison*> files;
    std::size_t reading = 0;
};

// A file's next block, or the last check of a file that no other begins like.
using Turn = std::pair<Comparison*, std::shared_ptr<Alike>>;

void readTogether(std::vector<Comparison*> files, std::vector<Turn>& turns) {
    const auto alike = std::make_shared<Alike>(Alike{.files = std::move(files)});
    alike->reading = alike->files.size();
    for (Comparison* file : alike->files)
        turns.emplace_back(file, alike);
}

void compareAgain(const Alike& alike, std::vector<Turn>& turns) {
    std::map<QByteArray, std::vector<Comparison*>> byStart;
    for (Comparison* file : alike.files)
        if (file->hash)
            byStart[file->hashedSoFar].push_back(file);
    for (auto& [start, files] : byStart) {
        if (files.size() > 1) {
            readTogether(std::move(files), turns);
        } else {
            files.front()->alone = true;
            turns.emplace_back(files.front(), nullptr);
        }
    }
}

// Files of one size are read side by side, a block at a time, and each only as long as another shares its
// start. The budget is charged in order and by the recorded sizes, so the readers' pace cannot change the
// result.
void fillDigests(std::vector<Comparison>& comparisons, const AnalysisSnapshot& snapshot, Bytes budget,
                 const std::stop_token& stop) {
    std::vector<Turn> turns;
    std::vector<Comparison*> ofOneSize;
    for (Comparison& comparison : comparisons) {
        comparison.skipped = comparison.item->bytes > budget;
        if (comparison.skipped)
            continue;
        budget -= comparison.item->bytes;
        if (!ofOneSize.empty() && ofOneSize.front()->item->bytes != comparison.item->bytes)
            readTogether(std::exchange(ofOneSize, {}), turns);
        ofOneSize.push_back(&comparison);
    }
    if (!ofOneSize.empty())
        readTogether(std::move(ofOneSize), turns);

    std::mutex mutex;
    std::condition_variable changed;
    std::size_t running = 0;
    // A thread waits only for turns that a running one may still add, never for a thread that didn't start.
    Parallel::forEach(turns.size(), [&](std::size_t) {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return !turns.empty() || running == 0; });
            if (turns.empty())
                return;
            const auto [comparison, alike] = std::move(turns.back());
            turns.pop_back();
            ++running;
            lock.unlock();
            try {
                readOn(*comparison, snapshot, stop);
            } catch (const std::exception&) {
                comparison->hash.reset();
                comparison->skipped = true;
            }
            lock.lock();
            --running;
            if (alike && --alike->reading == 0)
                compareAgain(*alike, turns);
            changed.notify_all();
        }
    });
    throwIfCancelled(stop);
}

DuplicateSet orderedSet(const QString& id, const std::vector<const RealItem*>& members) {
    // An accent sorts alike whether or not the name stores it composed.
    std::multimap<QString, const RealItem*> byPath;
    for (const RealItem* item : members)
        byPath.emplace(Display::path(item->url).normalized(QString::NormalizationForm_C), item);

    DuplicateSet set{.id = id};
    for (const auto& [path, item] : byPath)
        set.items.push_back(*item);
    return set;
}

} // namespace

DuplicateResult find(const AnalysisSnapshot& snapshot, Bytes maximumBytes, const std::stop_token& stop) {
    std::vector<Comparison> comparisons = comparisonsOf(snapshot);
    fillDigests(comparisons, snapshot, maximumBytes, stop);

    DuplicateResult result;
    std::map<QString, std::vector<const RealItem*>> byDigest;
    for (const Comparison& comparison : comparisons) {
        if (comparison.digest)
            byDigest[*comparison.digest].push_back(comparison.item);
        result.skipped += comparison.skipped ? 1 : 0;
    }
    for (const auto& [id, members] : byDigest)
        if (members.size() > 1)
            result.groups.push_back(orderedSet(id, members));
    std::ranges::stable_sort(result.groups, std::greater(), &DuplicateSet::redundantBytes);
    return result;
}

} // namespace nelm::DuplicateAnalyzer
