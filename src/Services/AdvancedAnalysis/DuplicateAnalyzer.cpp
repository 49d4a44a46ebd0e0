#include "Services/AdvancedAnalysis/DuplicateAnalyzer.h"

#include "Models/Display.h"
#include "Models/MaintenanceError.h"
#include "Platform/Cancelled.h"
#include "Platform/FileReader.h"
#include "Platform/Parallel.h"
#include "Platform/Sha256.h"
#include "Services/RealMaintenance/MaintenancePolicy.h"

#include <algorithm>
#include <map>
#include <set>

namespace nelm::DuplicateAnalyzer {
namespace {

// Small enough to be still in the processor's cache when it is hashed.
constexpr Bytes maximumReadBytes = 131'072;

struct Comparison {
    const RealItem* item = nullptr;
    std::optional<QString> digest; // absent while the file is uncompared
};

// The files that share their size with another, smallest first.
std::vector<Comparison> comparisonsOf(const AnalysisSnapshot& snapshot) {
    std::map<Bytes, std::vector<Comparison>> bySize;
    // Two paths to one file are no copies: moving either takes the only one.
    std::set<std::pair<std::uint64_t, std::uint64_t>> seen;
    for (const RealItem& item : snapshot.items)
        if (!item.isApplication && item.selectable() && item.bytes > 0 &&
            seen.emplace(item.identity.device, item.identity.inode).second)
            bySize[item.bytes].push_back({&item});

    std::vector<Comparison> comparisons;
    for (const auto& [bytes, members] : bySize)
        if (members.size() > 1)
            comparisons.insert(comparisons.end(), members.begin(), members.end());
    return comparisons;
}

void requireUnchanged(bool condition) {
    if (!condition)
        throw MaintenanceError(MaintenanceError::changed);
}

QString digest(const RealItem& item, const AnalysisSnapshot& snapshot, const std::stop_token& stop) {
    throwIfCancelled(stop);
    const auto inspection = MaintenancePolicy::inspect(item.url, snapshot.root, snapshot.kind,
                                                       /*application=*/false, /*readOnly=*/false);
    requireUnchanged(inspection.identity == item.identity);

    FileReader file(item.url);
    if (!file)
        throw MaintenanceError(MaintenanceError::unavailable);
    // The name may have passed to another object since the inspection.
    const auto opened = file.status();
    requireUnchanged(opened && opened->device == item.identity.device &&
                     opened->inode == item.identity.inode && opened->isRegularFile());

    Sha256 hash;
    Bytes count = 0;
    std::vector<char> buffer(std::min(item.bytes, maximumReadBytes));
    while (const std::size_t length = file.read(buffer)) {
        throwIfCancelled(stop);
        count += static_cast<Bytes>(length);
        requireUnchanged(count <= item.bytes);
        hash.add({buffer.data(), length});
    }
    requireUnchanged(count == item.bytes && FileIdentity::read(item.url) == item.identity);
    return hash.finish();
}

// The budget is charged in order and whatever a read brings, so the readers' pace cannot change the result.
void fillDigests(std::vector<Comparison>& comparisons, const AnalysisSnapshot& snapshot, Bytes budget,
                 const std::stop_token& stop) {
    std::size_t affordable = 0;
    while (affordable < comparisons.size() && comparisons[affordable].item->bytes <= budget)
        budget -= comparisons[affordable++].item->bytes;
    Parallel::forEach(affordable, [&](std::size_t index) {
        Comparison& comparison = comparisons[index];
        try {
            comparison.digest = digest(*comparison.item, snapshot, stop);
        } catch (const std::exception&) {
            comparison.digest = std::nullopt;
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
        else
            ++result.skipped;
    }
    for (const auto& [id, members] : byDigest)
        if (members.size() > 1)
            result.groups.push_back(orderedSet(id, members));
    std::ranges::stable_sort(result.groups, std::greater(), &DuplicateSet::redundantBytes);
    return result;
}

} // namespace nelm::DuplicateAnalyzer
